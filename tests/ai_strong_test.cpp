// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's decisions on small sheets: the keeps that the roll
// levels call for, entries whose worth lies in the column value rather than
// the points, and the column rules of each mode, which it must keep even
// when a forbidden cell would score more.
#include "tests/ai_sheet.h"

namespace {

struct Case {
    const char* what;
    std::vector<int> dice;
    int roll;
    std::vector<std::pair<int, int>> open;  // on a closed sheet
    int down_row, up_row, current_column;
    int expected;       // cell, or -1
    const char* kept;   // hold flags after the decision
};

}  // namespace

class Strong : public CpuSheet {
protected:
    void run(const std::vector<Case>& cases, int mode) {
        play_rules.column_mode = mode;
        tables_for(mode);
        for (const Case& c : cases) {
            only_open(c.open, c.down_row, c.up_row);
            cpu_current_column = c.current_column;
            roll_is(c.dice, c.roll);
            std::fill(cpu_held, cpu_held + 5, 1);  // a release must show
            EXPECT_EQ(strong_decide(), c.expected) << c.what;
            if (c.expected < 0) {
                EXPECT_EQ(kept(), std::string(c.kept)) << c.what;
            }
        }
    }
};

TEST_F(Strong, SingleColumnPlay) {
    run({
            // Chance alone: keep what beats the re-roll's worth, 4.25 with
            // two rolls left and 3.5 with one.
            {"chance, first roll", {1, 1, 2, 6, 6}, 1, {{15, 0}}, 16, -1, 0, -1, "00011"},
            {"chance, second roll", {1, 4, 5, 6, 6}, 2, {{15, 0}}, 16, -1, 0, -1, "01111"},
            {"chance, third roll", {1, 1, 1, 1, 2}, 3, {{15, 0}}, 16, -1, 0, at(15, 0), ""},
            {"pentoro: keep the three", {3, 3, 3, 5, 6}, 1, {{14, 0}}, 16, -1, 0, -1, "11100"},
            {"large straight taken at once", {1, 2, 3, 4, 5}, 1, {{13, 0}, {15, 0}}, 16, -1, 0, at(13, 0), ""},
            // Only the current column: column 0's open Chance would score 29.
            {"current column only", {5, 6, 6, 6, 6}, 3, {{15, 0}, {0, 2}}, 16, -1, 2, at(0, 2), ""},
        },
        0);
}

TEST_F(Strong, SevenColumnRules) {
    run({
            // Only the first-roll column left: the entry must come now.  Chance
            // would score 7, but a later Chance is worth 17.5 on its first
            // roll against 1.23 for a large straight, so the straight goes.
            {"first-roll column at once", {1, 1, 1, 2, 2}, 1, {{13, 0}, {15, 0}}, 16, -1, 0, at(13, 0), ""},
            // Down column at row 3: four fives may not go to row 4.
            {"down pointer", {1, 5, 5, 5, 5}, 3, {{3, 1}, {4, 1}}, 3, -1, 0, at(3, 1), ""},
            {"up pointer", {2, 2, 2, 2, 2}, 3, {{14, 2}, {15, 2}}, 16, 15, 0, at(15, 2), ""},
            // First-roll column closed after the first roll: the free column's
            // Chance takes the five of a kind.
            {"first-roll column closed", {6, 6, 6, 6, 6}, 2, {{14, 0}, {15, 3}}, 16, -1, 0, at(15, 3), ""},
        },
        1);
}

TEST_F(Strong, SecondRollColumn) {
    run({
            {"last chance for column 3", {1, 1, 1, 1, 2}, 2, {{15, 3}}, 16, -1, 0, at(15, 3), ""},
            {"column 3 closed after the second roll", {6, 6, 6, 6, 6}, 3, {{15, 3}}, 16, -1, 0, -1, "00000"},
            {"free column 4 after the third", {6, 6, 6, 6, 6}, 3, {{15, 3}, {15, 4}}, 16, -1, 0, at(15, 4), ""},
        },
        2);
}

namespace {

SideView cpu_view() {
    SideView s{cpu_sheet, cpu_col_totals, cpu_down_row, cpu_up_row, cpu_current_column, play_rules.column_mode,
               cpu_roll_count, {}};
    std::copy(eval_dice, eval_dice + 5, s.dice);
    return s;
}

// The computer's sheet after entering `points` into cell k, as the game
// enters it: the cell, the column's upper sum and the pointer it moves.
void enter_on_cpu_sheet(int k, int points) {
    const int r = row_of(k), c = column_of(k);
    cpu_sheet[k] = points > 0 ? static_cast<std::int16_t>(points) : ZERO_ENTRY;
    if (is_upper_row(r)) cpu_col_totals[c][UPPER_SUM] += points;
    if (column_kind(play_rules.column_mode, c) == KIND_DOWN) cpu_down_row = order_next(FILL_DOWN, cpu_down_row);
    if (column_kind(play_rules.column_mode, c) == KIND_UP) cpu_up_row = order_next(FILL_UP, cpu_up_row);
}

}  // namespace

