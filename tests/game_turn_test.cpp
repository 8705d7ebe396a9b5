// SPDX-License-Identifier: GPL-3.0-or-later
// A turn from the first roll to the entry: status texts, which buttons and
// menu items the player may use, the forced entry, the single-column
// progression, the game clock, and the player's side against the computer.
#include "ai/ai.h"
#include "tests/game_play.h"

using Turn = GameTest;

TEST_F(Turn, ThreeRollsAndAnEntry) {
    start_game(1, OPT_PLUSMINUS);
    EXPECT_FALSE(enabled("umdr1"));
    roll({1, 2, 3, 4, 5});
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "2. Wurf oder in den Block eintragen");
    EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf: 1");
    EXPECT_EQ(pf::panel_text(PANEL_SUM), "Würfelsumme: 15");
    EXPECT_EQ(pf::get_text("wsum"), "15");
    for (const char* b : {"Wurf1", "Wurf2", "umdr1", "umdr2", "sort1", "sort2"}) EXPECT_TRUE(enabled(b)) << b;
    EXPECT_FALSE(pf::menu_enabled(MI_SAVE));
    EXPECT_EQ(game_active, 1);
    EXPECT_TRUE(pf::timer_enabled("tmr1"));

    hl::mousedown("Wok", 4, pf::MOUSE_LEFT);
    roll({6, 6, 6, 6});
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "3. Wurf oder in den Block eintragen");
    EXPECT_EQ(pf::panel_text(PANEL_SUM), "Würfelsumme: 29");

    roll({1, 1, 1, 1});
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte nun in den Block eintragen");
    EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf: 3");
    for (const char* b : {"Wurf1", "Wurf2", "umdr1", "umdr2", "sort1", "sort2"}) EXPECT_FALSE(enabled(b)) << b;
    for (int i = 0; i < 5; ++i)
        for (const char* c : {"Wok", "Wokb", "arup", "ardo"}) EXPECT_FALSE(visible(c, i)) << c << i;

    enter(ROW_CHANCE, 4);
    EXPECT_EQ(cell(ROW_CHANCE, 4), "9");
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
    EXPECT_EQ(pf::panel_text(PANEL_ROLL), "Wurf:");
    EXPECT_EQ(pf::get_text("wsum"), "");
    EXPECT_TRUE(enabled("Wurf1"));
    EXPECT_TRUE(enabled("Wurf2"));
    EXPECT_FALSE(enabled("umdr1"));
    EXPECT_TRUE(pf::menu_enabled(MI_SAVE));
    EXPECT_EQ(faces(), "00000");
    EXPECT_EQ(holds(), "00000");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pf::get_picture(pf::ctl("Wim", i)), "") << i;
    EXPECT_EQ(dice_shown, 0);
    EXPECT_EQ(roll_count, 0);
    EXPECT_EQ(has_rolled, 0);
    EXPECT_EQ(entry_count, 1);
}

TEST_F(Turn, AnEarlyEntryClearsTheDiceColumn) {
    start_game(1, OPT_PLUSMINUS);
    roll({1, 2, 3, 4, 5});
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
    enter(13, 0);
    for (int i = 0; i < 5; ++i)
        for (const char* c : {"Wok", "Wokb", "arup", "ardo"}) EXPECT_FALSE(visible(c, i)) << c << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(arrows_hidden[i], 0);
    EXPECT_FALSE(enabled("sort1"));
    EXPECT_FALSE(enabled("umdr2"));
    roll({2, 2, 2, 2, 2});
    EXPECT_TRUE(enabled("sort1"));
    EXPECT_EQ(arrows(), "11111");
}

