// SPDX-License-Identifier: GPL-3.0-or-later
// Ordinary click sequences that must not break a game: undo across new games,
// loads, columns and game ends; the player's undo choice in the settings file;
// a computer that is ahead; preferences mid-game; the clean-up before the game
// end; clicks during the computer's turn; the hold marks before a roll.
#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

// The first cell, in sheet order, that takes dice rolled once.
int first_allowed_cell() {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        const int r = row_of(k), c = column_of(k);
        if (!is_clickable_cell(k) || sheet[k] != EMPTY_CELL) continue;
        if (play_rules.column_mode == 0 ? c == current_column : (c != 1 || r == down_row) && (c != 2 || r == up_row))
            return k;
    }
    return -1;
}

// Counts the top-ten dialogs that open, and what the window showed then.
struct DialogWatch {
    int opened = 0;
    bool cpu_turn_shown = false;
    bool was_open = false;
};
DialogWatch g_watch;

}  // namespace

class Robust : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_watch = {};
        hl::while_waiting([] {
            const bool open = pf::form_loaded("frm4");
            if (open && !g_watch.was_open) {
                ++g_watch.opened;
                g_watch.cpu_turn_shown = cpu_turn_active != 0 || !pf::panel_text(PANEL_CPU).empty();
            }
            g_watch.was_open = open;
        });
    }
    // One roll and an entry into the first cell that takes it; a top-ten
    // dialog the entry opens is closed.
    static void play_entry() {
        roll({1, 2, 3, 4, 6});
        const int k = first_allowed_cell();
        ASSERT_GE(k, 0);
        hl::queue_click("OU", k);
        hl::queue_click("hs_ok");
        hl::run();
        g_watch.was_open = false;
    }
    static void play_entries(int n) {
        for (int i = 0; i < n; ++i) play_entry();
    }
    static int filled() {
        int n = 0;
        for (int k = 0; k < SHEET_CELLS; ++k) n += is_category_row(row_of(k)) && sheet[k] != EMPTY_CELL;
        return n;
    }
    static int cpu_filled() {
        int n = 0;
        for (int k = 0; k < SHEET_CELLS; ++k) n += is_category_row(row_of(k)) && cpu_sheet[k] != EMPTY_CELL;
        return n;
    }
};

// The snapshot stands only for the last entry of the game on screen.
TEST_F(Robust, UndoNeverReachesBeyondTheGameOnScreen) {
    start_game(1, OPT_UNDO);
    play_entries(CATEGORY_CELLS);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO)) << "after the game end";
    undo_move();
    EXPECT_EQ(filled(), CATEGORY_CELLS) << "the finished game keeps its last cell";

    // A new game: two entries, one undo takes back the second only.
    hl::menu(MI_NEW);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    EXPECT_EQ(cfg_undo, 1) << "the player's own choice holds again";
    play_entries(2);
    EXPECT_TRUE(pf::menu_enabled(MI_UNDO));
    hl::menu(MI_UNDO);
    EXPECT_EQ(filled(), 1);
    EXPECT_EQ(entry_count, 1);
    EXPECT_EQ(hs_points[1], 0) << "the old game did not enter the top ten again";

    // Loading a game: nothing to take back, and the dice stay free to roll.
    play_entry();
    hl::answer_file(path("g.mvd"));
    hl::menu(MI_SAVE);
    play_entry();
    hl::answer_file(path("g.mvd"));
    hl::menu(MI_LOAD);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    undo_move();
    EXPECT_EQ(filled(), 2);
    EXPECT_EQ(roll_locked, 0);
    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(roll_count, 1);
}

// In single-column play a column's end drops the snapshot, so the
// next column starts clean and its first entry does not end it.
TEST_F(Robust, UndoEndsWithTheColumn) {
    start_game(0, OPT_UNDO);
    play_entries(14);
    EXPECT_EQ(current_column, 1);
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    undo_move();
    EXPECT_EQ(filled(), 14);
    play_entry();
    EXPECT_EQ(current_column, 1);
    EXPECT_EQ(entry_count, 1);
    EXPECT_EQ(sheet[cell_index(0, 1)] != EMPTY_CELL, true);
}

// The settings file keeps the player's own undo choice, not the 2 of
// a finished game; the next game plays by that choice again.
TEST_F(Robust, FinishedGameKeepsTheUndoChoice) {
    for (int options : {0, OPT_UNDO}) {
        SCOPED_TRACE(options);
        program_reset();
        start_game(1, options);
        play_entries(CATEGORY_CELLS);
        EXPECT_EQ(cfg_undo, 2);
        EXPECT_EQ(conf_encode()[7] & OPT_UNDO, options);
        hl::menu(MI_NEW);
        EXPECT_EQ(cfg_undo, options ? 1 : 0);
    }
}