// With a free column's Chance as the only open cell, a turn's best play
// scores the column's whole value in expectation, and the rule counts its
// change at 0.85: the turn is worth 0.15 of the column's value.
TEST_F(Strong, TurnValueOfALastFreeCell) {
    play_rules.column_mode = 1;
    tables_for(1);
    only_open({{ROW_CHANCE, 3}});
    const int mask = FULL_MASK & ~(1 << category_bit(ROW_CHANCE));
    const double column = strong_table(KIND_FREE)[table_slot(mask, 0, play_rules.bonus_threshold)];
    ASSERT_GT(column, 20.0);
    // The tables keep 21 bits of mantissa: the value itself is that close.
    EXPECT_NEAR(strong_turn_value(cpu_view()), 0.15 * column, 1e-4);
    only_open({});
    EXPECT_EQ(strong_turn_value(cpu_view()), 0.0);
}

// In seven-column play each entry is worth its weighted value plus what the
// sheet it leaves is worth for the next turn: on small sheets (at most two
// columns per category, so every entry is looked ahead for) the third roll's
// entry is the one that maximises that sum, worked out here from the sheet
// after each entry; the coach's ranking and the lookahead switched off agree
// with their own rule.
TEST_F(Strong, EntryLooksOneTurnAhead) {
    struct Sheet {
        const char* what;
        int mode;
        std::vector<std::pair<int, int>> open;
        int down_row, up_row;
        std::vector<int> dice;
    };
    const Sheet sheets[] = {
        {"first-roll and free chance", 1, {{ROW_CHANCE, 0}, {ROW_CHANCE, 3}, {ROW_PENTORO, 4}}, 16, -1, {6, 6, 5, 5, 4}},
        {"pointers and upper rows", 1, {{ROW_FOURS, 1}, {ROW_FIVES, 1}, {ROW_FOURS, 5}, {ROW_CHANCE, 2}, {ROW_PENTORO, 2}},
         ROW_FOURS, ROW_CHANCE, {4, 4, 4, 5, 1}},
        {"second-roll column", 2, {{ROW_THREE_KIND, 3}, {ROW_THREE_KIND, 4}, {ROW_FULL_HOUSE, 0}, {ROW_SIXES, 6}},
         16, -1, {3, 3, 3, 6, 6}},
    };
    for (const Sheet& t : sheets) {
        SCOPED_TRACE(t.what);
        play_rules.column_mode = t.mode;
        tables_for(t.mode);
        only_open(t.open, t.down_row, t.up_row);
        for (int c = 0; c < SHEET_COLS; ++c) cpu_col_totals[c][UPPER_SUM] = 40;
        roll_is(t.dice, 3);

        strong_lookahead = false;
        const std::vector<StrongOption> plain = strong_options(cpu_view());
        const int plain_choice = strong_choice(cpu_view()).cell;
        strong_lookahead = true;
        ASSERT_FALSE(plain.empty());
        int best = -1;
        double best_sum = 0;
        std::vector<double> sums;
        for (const StrongOption& o : plain) {
            const std::vector<std::int16_t> sheet(cpu_sheet, cpu_sheet + SHEET_CELLS);
            std::int32_t totals[SHEET_COLS][TOTAL_FIELDS];
            std::copy(&cpu_col_totals[0][0], &cpu_col_totals[0][0] + SHEET_COLS * TOTAL_FIELDS, &totals[0][0]);
            const int down = cpu_down_row, up = cpu_up_row;
            enter_on_cpu_sheet(o.cell, score_category(row_of(o.cell), eval_dice, 3));
            sums.push_back(o.value + strong_turn_value(cpu_view()));
            std::copy(sheet.begin(), sheet.end(), cpu_sheet);
            std::copy(&totals[0][0], &totals[0][0] + SHEET_COLS * TOTAL_FIELDS, &cpu_col_totals[0][0]);
            cpu_down_row = down;
            cpu_up_row = up;
            if (best < 0 || sums.back() > best_sum) {
                best = o.cell;
                best_sum = sums.back();
            }
        }
        EXPECT_EQ(strong_choice(cpu_view()).cell, best);
        EXPECT_EQ(strong_decide(), best);
        // The ranking's values differ from these sums by one amount (the
        // next turn of the sheet as it is), so the order is the same.
        const std::vector<StrongOption> ahead = strong_options(cpu_view());
        ASSERT_EQ(ahead.size(), plain.size());
        for (std::size_t i = 0; i < ahead.size(); ++i)
            EXPECT_NEAR(ahead[i].value - sums[i], ahead[0].value - sums[0], 1e-9) << ahead[i].cell;
        // Without the lookahead the choice is the best weighted value alone.
        const auto top = std::max_element(plain.begin(), plain.end(),
                                          [](const StrongOption& a, const StrongOption& b) { return a.value < b.value; });
        EXPECT_EQ(plain_choice, top->cell);
    }
}
