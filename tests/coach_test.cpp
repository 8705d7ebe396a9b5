// SPDX-License-Identifier: GPL-3.0-or-later
// The coach "Tipp" in the player's turn: the dice the strong player would
// keep or the cell it would enter are marked, status panel 2 says what and
// its worth, and the player's next input takes it all back; before the
// first roll it says to roll, and while the tables are still being computed
// it says so, and shows the tip by itself once they are there.
#include <filesystem>

#include "ai/ai.h"
#include "tests/game_play.h"

class Coach : public GameTest {
protected:
    // Single-column play alone, with only the given rows of column 0 open.
    void start_with_open_rows(std::initializer_list<int> rows) {
        start_game(0, OPT_PENTORO | OPT_PRESORT);
        tables_for(0);
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (is_category_row(row_of(k))) sheet[k] = ZERO_ENTRY;
        for (int r : rows) sheet[cell_index(r, 0)] = EMPTY_CELL;
    }
    static int back(const char* name, int i) { return pf::get(name, i, pf::P_BACKCOLOR); }
    static std::string marked_dice() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += coach_marked_die(i) ? '1' : '0';
        return s;
    }
    static std::string panel() { return pf::panel_text(PANEL_MAIN); }
    static std::string desc(int die) { return pf::get_str(pf::ctl("Wim", die), pf::T_ACCDESC); }
};

TEST_F(Coach, MarksTheDiceToKeepUntilTheNextRoll) {
    start_with_open_rows({15});
    roll({1, 6, 2, 6, 1});
    const int die_back = back("Wim", 3);
    const std::string before = panel();
    hl::key('T', pf::MOD_CTRL);
    // Chance alone with two rolls left: only what beats 4.25 stays.
    EXPECT_EQ(marked_dice(), "00011");
    EXPECT_EQ(back("Wim", 3), COLOUR_TIP);
    EXPECT_EQ(back("Wim", 0), die_back);
    EXPECT_EQ(back("Wok", 3), COLOUR_TIP);
    // A screen reader hears which dice the tip keeps.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(desc(i), i >= 3 ? "Tipp: halten" : "") << i;
    // Chance alone is worth 70/3; keeping the sixes is worth more.
    EXPECT_EQ(panel().rfind("Tipp: Markierte halten; erwartet ≈ 2", 0), 0u) << panel();
    EXPECT_EQ(panel().substr(panel().size() - 7), " Punkte") << panel();
    EXPECT_EQ(holds(), "00000") << "a tip is not a hold";

    roll({1, 1, 1});
    EXPECT_EQ(marked_dice(), "00000");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(desc(i), "") << i;
    EXPECT_EQ(back("Wim", 3), die_back);
    EXPECT_NE(panel().rfind("Tipp", 0), 0u) << panel();
    // The old text goes back before the roll writes its own, never after.
    EXPECT_NE(panel(), before);
    EXPECT_EQ(panel(), "3. Wurf oder in den Block eintragen");
}

TEST_F(Coach, MarksTheCellToEnterUntilTheEntry) {
    start_with_open_rows({13, 15});
    roll({2, 3, 4, 5, 6});
    const int cell_back = back("OU", cell_index(13, 0));
    hl::menu(MI_TIP);
    EXPECT_EQ(coach_marked_cell(), cell_index(13, 0));
    EXPECT_EQ(back("OU", cell_index(13, 0)), COLOUR_TIP);
    EXPECT_EQ(marked_dice(), "00000");
    // 40 now and Chance's 70/3 later.
    EXPECT_EQ(panel(), "Tipp: Gr. Straße in 1. Sp.; erwartet ≈ 63,3 Punkte");

    enter(13, 0);
    EXPECT_EQ(coach_marked_cell(), -1);
    EXPECT_EQ(back("OU", cell_index(13, 0)), cell_back);
    EXPECT_EQ(cell(13, 0), "40");
}

// Before the first roll of a turn the tip says to roll, marks nothing, and
// the next input puts the prompt back; in a finished game it says nothing.
TEST_F(Coach, SaysToRollFirst) {
    start_with_open_rows({15});
    const std::string before = panel();
    for (int how = 0; how < 2; ++how) {
        if (how == 0) hl::key('T', pf::MOD_CTRL);
        else hl::menu(MI_TIP);
        EXPECT_EQ(panel(), "Erst würfeln") << how;
        EXPECT_EQ(marked_dice(), "00000");
        EXPECT_EQ(coach_marked_cell(), -1);
        hl::key('X', 0);
        EXPECT_EQ(panel(), before) << how;
    }
    // The last cell of the last column, with no top-ten place to show.
    for (std::int32_t& p : hs_points) p = 5000;
    sheet[cell_index(15, 0)] = ZERO_ENTRY;
    sheet[cell_index(15, 6)] = EMPTY_CELL;
    current_column = 6;
    entry_count = 13;
    roll({1, 2, 3, 4, 6});
    enter(15, 6);
    ASSERT_EQ(panel(), "Spiel beendet");
    hl::key('T', pf::MOD_CTRL);
    EXPECT_EQ(panel(), "Spiel beendet");
}

// The first tip in a fresh folder: one Ctrl+T and then no input at all.  The
// program's loop only waits for its next event, and the tables' arrival must
// be one: the tip shows by itself.  Run with the worker held back (done
// when waited for) and on a thread of its own as in the program.
TEST_F(Coach, FirstTipShowsOnceTheTablesAreThereWithNoMoreInput) {
    for (const bool on_thread : {false, true}) {
        SCOPED_TRACE(on_thread ? "worker thread" : "held worker");
        start_game(1, OPT_PENTORO | OPT_PRESORT);
        strong_tables_forget();
        hl::background_on_thread(on_thread);
        roll({1, 2, 3, 4, 6});
        hl::key('T', pf::MOD_CTRL);
        EXPECT_EQ(panel(), "Computer rechnet ...");
        EXPECT_EQ(marked_dice(), "00000");
        EXPECT_EQ(coach_marked_cell(), -1);
        // The idle loop: a few waits for whatever comes next (each one bounded).
        for (int i = 0; i < 3 && panel().rfind("Tipp: ", 0) != 0; ++i) pf::wait_event();
        EXPECT_EQ(panel().rfind("Tipp: ", 0), 0u) << panel();
        EXPECT_TRUE(has_file(table_file_name(KIND_FIRST_ROLL, 63, true)));
        program_reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
}

// Input while the tables are computed takes the wait away: their arrival
// then shows nothing the player did not ask for again.
TEST_F(Coach, InputMeanwhileCancelsTheWaitingTip) {
    start_game(1, OPT_PENTORO | OPT_PRESORT);
    strong_tables_forget();
    roll({1, 2, 3, 4, 6});
    hl::key('T', pf::MOD_CTRL);
    EXPECT_EQ(panel(), "Computer rechnet ...");
    roll({5, 5, 5, 5, 5});
    const std::string after_roll = panel();
    EXPECT_NE(after_roll, "Computer rechnet ...");
    ASSERT_TRUE(hl::background_settle());
    EXPECT_EQ(panel(), after_roll);
    EXPECT_EQ(marked_dice(), "00000");
    EXPECT_EQ(coach_marked_cell(), -1);
}
