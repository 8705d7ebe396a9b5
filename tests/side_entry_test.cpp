// SPDX-License-Identifier: GPL-3.0-or-later
// Entering on either side of the window: the player's entries (rolled and
// clicked) and the computer's (its entry procedure on a set roll) must give
// the same sums, bonus, sections and looks, apart from the two things that
// tell the sides apart: the computer always keeps its deviation figure and
// counts its first section counter in mode 1 only.
#include "tests/ai_sheet.h"

namespace {

struct Entry {
    std::vector<int> dice;
    int row;
};

// Upper rows of one column: 3 + 8 + 9 + 12 + 20 + 12 = 64 (deviation +1).
const std::vector<Entry> UPPER_64 = {
    {{1, 1, 1, 2, 3}, 0}, {{2, 2, 2, 2, 3}, 1}, {{3, 3, 3, 1, 2}, 2},
    {{4, 4, 4, 1, 2}, 3}, {{5, 5, 5, 5, 1}, 4}, {{6, 6, 1, 2, 3}, 5},
};
// Lower rows of one column: 15 + 17 + 17 + 25 + 30 + 40 + 0 + 15 = 159.
const std::vector<Entry> LOWER_159 = {
    {{2, 2, 5, 5, 1}, 8}, {{4, 4, 4, 2, 3}, 9}, {{4, 4, 4, 4, 1}, 10},
    {{2, 2, 6, 6, 6}, 11}, {{1, 2, 3, 4, 6}, 12}, {{2, 3, 4, 5, 6}, 13},
    {{1, 2, 3, 4, 5}, 14}, {{1, 2, 3, 4, 5}, 15},
};

class SideEntry : public CpuSheet {
protected:
    // A game in the given mode, alone for the player's side, against the
    // computer for the computer's (whose entries are made directly).
    void begin(bool cpu, int mode, int options = 0) {
        program_reset();
        start_game(mode, options, cpu);
        cpu_pauses = 0;
        cpu_ = cpu;
    }
    // One entry of the dice into (row, col) on the side under test.
    void put(const Entry& e, int col) const {
        if (cpu_) {
            roll_is(e.dice, 1);
            cpu_enter(cell_index(e.row, col));
            cpu_roll_count = 0;
        } else {
            roll(e.dice);
            enter(e.row, col);
        }
    }
    void put_all(const std::vector<Entry>& entries, int col) const {
        for (const Entry& e : entries) put(e, col);
    }
    std::int16_t cell_value(int r, int c) const { return (cpu_ ? cpu_sheet : sheet)[cell_index(r, c)]; }
    std::int32_t total(int c, int field) const { return (cpu_ ? cpu_col_totals : col_totals)[c][field]; }
    std::string text(int r, int c) const { return pf::get_text(cpu_ ? "CM" : "OU", cell_index(r, c)); }
    int look(int r, int c, pf::Prop p) const { return pf::get(cpu_ ? "CM" : "OU", cell_index(r, c), p); }
    bool finished(int r, int c) const {
        return look(r, c, pf::P_BACKCOLOR) != (cpu_ ? COLOUR_CPU_CELL : COLOUR_PLAYER_CELL);
    }
    std::int32_t sections() const { return cpu_ ? cpu_sections_done : sections_done; }
    std::int32_t sections_2() const { return cpu_ ? cpu_sections_done_2 : sections_done_2; }
    const char* side() const { return cpu_ ? "computer" : "player"; }
    bool cpu_ = false;
};

}  // namespace

// The bonus: reached at the threshold, added to the column total once,
// shown bold; missed for good once the section is complete (modes 1, 2).
TEST_F(SideEntry, BonusOnEitherSide) {
    struct Case {
        const char* what;
        int options, col;
        int upper_sum, granted, column_total;
        std::int16_t bonus_value;
        const char* bonus_text;
    } cases[] = {
        {"64 reaches 63", 0, 4, 64, 1, 64 + 35, 35, "35"},
        {"64 reaches 64", OPT_BONUS64, 5, 64, 1, 64 + 35, 35, "35"},
        {"first-roll column too", 0, 0, 64, 1, 64 + 35, 35, "35"},
    };
    for (bool cpu : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side()) + ": " + c.what);
            begin(cpu, 1, c.options);
            put_all(UPPER_64, c.col);
            EXPECT_EQ(total(c.col, UPPER_SUM), c.upper_sum);
            EXPECT_EQ(total(c.col, BONUS_GRANTED), c.granted);
            EXPECT_EQ(total(c.col, COLUMN_TOTAL), c.column_total);
            EXPECT_EQ(cell_value(ROW_BONUS, c.col), c.bonus_value);
            EXPECT_EQ(text(ROW_BONUS, c.col), c.bonus_text);
            EXPECT_EQ(cell_value(ROW_TOTAL, c.col), c.column_total);
            EXPECT_EQ(look(ROW_BONUS, c.col, pf::P_BOLD), 1);
            // A later entry in the column adds no second bonus.
            put(LOWER_159[7], c.col);
            EXPECT_EQ(total(c.col, COLUMN_TOTAL), c.column_total + 15);
        }
    }
}

