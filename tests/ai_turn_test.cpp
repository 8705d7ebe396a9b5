// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's whole turn in the window: rolls, pauses, status texts, the
// fallbacks of each column mode, the entry with its markers and zero count,
// the column change and the game's end, and the input that must wait until
// the turn is over.
#include <string>
#include <vector>

#include "tests/ai_sheet.h"

namespace {

// What the window showed when each decision of a turn had just been made.
struct Seen {
    int roll;
    std::string held, panel_cpu, panel_roll, panel_sum, panel_main, wsum, die0;
    int indicator, active;
    std::int16_t player_chance;  // the player's "Chance" of column 4
};
std::vector<Seen> g_seen;

void look(int) {
    std::string h;
    for (int i = 0; i < 5; ++i) h += cpu_held[i] ? '1' : '0';
    g_seen.push_back({cpu_roll_count, h, pf::panel_text(PANEL_CPU), pf::panel_text(PANEL_ROLL),
                      pf::panel_text(PANEL_SUM), pf::panel_text(PANEL_MAIN), pf::get_text("wsum"),
                      pf::get_picture(pf::ctl("Wim", 0)), pf::get("wcol1", pf::P_BACKCOLOR), cpu_turn_active,
                      sheet[cell_index(15, 4)]});
}

}  // namespace

class CpuTurn : public CpuSheet {
protected:
    // A running game against the computer in the given column mode, with
    // Pentoro extras on and the computer's pauses on, as in the program.
    void start_against_cpu(int mode) {
        start_game(mode, OPT_PENTORO, true);
        cpu_pauses = 1;
        g_seen.clear();
        cpu_decision_observer = look;
    }
    static std::string cm(int k) { return pf::get_text("CM", k); }
    static void turn_with(const std::vector<int>& faces) {
        hl::script_dice(faces);
        cpu_turn();
    }
    static std::vector<int> times(int n, const std::vector<int>& faces) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.insert(v.end(), faces.begin(), faces.end());
        return v;
    }
};

// A decision that chooses after the first roll ends the rolling: one roll,
// two pauses, the entry with its sums, and the player's turn after it.
TEST_F(CpuTurn, OneRollAndTheEntry) {
    start_against_cpu(1);
    std::string during_entry_pause;
    static std::string* seen_panel = &during_entry_pause;
    pf::on("tmr1", pf::EV_TIMER, [](const pf::Event&) { *seen_panel = pf::panel_text(PANEL_CPU); });
    pf::timer_enable("tmr1", true);
    turn_with({6, 6, 6, 6, 6});

    ASSERT_EQ(g_seen.size(), 1u);
    const Seen& s = g_seen[0];
    EXPECT_EQ(s.panel_cpu, "Computer würfelt");
    EXPECT_EQ(s.panel_roll, "Wurf: 1");
    EXPECT_EQ(s.panel_sum, "Würfelsumme: 30");
    EXPECT_EQ(s.wsum, "30");
    EXPECT_EQ(s.panel_main, "");
    EXPECT_EQ(s.indicator, COLOUR_COMPUTER);
    EXPECT_EQ(s.active, 1);
    EXPECT_NE(s.die0, "");
    // The clock ticked once, in the second pause, while "Computer trägt ein" showed.
    EXPECT_EQ(during_entry_pause, "Computer trägt ein");
    EXPECT_GT(CPU_PAUSE_MS, 500);
    EXPECT_EQ(hl::paused_ms_total(), 2 * CPU_PAUSE_MS);

    // Five 6s with the first roll in the first-roll column's Pentoro: 50 + 30 + 30.
    EXPECT_EQ(cpu_sheet[cell_index(14, 0)], 110);
    EXPECT_EQ(cm(cell_index(14, 0)), "110");
    EXPECT_EQ(cm(112), "110");
    EXPECT_EQ(cm(119), "110");
    EXPECT_EQ(cpu_col_totals[0][LOWER_SUM], 110);
    EXPECT_EQ(cpu_total, 110);
    EXPECT_EQ(pf::get_text("totaccc"), "110");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pf::get("ckn", i, pf::P_VISIBLE), 0) << "no marker for Pentoro itself";

    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
    EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf:");
    EXPECT_EQ(pf::panel_text(PANEL_CPU), "");
    EXPECT_EQ(pf::panel_text(PANEL_NO_CHOICE), "0");
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), COLOUR_PLAYER);
    EXPECT_EQ(pf::get("wcol2", pf::P_BACKCOLOR), COLOUR_PLAYER);
    EXPECT_EQ(pf::get_text("wsum"), "0");
    EXPECT_EQ(pf::get_picture(pf::ctl("Wim", 0)), "");
    EXPECT_EQ(dice_shown, 0);
    EXPECT_EQ(cpu_turn_active, 0);
    EXPECT_EQ(cpu_roll_count, 0);
    EXPECT_EQ(cpu_entry_count, 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cpu_held[i] + cpu_dice[i], 0) << i;
}

