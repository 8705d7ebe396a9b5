// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games alone, played as a person plays them: roll with either button,
// hold dice with the hold marks, pictures and arrows, enter where the column
// rules allow (judged from what the window shows), and now and then try a
// cell the rules forbid.  After every entry the sheet must add up; at the
// end the total stands in the top-ten list and its file.
#include <algorithm>
#include <cstdio>
#include <random>

#include "tests/game_play.h"
#include "tools/referee.h"

namespace {

constexpr int DOWN_ORDER[15] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr int UP_ORDER[15] = {15, 14, 13, 12, 11, 10, 9, 8, 5, 4, 3, 2, 1, 0, -1};
constexpr int CATEGORY_ROWS[14] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};

int points_of(std::int16_t v) { return v == ZERO_ENTRY ? 0 : v; }
bool shown_empty(int row, int col) { return pf::get_text("OU", cell_index(row, col)).empty(); }
int filled_in(int col, int first, int last) {
    int n = 0;
    for (int r = first; r <= last; ++r) n += sheet[cell_index(r, col)] != EMPTY_CELL;
    return n;
}

// The faces the window shows, read from the die pictures.
std::vector<int> shown_faces() {
    std::vector<int> f;
    for (int i = 0; i < 5; ++i) {
        std::string p = pf::get_picture(pf::ctl("Wim", i));
        f.push_back(p.rfind("iml1:", 0) == 0 ? (std::stoi(p.substr(5)) - 1) % 6 + 1 : 0);
    }
    return f;
}

class Player {
public:
    Player(int mode, std::uint32_t seed) : mode_(mode), rng_(seed) {}

    // Cells the rules allow after `rolls` rolls, from the cell texts alone.
    std::vector<int> allowed(int rolls) const {
        std::vector<int> cells;
        for (int col = 0; col < SHEET_COLS; ++col) {
            if (mode_ == 0 && col != column_) continue;
            if (mode_ > 0 && col == 0 && rolls > 1) continue;
            if (mode_ == 2 && col == 3 && rolls > 2) continue;
            for (int row : CATEGORY_ROWS) {
                if (!shown_empty(row, col)) continue;
                if (mode_ > 0 && col == 1 && row != first_empty(DOWN_ORDER, 1)) continue;
                if (mode_ > 0 && col == 2 && row != first_empty(UP_ORDER, 2)) continue;
                cells.push_back(cell_index(row, col));
            }
        }
        return cells;
    }

    // One turn from the first roll to the entry; returns the cell entered.
    // With `last` the top-ten dialog's closing button is queued behind it.
    int play_turn(const char* last_button = nullptr) {
        int rolls = 0;
        while (true) {
            EXPECT_TRUE(pf::get("Wurf1", pf::P_ENABLED)) << "roll refused before roll " << rolls + 1;
            hl::click(rng_() % 2 ? "Wurf1" : "Wurf2");
            ++rolls;
            EXPECT_EQ(roll_count, rolls);
            std::vector<int> faces = shown_faces();
            for (int i = 0; i < 5; ++i) EXPECT_EQ(faces[i], dice[i]) << "die " << i;
            std::vector<int> cells = allowed(rolls);
            EXPECT_FALSE(cells.empty()) << "nowhere to enter after roll " << rolls;
            if (cells.empty()) return -1;
            const bool forced = !pf::get("Wurf1", pf::P_ENABLED);
            EXPECT_EQ(forced, pf::panel_text(PANEL_MAIN) == "Bitte nun in den Block eintragen");
            bool enter_now = forced || rolls == 3 || rng_() % 4 == 0;
            // Cells that close with the next roll tempt the player now and then.
            const std::vector<int> later = allowed(rolls + 1);
            for (int k : cells)
                if (std::find(later.begin(), later.end(), k) == later.end() && rng_() % 3 == 0) enter_now = true;
            if (enter_now) return enter(cells, last_button);
            hold_most_common(faces);
        }
    }

    void column_done() { ++column_; }

private:
    static int first_empty(const int (&order)[15], int col) {
        for (int row : order)
            if (row < 0 || row > 15 || shown_empty(row, col)) return row;
        return -1;
    }

