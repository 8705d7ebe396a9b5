// SPDX-License-Identifier: GPL-3.0-or-later
// "Zug rückgängig" and "Neues Spiel" as a player meets them: the restored
// sheet and its texts, the roll lock, the zero-entry count, the undo before
// any snapshot, and a new game after an undo and in the middle of a game.
#include "ai/ai.h"
#include "tests/game_play.h"

using Undo = GameTest;

TEST_F(Undo, TakesBackTwentyInVierer) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    roll({1, 2, 3, 4, 6});
    enter(0, 1);  // down column: Einer 1
    roll({1, 2, 3, 4, 6});
    enter(ROW_CHANCE, 2);  // up column: Chance 16
    const int total_before = player_total;
    roll({4, 4, 4, 4, 4});
    enter(3, 4);
    EXPECT_EQ(cell(3, 4), "+8");
    EXPECT_EQ(col_totals[4][UPPER_SUM], 20);
    EXPECT_TRUE(visible("skn", 0));

    hl::menu(MI_UNDO);
    EXPECT_EQ(cell(3, 4), "");
    EXPECT_EQ(sheet[cell_index(3, 4)], 0);
    EXPECT_EQ(col_totals[4][UPPER_SUM], 0);
    EXPECT_EQ(col_totals[4][COLUMN_TOTAL], 0);
    EXPECT_EQ(player_total, total_before);
    EXPECT_EQ(pf::get_text("totalll"), std::to_string(total_before));
    EXPECT_EQ(down_row, 1);
    EXPECT_EQ(up_row, 14);
    EXPECT_EQ(entry_count, 2);
    EXPECT_EQ(faces(), "44444");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pf::get_picture(pf::ctl("Wim", i)), "") << i;
    EXPECT_EQ(cell(0, 1), "-2");
    EXPECT_EQ(cell(ROW_BONUS, 1), "-2");
    EXPECT_EQ(cell(ROW_CHANCE, 2), "16");
    EXPECT_EQ(cell(ROW_TOTAL, 2), "16");
    EXPECT_TRUE(visible("skn", 0));  // markers are not part of the snapshot

    // Rolling is refused until the restored dice are entered.
    hl::click("Wurf2");
    EXPECT_EQ(faces(), "44444");
    EXPECT_EQ(roll_count, 0);
    // roll_count is 0, so even the first-roll column takes them.
    enter(3, 0);
    EXPECT_EQ(cell(3, 0), "+8");
    EXPECT_EQ(roll_locked, 0);
    EXPECT_EQ(entry_count, 3);
    roll({1, 1, 1, 1, 1});
    EXPECT_EQ(roll_count, 1);

    // Each undo restores the same snapshot.
    hl::menu(MI_UNDO);
    hl::menu(MI_UNDO);
    EXPECT_EQ(sheet[cell_index(3, 0)], 0);
    EXPECT_EQ(faces(), "44444");
}

// Five sixes, fives and fours reach the bonus; Einer goes in with 0.  The
// undone entry is another zero entry.
TEST_F(Undo, RedrawnBonusAndZeroEntriesAndTheirCount) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    for (int face : {6, 5, 4}) {
        roll({face, face, face, face, face});
        enter(face - 1, 4);
    }
    roll({2, 3, 4, 5, 6});
    enter(0, 4);
    EXPECT_EQ(cell(0, 4), "-3");
    EXPECT_EQ(cell(ROW_BONUS, 4), "35");
    roll({1, 2, 3, 4, 6});
    enter(10, 5);  // 4er Pasch with nothing
    EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "2");

    hl::menu(MI_UNDO);
    EXPECT_EQ(cell(10, 5), "");
    EXPECT_EQ(cell(ROW_BONUS, 4), "+35");
    EXPECT_EQ(cell(0, 4), "-");
    EXPECT_EQ(cell(5, 4), "+12");
    EXPECT_EQ(cell(ROW_UPPER_SUM, 4), "75");
    EXPECT_EQ(cell(ROW_TOTAL, 4), "110");
    EXPECT_EQ(zero_entries, 1);
    EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "1");
}

// Nothing to take back before the first snapshot of the game: the item is
// greyed, and the command itself leaves the game as it was.
TEST_F(Undo, WithoutASnapshotNothingHappens) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    ASSERT_FALSE(pf::menu_enabled(MI_UNDO));
    roll({1, 2, 3, 4, 6});
    undo_move();
    EXPECT_EQ(up_row, 15);
    EXPECT_EQ(roll_locked, 0);
    EXPECT_EQ(faces(), "12346");
    roll({6, 6, 6, 6, 6});
    EXPECT_EQ(roll_count, 2);
    enter(ROW_CHANCE, 2);
    EXPECT_EQ(cell(ROW_CHANCE, 2), "30");

    // With undo off no snapshot is ever taken; the command finds none.
    program_reset();
    start_game(1, OPT_PLUSMINUS);
    roll({1, 2, 3, 4, 6});
    enter(ROW_CHANCE, 2);
    EXPECT_EQ(undo_taken, 0);
    undo_move();
    EXPECT_EQ(cell(ROW_CHANCE, 2), "16");
    EXPECT_EQ(up_row, 14);
    EXPECT_EQ(roll_locked, 0);
    EXPECT_EQ(has_rolled, 0);
}