// Only columns left that a later roll would close: the entry is forced early.
TEST_F(Turn, ForcedEntryWhenOnlyRollLimitedColumnsAreLeft) {
    struct Case { const char* what; int mode, done, done2, rolls_allowed; } cases[] = {
        {"mode 1, only the first-roll column", 1, 12, 0, 1},
        {"mode 2, only the first-roll column", 2, 12, 10, 1},
        {"mode 2, first- and second-roll columns", 2, 10, 10, 2},
        {"mode 1, one more section open", 1, 11, 0, 3},
        {"mode 2, nine sections of the free columns", 2, 11, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start_game(c.mode, OPT_PLUSMINUS);
        sections_done = c.done;
        sections_done_2 = c.done2;
        for (int r = 1; r <= 3; ++r) {
            roll({1, 2, 3, 4, 6});
            EXPECT_EQ(roll_count, r);
            if (r < c.rolls_allowed) {
                EXPECT_TRUE(enabled("Wurf1")) << r;
                EXPECT_NE(pf::panel_text(PANEL_MAIN), "Bitte nun in den Block eintragen") << r;
            } else {
                EXPECT_FALSE(enabled("Wurf1")) << r;
                EXPECT_FALSE(enabled("Wurf2")) << r;
                EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte nun in den Block eintragen") << r;
                EXPECT_FALSE(visible("Wok", 0));
                break;
            }
        }
    }
}

TEST_F(Turn, SingleColumnPlayMovesToTheNextColumn) {
    start_game(0, OPT_PLUSMINUS | OPT_UNDO);
    EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte 1");
    const int rows[14] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
    const int plain = pf::get("OU", 0, pf::P_BACKCOLOR);
    for (int n = 0; n < 14; ++n) {
        roll({1, 2, 3, 4, 6});
        enter(rows[n], 0);
        ASSERT_NE(sheet[cell_index(rows[n], 0)], EMPTY_CELL) << n;
        if (n < 13) {
            EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
            EXPECT_EQ(cfg_undo, 1);
        }
    }
    EXPECT_EQ(current_column, 1);
    EXPECT_EQ(entry_count, 0);
    EXPECT_EQ(game_active, 0);
    EXPECT_EQ(cfg_undo, 2);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spalte beendet. Neue Spalte: Bitte Würfeln");
    EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte 2");
    EXPECT_TRUE(enabled("Wurf1"));
    EXPECT_FALSE(pf::menu_enabled(MI_SAVE));  // not between turns of the same column
    for (int r : rows) EXPECT_NE(pf::get("OU", cell_index(r, 0), pf::P_BACKCOLOR), plain) << r;
    EXPECT_EQ(pf::get("OU", cell_index(0, 1), pf::P_BACKCOLOR), plain);

    // The first roll of the new column sets the game going again; column 0 is closed.
    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(game_active, 1);
    enter(ROW_CHANCE, 0);
    EXPECT_EQ(entry_count, 0);
    enter(ROW_CHANCE, 1);
    EXPECT_EQ(entry_count, 1);
    EXPECT_EQ(cfg_undo, 2);
    EXPECT_EQ(undo_sheet[cell_index(ROW_CHANCE, 1)], 0);  // no snapshots once a column ended
}

TEST_F(Turn, GameClock) {
    start_game(1, OPT_PLUSMINUS);
    hl::advance(5000);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");  // not rolled: no clock
    roll({1, 2, 3, 4, 6});
    struct Tick { int seconds; const char* text; } ticks[] = {
        {1, "0 Min 1 Sek"}, {59, "0 Min 59 Sek"}, {60, "1 Min 0 Sek"}, {605, "10 Min 5 Sek"}, {3600, "60 Min 0 Sek"},
    };
    int at = 0;
    for (const Tick& t : ticks) {
        hl::advance((t.seconds - at) * 1000);
        at = t.seconds;
        EXPECT_EQ(pf::panel_text(PANEL_CLOCK), t.text);
    }
    // A new game stops it; it starts from 0 with the next roll.
    hl::key('N', pf::MOD_CTRL);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");
    EXPECT_FALSE(pf::timer_enabled("tmr1"));
    hl::advance(3000);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");
    roll({1, 2, 3, 4, 6});
    hl::advance(999);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "");
    hl::advance(1);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "0 Min 1 Sek");
    // The clock keeps running across turns.
    enter(ROW_CHANCE, 4);
    hl::advance(2000);
    EXPECT_EQ(pf::panel_text(PANEL_CLOCK), "0 Min 3 Sek");
}

// Against the computer the player's side leaves the prompt to the computer's
// turn, and undo stays off.
TEST_F(Turn, AgainstTheComputerThePromptIsLeftAlone) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO, true);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), COLOUR_PLAYER);
    roll({1, 2, 3, 4, 6});
    pf::panel_set_text(PANEL_MAIN, "prompt before the entry");
    enter(ROW_CHANCE, 4);
    EXPECT_EQ(entry_count, 1);
    EXPECT_EQ(cell(ROW_CHANCE, 4), "16");
    // The computer's turn, when it has run, ends on the player's prompt itself;
    // the player's entry alone leaves the prompt as it was.
    if (cpu_entry_count == 0) {
        EXPECT_EQ(pf::panel_text(PANEL_MAIN), "prompt before the entry");
    } else {
        EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
    }
    EXPECT_EQ(cpu_turn_active, 0);

    // Switching in the middle of a game alone: from the next entry on.
    program_reset();
    start_game(1, OPT_PLUSMINUS | OPT_UNDO);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));  // nothing to take back yet
    hl::menu(MI_VS_CPU);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    roll({1, 2, 3, 4, 6});
    pf::panel_set_text(PANEL_MAIN, "prompt before the entry");
    enter(ROW_CHANCE, 4);
    if (cpu_entry_count == 0) {
        EXPECT_EQ(pf::panel_text(PANEL_MAIN), "prompt before the entry");
    }
    hl::menu(MI_ALONE);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));  // the computer's turn cannot be taken back
    roll({1, 2, 3, 4, 6});
    enter(ROW_CHANCE, 5);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte würfeln");
    EXPECT_TRUE(pf::menu_enabled(MI_UNDO));
}