// Mode 1, three answers of -1: the third-roll fallback takes the first
// allowed empty cell from cell 111 downwards.
TEST_F(CpuTurn, ThirdRollFallbackSearchesFrom111Down) {
    struct Case { const char* what; std::vector<std::pair<int, int>> open; int expected, value; } cases[] = {
        {"Chance of column 6 before columns 3-5", {{15, 6}, {15, 3}, {9, 4}}, cell_index(15, 6), 18},
        {"Chance of column 3 before Pentoro of column 6", {{15, 3}, {14, 6}}, cell_index(15, 3), 18},
        {"the down column only at its pointer", {{15, 1}, {8, 4}}, cell_index(8, 4), ZERO_ENTRY},
        {"never the first-roll column", {{15, 0}}, -1, 0},
    };
    for (const Case& c : cases) {
        start_against_cpu(1);
        only_open(c.open, 0);
        turn_with(times(3, {1, 2, 4, 5, 6}));
        ASSERT_EQ(g_seen.size(), 3u) << c.what;
        for (const Seen& s : g_seen) EXPECT_EQ(s.held, "00000") << c.what;
        EXPECT_EQ(hl::paused_ms_total(), 4 * CPU_PAUSE_MS) << c.what;
        if (c.expected >= 0) {
            EXPECT_EQ(cpu_sheet[c.expected], c.value) << c.what;
            EXPECT_EQ(cpu_late_fallbacks, 1) << c.what;
            EXPECT_EQ(pf::panel_text(PANEL_LATE), "1") << c.what;
        } else {
            EXPECT_EQ(cpu_no_choice_count, 1) << c.what;
            EXPECT_EQ(pf::panel_text(PANEL_NO_CHOICE), "1") << c.what;
        }
        for (auto [r, col] : c.open) {
            if (cell_index(r, col) != c.expected) {
                EXPECT_EQ(cpu_sheet[cell_index(r, col)], EMPTY_CELL) << c.what;
            }
        }
        program_reset();
    }
}

// Mode 0 after three -1 answers: the lower rows of the current column from
// "Chance" up, then the upper rows from "Sechser" up.  A zero entry is
// stored as 9999, shown as "-" and counted.
TEST_F(CpuTurn, SingleColumnFallbackOrder) {
    struct Case { const char* what; std::vector<int> rows; int expected_row; } cases[] = {
        {"a lower row first", {9, 3, 1}, 9},
        {"then from Sechser up", {3, 1}, 3},
    };
    for (const Case& c : cases) {
        start_against_cpu(0);
        close_all();
        cpu_current_column = 2;
        for (int r : c.rows) open(r, 2);
        // No pattern three times; the 2 is kept for "Zweier" and stays.
        turn_with({1, 2, 3, 5, 6, 1, 3, 5, 6, 1, 3, 5, 6});
        ASSERT_EQ(g_seen.size(), 3u) << c.what;
        EXPECT_EQ(g_seen[2].held, "01000") << c.what;
        const int k = cell_index(c.expected_row, 2);
        EXPECT_EQ(cpu_sheet[k], ZERO_ENTRY) << c.what;
        EXPECT_EQ(cm(k), "-") << c.what;
        EXPECT_EQ(cpu_zero_entries, 1) << c.what;
        EXPECT_EQ(pf::panel_text(PANEL_CPU_ZEROS), "1") << c.what;
        program_reset();
    }
}