TEST_F(Undo, NewGameAfterUndoRollsNormally) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    roll({1, 2, 3, 4, 6});
    enter(ROW_CHANCE, 4);
    hl::menu(MI_UNDO);
    ASSERT_EQ(roll_locked, 1);
    hl::menu(MI_NEW);
    EXPECT_EQ(roll_locked, 0);
    EXPECT_EQ(has_rolled, 0);
    enter(ROW_CHANCE, 4);  // the restored dice are gone with the new game
    EXPECT_EQ(sheet[cell_index(ROW_CHANCE, 4)], 0);
    roll({2, 2, 2, 2, 2});
    EXPECT_EQ(roll_count, 1);
    EXPECT_EQ(faces(), "22222");
}

TEST_F(Undo, NewGameInTheMiddleOfAGame) {
    start_game(1, OPT_PLUSMINUS, false, 3, "Ann");
    const int plain = pf::get("OU", cell_index(0, 5), pf::P_BACKCOLOR);
    for (int r = 0; r < 6; ++r) {
        roll({1, 1, 2, 3, 6});
        enter(r, 5);
    }
    ASSERT_NE(pf::get("OU", cell_index(0, 5), pf::P_BACKCOLOR), plain);
    roll({3, 3, 3, 3, 3});
    enter(ROW_CHANCE, 6);
    ASSERT_TRUE(visible("skn", 0));
    roll({2, 2, 2, 5, 5});
    hl::advance(4000);
    ASSERT_EQ(pf::panel_text(PANEL_CLOCK), "0 Min 4 Sek");

    hl::key('N', pf::MOD_CTRL);
    for (int k = 0; k < SHEET_CELLS; ++k) {
        EXPECT_EQ(pf::get_text("OU", k), "") << k;
        EXPECT_EQ(pf::get_text("CM", k), "") << k;
        EXPECT_EQ(sheet[k], 0) << k;
    }
    for (int r = 0; r < 6; ++r) EXPECT_EQ(pf::get("OU", cell_index(r, 5), pf::P_BACKCOLOR), plain) << r;
    EXPECT_EQ(pf::get("OU", 42, pf::P_BACKCOLOR), COLOUR_SUM_ROWS);
    EXPECT_EQ(pf::get("CM", 0, pf::P_BACKCOLOR), COLOUR_CPU_CELL);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(visible("skn", i));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pf::get_picture(pf::ctl("Wim", i)), "") << i;
        for (const char* c : {"Wok", "Wokb", "arup", "ardo"}) EXPECT_FALSE(visible(c, i)) << c << i;
    }
    EXPECT_FALSE(visible("ubn1"));
    EXPECT_TRUE(enabled("Wurf1"));
    EXPECT_FALSE(enabled("sort2"));
    EXPECT_FALSE(pf::menu_enabled(MI_SAVE));
    EXPECT_FALSE(pf::timer_enabled("tmr1"));
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
    EXPECT_EQ(pf::panel_text(PANEL_SUM), "Würfelsumme:");
    EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf:");
    EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "");
    EXPECT_EQ(pf::get_text("totalll"), "");
    EXPECT_EQ(pf::get_text("wsum"), "");
    EXPECT_EQ(pf::get_text("dbga"), "0");
    EXPECT_EQ(pf::get_text("dbgb"), "15");
    EXPECT_EQ(game_active, 0);
    EXPECT_EQ(up_row, 15);
    EXPECT_EQ(down_row, 0);
    EXPECT_EQ(game_seconds, 0);
    EXPECT_EQ(extra_pentoro_count, 0);
    EXPECT_EQ(sections_done, 0);
    for (int c = 0; c < SHEET_COLS; ++c)
        for (int f = 0; f < TOTAL_FIELDS; ++f) EXPECT_EQ(col_totals[c][f], 0);

    // The next game plays from an empty sheet; its marker starts at 0 again.
    roll({4, 4, 4, 4, 4});
    enter(ROW_CHANCE, 6);
    EXPECT_EQ(cell(ROW_CHANCE, 6), "20");
    EXPECT_EQ(pf::get_text("totalll"), "20");
    EXPECT_TRUE(visible("skn", 0));
    EXPECT_FALSE(visible("skn", 1));
}

TEST_F(Undo, NewGameResetsTheComputerSideToo) {
    start_game(0, OPT_PLUSMINUS, true);
    cpu_sheet[3] = 12;
    cpu_total = 40;
    cpu_down_row = 4;
    cpu_up_row = 3;
    pf::set_text("CM", 3, "X");
    pf::set_text("totaccc", "40");
    pf::set("ckn", 2, pf::P_VISIBLE, 1);
    pf::set("wcol1", pf::P_BACKCOLOR, COLOUR_COMPUTER);
    current_column = 3;
    pf::panel_set_text(PANEL_CPU, "Computer");
    hl::menu(MI_NEW);
    EXPECT_EQ(cpu_sheet[3], 0);
    EXPECT_EQ(cpu_total, 0);
    EXPECT_EQ(cpu_up_row, 15);
    EXPECT_EQ(pf::get_text("CM", 3), "");
    EXPECT_EQ(pf::get_text("totaccc"), "");
    EXPECT_FALSE(visible("ckn", 2));
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), COLOUR_PLAYER);
    EXPECT_EQ(pf::get("wcol2", pf::P_BACKCOLOR), COLOUR_PLAYER);
    EXPECT_EQ(pf::panel_text(PANEL_CPU), "");
    EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte 1");
}