    // Keeps every die of the commonest face, with a different control each time.
    void hold_most_common(const std::vector<int>& faces) {
        int best = faces[0];
        for (int f : faces)
            if (std::count(faces.begin(), faces.end(), f) > std::count(faces.begin(), faces.end(), best)) best = f;
        std::vector<int> dice_of;
        for (int i = 0; i < 5; ++i)
            if (faces[i] == best && pf::get("Wok", i, pf::P_VISIBLE)) dice_of.push_back(i);
        if (dice_of.empty()) return;
        switch (rng_() % 3) {
        case 0: hl::dblclick("Wok", dice_of[0]); break;
        case 1: for (int i : dice_of) hl::mousedown("Wok", i, pf::MOUSE_LEFT); break;
        default: for (int i : dice_of) hl::mousedown("Wim", i, pf::MOUSE_LEFT); break;
        }
        for (int i = 0; i < 5; ++i)
            if (faces[i] == best) {
                EXPECT_EQ(held[i], 1) << "die " << i;
            }
    }

    // Enters the best allowed cell; first, now and then, a forbidden one.
    int enter(const std::vector<int>& cells, const char* last_button) {
        if (rng_() % 4 == 0) try_forbidden(cells);
        std::int32_t sorted[5];
        std::copy(dice, dice + 5, sorted);
        std::sort(sorted, sorted + 5);
        int best = cells[0], best_points = -1;
        for (int k : cells) {
            int p = score_category(row_of(k), sorted, roll_count);
            if (p > best_points) {
                best = k;
                best_points = p;
            }
        }
        const int entries = entry_count;
        const int expected = score_category(row_of(best), sorted, roll_count);
        hl::queue_click("OU", best);
        if (last_button) hl::queue_click(last_button);
        hl::run();
        EXPECT_EQ(points_of(sheet[best]), expected) << "cell " << best;
        EXPECT_NE(sheet[best], EMPTY_CELL) << "allowed cell " << best << " refused";
        if (mode_ == 0 && entries == 13) column_done();
        return best;
    }

    void try_forbidden(const std::vector<int>& cells) {
        for (int k = 0; k < SHEET_CELLS; ++k) {
            if (!is_clickable_cell(k) || !shown_empty(row_of(k), column_of(k))) continue;
            if (std::find(cells.begin(), cells.end(), k) != cells.end()) continue;
            const int entries = entry_count;
            hl::click("OU", k);
            EXPECT_EQ(sheet[k], EMPTY_CELL) << "forbidden cell " << k << " taken";
            EXPECT_EQ(entry_count, entries);
            return;
        }
    }

    int mode_;
    int column_ = 0;
    std::mt19937 rng_;
};

// What must hold between two turns, computed from the cells alone: the side
// referee for the sheet, and here what a player's turn leaves behind.
void check_sheet(int mode, int threshold, bool plusminus) {
    // The referee judges by the settings; they must be the game's.
    EXPECT_EQ(play_rules.column_mode, mode);
    EXPECT_EQ(play_rules.bonus_threshold, threshold);
    EXPECT_EQ(play_rules.upper_plusminus, plusminus ? 1 : 0);
    EXPECT_EQ(check_side(PLAYER_SIDE), "");
    int filled = 0;
    for (int col = 0; col < SHEET_COLS; ++col) filled += filled_in(col, 0, 5) + filled_in(col, 8, 15);
    if (mode > 0) {
        EXPECT_EQ(entry_count, filled);
    } else {
        EXPECT_EQ(entry_count, filled_in(current_column, 0, 5) + filled_in(current_column, 8, 15));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dice[i], 0);
        EXPECT_EQ(held[i], 0);
        EXPECT_EQ(arrows_hidden[i], 0);
    }
    EXPECT_EQ(roll_count, 0);
    EXPECT_EQ(has_rolled, 0);
}

std::vector<std::uint8_t> list_file(const std::vector<std::pair<int, std::string>>& places) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < HS_PLACES; ++i) {
        auto u = static_cast<std::uint32_t>(i < static_cast<int>(places.size()) ? places[i].first : 0);
        for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(u >> s));
    }
    for (int i = 0; i < HS_PLACES; ++i) {
        if (i < static_cast<int>(places.size()))
            for (char ch : places[i].second) b.push_back(static_cast<std::uint8_t>(ch));
        b.push_back(0xA6);
    }
    return b;
}

}  // namespace