TEST_F(SideEntry, BonusMissedAndDeviationOnEitherSide) {
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(side());
        begin(cpu, 1, OPT_PLUSMINUS);
        put({{1, 1, 1, 2, 3}, 0}, 6);
        put({{2, 2, 2, 1, 3}, 1}, 6);
        EXPECT_EQ(text(ROW_BONUS, 6), "");  // on course: nothing to show
        put({{3, 3, 1, 2, 4}, 2}, 6);         // three below par
        EXPECT_EQ(text(ROW_BONUS, 6), "-3");
        EXPECT_EQ(cell_value(ROW_BONUS, 6), -3);
        EXPECT_EQ(look(ROW_BONUS, 6, pf::P_BOLD), 0);
        EXPECT_EQ(look(ROW_BONUS, 6, pf::P_ITALIC), 1);
        put({{4, 4, 4, 4, 1}, 3}, 6);
        put({{5, 5, 5, 1, 2}, 4}, 6);
        put({{6, 6, 1, 2, 3}, 5}, 6);         // 3 + 6 + 6 + 16 + 15 + 12 = 58
        EXPECT_EQ(total(6, UPPER_SUM), 58);
        EXPECT_EQ(total(6, UPPER_DEVIATION), -5);
        EXPECT_EQ(total(6, BONUS_GRANTED), 0);
        EXPECT_EQ(total(6, COLUMN_TOTAL), 58);
        EXPECT_EQ(text(ROW_BONUS, 6), "");
        EXPECT_EQ(cell_value(ROW_BONUS, 6), 0);
    }
    // With the display off only the computer keeps the figure it steers by.
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(side());
        begin(cpu, 1);
        put({{3, 3, 1, 2, 4}, 2}, 5);
        EXPECT_EQ(total(5, UPPER_DEVIATION), cpu ? -3 : 0);
        EXPECT_EQ(text(2, 5), "6");
        EXPECT_EQ(cell_value(ROW_BONUS, 5), cpu ? -3 : 0);
    }
}

// Completed sections: which column counts in which counter, and which cells
// take the finished look.
TEST_F(SideEntry, SectionsCountedInTheirColumn) {
    struct Case {
        const char* what;
        int mode, col;
        bool upper;
        int player_sections, player_sections_2, cpu_sections, cpu_sections_2;
    } cases[] = {
        {"mode 1, free column, upper", 1, 4, true, 1, 0, 1, 0},
        {"mode 1, free column, lower", 1, 6, false, 1, 0, 1, 0},
        {"mode 1, column 3 is free", 1, 3, false, 1, 0, 1, 0},
        {"mode 1, first-roll column never counts", 1, 0, true, 0, 0, 0, 0},
        {"mode 2, free column", 2, 5, true, 1, 1, 0, 1},
        {"mode 2, second-roll column", 2, 3, false, 1, 0, 0, 0},
        {"mode 2, first-roll column never counts", 2, 0, false, 0, 0, 0, 0},
    };
    for (bool cpu : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(side()) + ": " + c.what);
            begin(cpu, c.mode);
            const std::vector<Entry>& rows = c.upper ? UPPER_64 : LOWER_159;
            // All but the last: nothing counts yet.
            for (std::size_t i = 0; i + 1 < rows.size(); ++i) put(rows[i], c.col);
            EXPECT_EQ(sections() + sections_2(), 0);
            EXPECT_FALSE(finished(rows[0].row, c.col));
            put(rows.back(), c.col);
            EXPECT_EQ(sections(), cpu ? c.cpu_sections : c.player_sections);
            EXPECT_EQ(sections_2(), cpu ? c.cpu_sections_2 : c.player_sections_2);
            for (const Entry& e : rows) EXPECT_TRUE(finished(e.row, c.col)) << "row " << e.row;
            // The other section of the column and the columns beside it are not finished.
            EXPECT_FALSE(finished(c.upper ? 8 : 0, c.col));
            for (int other : {c.col - 1, c.col + 1}) {
                if (other < 0 || other >= SHEET_COLS) continue;
                EXPECT_FALSE(finished(rows[0].row, other)) << other;
            }
            EXPECT_EQ(total(c.col, c.upper ? UPPER_SUM : LOWER_SUM), c.upper ? 64 : 159);
        }
    }
}