// A computer that has had more turns than the player (here one
// extra turn, as an undo between opponent switches used to give it) plays no
// more once it has had all of them, and the game ends once, with the
// player's last entry.
TEST_F(Robust, ComputerAheadDoesNotEndTheGame) {
    start_game(1, 0, true);
    play_entries(10);
    cpu_turn();  // one turn ahead
    ASSERT_EQ(cpu_entry_count, 11);
    play_entries(CATEGORY_CELLS - 11);
    EXPECT_EQ(cpu_entry_count, CATEGORY_CELLS) << "its 98th turn came with the player's 97th entry";
    EXPECT_NE(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_EQ(g_watch.opened, 0);
    const int cpu_cells = cpu_filled();
    play_entry();
    EXPECT_EQ(cpu_filled(), cpu_cells) << "no 99th turn";
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    EXPECT_EQ(g_watch.opened, 1);
    EXPECT_EQ(hs_points[1], 0) << "one place in the top ten";
    // After the end rolling and entering are refused.
    EXPECT_FALSE(enabled("Wurf1"));
    roll_dice();
    EXPECT_EQ(roll_count, 0);
    EXPECT_FALSE(pf::timer_enabled("tmr1"));
}

// OK in the preferences in the middle of a single-column game keeps
// the column being played.
TEST_F(Robust, PreferencesOkKeepsTheColumn) {
    start_game(0, 0);
    play_entries(15);
    ASSERT_EQ(current_column, 1);
    hl::queue_key('E', pf::MOD_CTRL);
    hl::queue_click("pref_ok");
    hl::run();
    EXPECT_EQ(current_column, 1);
    EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte 2");
    play_entry();
    EXPECT_EQ(entry_count, 2);
}

// The top-ten dialog opens after the computer's turn is cleaned up;
// the last column of single-column play looks finished on both sheets.
TEST_F(Robust, GameEndAfterTheComputersCleanUp) {
    start_game(0, 0, true);
    play_entries(CATEGORY_CELLS);
    EXPECT_EQ(g_watch.opened, 1);
    EXPECT_FALSE(g_watch.cpu_turn_shown);
    EXPECT_EQ(pf::panel_text(PANEL_CPU), "");
    for (int r : {0, 5, 8, 15}) {
        EXPECT_NE(pf::get("OU", cell_index(r, 6), pf::P_BACKCOLOR), COLOUR_PLAYER_CELL) << r;
        EXPECT_NE(pf::get("CM", cell_index(r, 6), pf::P_BACKCOLOR), COLOUR_CPU_CELL) << r;
    }
}

// A loaded game shows the computer's finished parts as the
// player's: completed sections (mode 1) and played columns (mode 0).
TEST_F(Robust, LoadedGameKeepsTheComputersFinishedLook) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        program_reset();
        start_game(mode, 0, true);
        play_entries(mode == 0 ? 15 : 20);
        hl::answer_file(path("g.mvd"));
        hl::menu(MI_SAVE);
        std::vector<int> looks;
        for (int k = 0; k < SHEET_CELLS; ++k) looks.push_back(pf::get("CM", k, pf::P_BACKCOLOR));
        ASSERT_NE(std::count(looks.begin(), looks.end(), COLOUR_CPU_CELL), 98) << "something finished to compare";
        hl::answer_file(path("g.mvd"));
        hl::menu(MI_LOAD);
        for (int k = 0; k < SHEET_CELLS; ++k) {
            if (!is_category_row(row_of(k))) continue;
            EXPECT_EQ(pf::get("CM", k, pf::P_BACKCOLOR), looks[static_cast<std::size_t>(k)]) << k;
        }
    }
}

// Clicks made while the computer plays are dropped; the roll
// buttons show disabled meanwhile; Ctrl+Q made then still quits after it.
TEST_F(Robust, ClicksDuringTheComputersTurnAreDropped) {
    start_game(1, 0, true);
    bool roll_shown_enabled = false;
    hl::during_pause([&] {
        roll_shown_enabled = roll_shown_enabled || enabled("Wurf1") || enabled("Wurf2");
        hl::queue_click("Wurf1");
        hl::queue_click("OU", cell_index(ROW_CHANCE, 5));
    });
    play_entry();
    hl::during_pause(nullptr);
    EXPECT_FALSE(roll_shown_enabled);
    EXPECT_EQ(roll_count, 0) << "no blind roll";
    EXPECT_EQ(filled(), 1) << "no blind entry";
    EXPECT_EQ(cpu_entry_count, 1) << "the computer played once";
    EXPECT_TRUE(enabled("Wurf1"));

    cfg_confirm_quit = 0;
    bool asked = false;
    hl::during_pause([&] {
        if (!asked) hl::queue_key('Q', pf::MOD_CTRL);
        asked = true;
    });
    play_entry();
    EXPECT_EQ(asked, true);
    EXPECT_EQ(pf::open_window_count(), 0) << "the quit came after the turn";
}

// The hold marks do nothing before the first roll of a turn, even
// when the window hands them a double click while hidden.
TEST_F(Robust, HoldMarksIdleBeforeARoll) {
    start_game(1, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pf::Event e{pf::EV_DBLCLICK, "Wok"};
        e.index = 0;
        pf::dispatch(e);
        Wok_MouseDown(1, pf::MOUSE_RIGHT);
        arup_Click(3);
        EXPECT_EQ(holds(), "00000");
        roll({2, 3, 4, 5, 6});
        EXPECT_EQ(faces(), "23456");
        EXPECT_EQ(pf::panel_text(PANEL_SUM), "Würfelsumme: 20");
        enter(ROW_CHANCE, 3 + round);
    }
}