class Scenario : public GameTest {
protected:
    // Plays one whole game; returns its total.  The dialog at the end is
    // closed with `last_button`.
    int play_game(int mode, std::uint32_t seed, int threshold, bool plusminus, const char* last_button) {
        Player player(mode, seed);
        hl::seed(seed);
        const int turns = mode == 0 ? 98 : CATEGORY_CELLS;
        for (int turn = 0; turn < turns; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn + 1));
            const bool last = turn == turns - 1;
            const int k = player.play_turn(last ? last_button : nullptr);
            if (k < 0 || HasFailure()) return -1;
            if (!last) check_sheet(mode, threshold, plusminus);
            if (HasFailure()) return -1;
            if (mode == 0 && !last && (turn + 1) % 14 == 0) {
                EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spalte beendet. Neue Spalte: Bitte Würfeln");
                EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte " + std::to_string((turn + 1) / 14 + 1));
            } else if (!last) {
                EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
            }
            hl::advance(1500);
        }
        EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
        EXPECT_EQ(pf::panel_text(PANEL_COLUMN), mode == 0 ? "Spalte 1" : "7 Spalten");
        EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf:");
        EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");
        EXPECT_FALSE(pf::timer_enabled("tmr1"));
        EXPECT_FALSE(pf::get("Wurf1", pf::P_ENABLED));
        EXPECT_FALSE(pf::form_loaded("frm4"));
        EXPECT_EQ(game_active, 0);
        EXPECT_EQ(cfg_undo, 2);
        int filled = 0;
        for (int k = 0; k < SHEET_CELLS; ++k) filled += is_clickable_cell(k) && sheet[k] != EMPTY_CELL;
        EXPECT_EQ(filled, CATEGORY_CELLS);
        std::printf("mode %d, seed %u: total %d, %d zero entries\n", mode, seed, player_total, zero_entries);
        return player_total;
    }
};

TEST_F(Scenario, SevenColumnsFirstDownUp) {
    start_game(1, OPT_PLUSMINUS | OPT_PENTORO | OPT_UNDO, false, 0, "J\xF6rg");
    const int total = play_game(1, 101, 63, true, "hs_save");
    ASSERT_GT(total, 0);
    EXPECT_EQ(hs_points[0], total);
    EXPECT_EQ(hs_names[0], "J\xF6rg");
    EXPECT_EQ(hs_dirty, 0);
    EXPECT_EQ(read_file("Morvadel.hsc"), list_file({{total, "J\xF6rg"}}));
}

TEST_F(Scenario, SevenColumnsWithSecondRollColumn) {
    start_game(2, OPT_BONUS64 | OPT_PRESORT, false, 2, "Ann");
    const int total = play_game(2, 202, 64, false, "hs_ok");
    ASSERT_GT(total, 0);
    EXPECT_EQ(hs_points[0], total);
    EXPECT_FALSE(has_file("Morvadel.hsc"));  // written at exit
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_EQ(read_file("Morvadel.hsc"), list_file({{total, "Ann"}}));
}

// Two single-column games in one run: the second starts from "Neues Spiel"
// after the first ended, and both totals stand in the list in order.
TEST_F(Scenario, SingleColumnsTwice) {
    start_game(0, OPT_PLUSMINUS | OPT_UNDO, false, 3, "Bo");
    const int first = play_game(0, 303, 63, true, "hs_ok");
    ASSERT_GT(first, 0);
    for (int c = 0; c < 6; ++c)
        EXPECT_NE(pf::get("OU", cell_index(0, c), pf::P_BACKCOLOR), COLOUR_PLAYER_CELL) << "column " << c;
    hl::key('N', pf::MOD_CTRL);
    EXPECT_EQ(pf::get("OU", cell_index(0, 0), pf::P_BACKCOLOR), COLOUR_PLAYER_CELL);
    const int second = play_game(0, 404, 63, true, "hs_save");
    ASSERT_GT(second, 0);
    std::vector<std::pair<int, std::string>> places = {{first, "Bo"}, {second, "Bo"}};
    if (second > first) std::swap(places[0], places[1]);
    EXPECT_EQ(read_file("Morvadel.hsc"), list_file(places));
}