// Mode 1 with only the first-roll column open: one roll, and the fallback
// prefers "Einer" to "Fünfer" over the lower rows; "Sechser" it never takes.
TEST_F(CpuTurn, FirstRollFallbackWithOnlyColumnZeroOpen) {
    start_against_cpu(1);
    close_all();
    cpu_sections_done = 12;
    open_row(15, {0});
    open_row(10, {0});
    open_row(1, {0});
    turn_with({1, 2, 4, 5, 6});
    EXPECT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(cpu_sheet[cell_index(1, 0)], 2);
    EXPECT_EQ(cpu_sheet[cell_index(15, 0)], EMPTY_CELL);
    EXPECT_EQ(cpu_first_roll_fallbacks, 2) << "both searches found a cell";
    EXPECT_EQ(pf::panel_text(PANEL_FIRST_ROLL), "2");

    program_reset();
    start_against_cpu(1);
    close_all();
    cpu_sections_done = 12;
    open(5, 0);
    turn_with({1, 2, 4, 5, 6});
    EXPECT_EQ(g_seen.size(), 1u) << "no second roll could fill column 0";
    EXPECT_EQ(cpu_sheet[cell_index(5, 0)], EMPTY_CELL);
    EXPECT_EQ(cpu_no_choice_count, 1);
    EXPECT_EQ(cpu_first_roll_fallbacks, 0);
}

// Five of a kind outside "Pentoro" shows the next marker; four at most.
TEST_F(CpuTurn, ExtraPentoroMarkersStopAtFour) {
    start_against_cpu(1);
    close_all();
    open_row(5, {0, 3, 4, 5, 6});
    for (int turn = 1; turn <= 5; ++turn) {
        turn_with({6, 6, 6, 6, 6});
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pf::get("ckn", i, pf::P_VISIBLE), i < turn ? 1 : 0) << "turn " << turn << " marker " << i;
    }
    EXPECT_EQ(cpu_extra_pentoro_count, 3);
    for (int c : {0, 3, 4, 5, 6}) EXPECT_EQ(cpu_sheet[cell_index(5, c)], 30) << c;
}

// Keeps accumulate over the rolls of a turn: the 4s kept after roll 1 stay
// kept when roll 2 shows a small straight and its run is kept as well.
TEST_F(CpuTurn, KeptDiceStayKept) {
    start_against_cpu(1);
    turn_with({1, 2, 4, 4, 6, 2, 3, 5});
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].held, "00110");
    EXPECT_EQ(g_seen[1].held, "11111") << "the pair and the run";
}

// Single-column play: the fourteenth turn of a column starts the next one;
// after the seventh column (which looks finished too) the computer is back at
// column 0, but only the player's side ends the game.
TEST_F(CpuTurn, SingleColumnChangeAndLastColumn) {
    start_against_cpu(0);
    close_all();
    cpu_current_column = 2;
    cpu_entry_count = 13;
    open(15, 2);
    turn_with({6, 6, 6, 6, 6});
    EXPECT_EQ(cpu_sheet[cell_index(15, 2)], 30);
    EXPECT_EQ(cpu_current_column, 3);
    EXPECT_EQ(cpu_entry_count, 0);
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), COLOUR_PLAYER);
    for (int r : {0, 5, 8, 15}) {
        EXPECT_NE(pf::get("CM", cell_index(r, 2), pf::P_BACKCOLOR), COLOUR_CPU_CELL) << "finished row " << r;
        EXPECT_EQ(pf::get("CM", cell_index(r, 3), pf::P_BACKCOLOR), COLOUR_CPU_CELL) << "next column row " << r;
    }

    cpu_current_column = 6;
    cpu_entry_count = 13;
    open(15, 6);
    pf::timer_enable("tmr1", true);
    turn_with({6, 6, 6, 6, 6});
    EXPECT_EQ(cpu_current_column, 0);
    for (int r : {0, 5, 8, 15}) EXPECT_NE(pf::get("CM", cell_index(r, 6), pf::P_BACKCOLOR), COLOUR_CPU_CELL) << r;
    EXPECT_NE(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_TRUE(pf::timer_enabled("tmr1"));
}

// Mode 2 once only the first- and second-roll columns are open: an entry in
// every turn, on the first roll while column 0 is open, else on the second,
// into the open cell worth most.
TEST_F(CpuTurn, ModeTwoEndgameEntersEveryTurn) {
    struct Case { const char* what; std::vector<std::pair<int, int>> open; int rolls, expected; } cases[] = {
        {"roll 1, the best of columns 0 and 3", {{0, 0}, {15, 3}, {2, 3}}, 1, cell_index(15, 3)},
        {"a tie goes to column 0", {{3, 0}, {3, 3}}, 1, cell_index(3, 0)},
        {"column 0 full: the second roll into column 3", {{0, 3}, {15, 3}}, 2, cell_index(15, 3)},
    };
    for (const Case& c : cases) {
        start_against_cpu(2);
        only_open(c.open);
        turn_with(times(2, {1, 2, 4, 5, 6}));
        EXPECT_EQ(static_cast<int>(g_seen.size()), c.rolls) << c.what;
        EXPECT_NE(cpu_sheet[c.expected], EMPTY_CELL) << c.what;
        EXPECT_EQ(cpu_first_roll_fallbacks, 1) << c.what;
        EXPECT_EQ(cpu_no_choice_count, 0) << c.what;
        program_reset();
    }

    // Before the endgame the third-roll fallback never takes column 3.
    start_against_cpu(2);
    close_all();
    open(15, 3);
    open(9, 5);
    turn_with(times(3, {1, 2, 4, 5, 6}));
    EXPECT_EQ(cpu_sheet[cell_index(15, 3)], EMPTY_CELL);
    EXPECT_EQ(cpu_sheet[cell_index(9, 5)], ZERO_ENTRY);
}

// A click, key or menu choice waiting when the computer's turn starts is
// handled after the turn, never inside it: the computer enters into the game
// the player left, and only then does "Neues Spiel" clear it.
TEST_F(CpuTurn, UserInputWaitsUntilTheTurnIsOver) {
    start_against_cpu(1);
    roll({1, 2, 3, 4, 6});
    hl::script_dice({6, 6, 6, 6, 6});
    hl::queue_click("OU", cell_index(15, 4));
    hl::queue_menu(MI_NEW);
    hl::run();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].player_chance, 16) << "the computer decided in the player's game";
    EXPECT_EQ(cpu_entry_count, 0) << "then the new game";
    for (int k = 0; k < SHEET_CELLS; ++k) EXPECT_EQ(cpu_sheet[k], EMPTY_CELL) << k;

    // Ctrl+Q during the turn closes the window after the turn is over.
    program_reset();
    start_against_cpu(1);
    cfg_confirm_quit = 0;
    roll({1, 2, 3, 4, 6});
    hl::script_dice({6, 6, 6, 6, 6});
    hl::queue_click("OU", cell_index(15, 4));
    hl::queue_key('Q', pf::MOD_CTRL);
    hl::run();
    EXPECT_EQ(cpu_sheet[cell_index(14, 0)], 110);
    EXPECT_EQ(cpu_turn_active, 0);
    EXPECT_EQ(pf::open_window_count(), 0);
}

// The player's last entry ends the game even when the computer has had fewer
// turns (it joined the game later): the top-ten dialog opens after the
// computer's turn.
TEST_F(CpuTurn, GameEndsWhenThePlayersSheetIsFull) {
    start_against_cpu(1);
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k))) sheet[k] = 5;
    sheet[cell_index(15, 6)] = EMPTY_CELL;
    entry_count = 97;
    down_row = 16;
    up_row = -1;
    sections_done = 12;
    cpu_entry_count = 40;
    roll({1, 2, 3, 4, 6});
    hl::script_dice(times(3, {1, 2, 4, 5, 6}));
    static bool dialog_seen = false;
    pf::on("fr4", pf::EV_CLICK, [](const pf::Event&) { dialog_seen = pf::form_loaded("frm4"); });
    hl::queue_click("OU", cell_index(15, 6));
    hl::queue_click("fr4");
    hl::queue_click("hs_ok");
    hl::run();
    EXPECT_EQ(cpu_entry_count, 41);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_TRUE(dialog_seen);
    EXPECT_EQ(hs_points[0], 16);
    EXPECT_EQ(game_active, 0);
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), sys_face_colour);
}

// A saved game may restore any totals on the computer's side too; its entry
// on top of them stays defined (the sums wrap) and still fills the cell.
TEST_F(CpuTurn, DamagedTotalsStayDefined) {
    start_against_cpu(1);
    for (int c = 0; c < SHEET_COLS; ++c) {
        cpu_col_totals[c][COLUMN_TOTAL] = 2147483647;
        cpu_col_totals[c][UPPER_SUM] = 2147483647;
        cpu_col_totals[c][LOWER_SUM] = 2147483647;
        cpu_col_totals[c][UPPER_DEVIATION] = -2147483647 - 1;
    }
    turn_with(times(3, {6, 6, 6, 6, 6}));
    int filled = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && cpu_sheet[k] != EMPTY_CELL) ++filled;
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(cpu_entry_count, 1);
    EXPECT_FALSE(pf::get_text("totaccc").empty());
}