// Undo in the middle of a game: take back an entry, enter the same dice
// again, and the sheet still adds up.
TEST_F(Scenario, UndoAndEnterAgain) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    Player player(1, 505);
    hl::seed(505);
    for (int turn = 0; turn < 40; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn + 1));
        const int zeros = zero_entries;
        const int k = player.play_turn();
        ASSERT_GE(k, 0);
        if (turn % 5 != 4) continue;
        const std::int16_t v = sheet[k];
        hl::menu(MI_UNDO);
        EXPECT_EQ(sheet[k], EMPTY_CELL);
        EXPECT_EQ(zero_entries, zeros);
        EXPECT_EQ(roll_locked, 1);
        hl::click("OU", k);
        EXPECT_EQ(points_of(sheet[k]), points_of(v));  // no Pentoro bonus here: the roll does not count
        check_sheet(1, 63, true);
        if (HasFailure()) return;
    }
}

// A whole game alone on scripted dice, its total worked out by hand:
// each column gets the same rolls, row by row,
//   upper  4 + 8 + 9 + 12 + 15 + 18 = 66, bonus 35,
//   lower 12 + 21 + 17 + 25 + 30 + 40 + 50 + 26 = 221,
// so 322 a column; column 5 misses its Pentoro (lower 171: 272) and column 6
// its Einer (upper 62, one short of the bonus: 283).  5 x 322 + 272 + 283.
TEST_F(Scenario, ScriptedGameAddsUpToTheHandTotal) {
    constexpr int HAND_TOTAL = 5 * 322 + 272 + 283;
    static_assert(HAND_TOTAL == 2165);
    start_game(1, 0, false, 3, "Eva");
    const std::vector<int> by_row[SHEET_ROWS] = {
        {1, 1, 1, 1, 2}, {2, 2, 2, 2, 1}, {3, 3, 3, 1, 2}, {4, 4, 4, 1, 2}, {5, 5, 5, 1, 2}, {6, 6, 6, 1, 2},
        {}, {},
        {1, 1, 2, 2, 6}, {6, 6, 6, 2, 1}, {3, 3, 3, 3, 5}, {2, 2, 4, 4, 4},
        {1, 2, 3, 4, 6}, {2, 3, 4, 5, 6}, {4, 4, 4, 4, 4}, {6, 6, 5, 5, 4}};
    const std::vector<int> DOWN = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
    int turns = 0;
    for (int col = 0; col < SHEET_COLS; ++col) {
        std::vector<int> rows = DOWN;
        if (col == 2) std::reverse(rows.begin(), rows.end());  // the up column
        for (int row : rows) {
            SCOPED_TRACE("column " + std::to_string(col) + ", row " + std::to_string(row));
            std::vector<int> faces = by_row[row];
            if (col == 5 && row == ROW_PENTORO) faces = {4, 4, 4, 4, 3};
            if (col == 6 && row == 0) faces = {2, 3, 4, 5, 6};
            if (col == 3 && row == 5) {
                // Two sixes kept, the other three rolled again.
                roll({6, 6, 1, 2, 3});
                hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
                hl::mousedown("Wok", 1, pf::MOUSE_LEFT);
                faces = {6, 1, 2};
            }
            roll(faces);
            if (++turns == CATEGORY_CELLS) {
                hl::queue_click("OU", cell_index(row, col));
                hl::queue_click("hs_ok");
                hl::run();
            } else {
                enter(row, col);
            }
            ASSERT_NE(sheet[cell_index(row, col)], EMPTY_CELL);
        }
    }
    for (int col = 0; col < SHEET_COLS; ++col) {
        const int expected = col == 5 ? 272 : col == 6 ? 283 : 322;
        EXPECT_EQ(cell(ROW_TOTAL, col), std::to_string(expected)) << "column " << col;
    }
    EXPECT_EQ(player_total, HAND_TOTAL);
    EXPECT_EQ(pf::get_text("totalll"), std::to_string(HAND_TOTAL));
    EXPECT_EQ(zero_entries, 2);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_EQ(hs_points[0], HAND_TOTAL);
    EXPECT_EQ(hs_names[0], "Eva");
}
