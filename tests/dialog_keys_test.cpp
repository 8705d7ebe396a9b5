// SPDX-License-Identifier: GPL-3.0-or-later
// Keys in the dialogs: Return presses the main button (OK, "Schließen", the
// about box's OK), Escape closes the dialog as its close box does.  Either
// way the dialog is gone and the main window back; the preferences show
// the difference between taking and leaving the values.
#include "tests/game_play.h"

using DialogKeys = GameTest;

struct KeyCase { const char* what; int menu; const char* form; int key; };
const KeyCase KEY_CASES[] = {
    {"about box, Return", MI_ABOUT, "frm1", pf::VK_RETURN},
    {"about box, Escape", MI_ABOUT, "frm1", pf::VK_ESCAPE},
    {"preferences, Return", MI_PREFS, "frm2", pf::VK_RETURN},
    {"preferences, Escape", MI_PREFS, "frm2", pf::VK_ESCAPE},
    {"top ten, Return", MI_HIGHSCORES, "frm4", pf::VK_RETURN},
    {"top ten, Escape", MI_HIGHSCORES, "frm4", pf::VK_ESCAPE},
};

TEST_F(DialogKeys, ReturnAndEscapeCloseEveryDialog) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.what);
        program_reset();
        start_game(1, 0);
        hl::queue_menu(c.menu);
        hl::queue_key_in(c.form, 'X');  // any other key leaves the dialog open
        hl::queue_key_in(c.form, c.key);
        ASSERT_NO_THROW(hl::run()) << "the key did not close the dialog";
        EXPECT_FALSE(pf::form_loaded(c.form));
        EXPECT_EQ(pf::get("frm0", pf::P_ENABLED), 1);
        EXPECT_TRUE(hl::focused("frm0"));
        EXPECT_EQ(dialog_closed, 0);
    }
}

// Return takes the ticked box like OK; Escape leaves it like the close box.
TEST_F(DialogKeys, PreferencesReturnTakesEscapeLeaves) {
    start_game(1, 0);
    ASSERT_EQ(cfg_save_settings, 1);
    for (int key : {pf::VK_ESCAPE, pf::VK_RETURN}) {
        hl::queue_menu(MI_PREFS);
        hl::queue_value("pref_ps", pf::NO_INDEX, 0);
        hl::queue_key_in("frm2", key);
        hl::run();
        EXPECT_EQ(cfg_save_settings, key == pf::VK_RETURN ? 0 : 1) << key;
        EXPECT_EQ(cfg_dirty != 0, key == pf::VK_RETURN) << key;
    }
}

// Return presses the main button only while it can be pressed, and in the
// main window it is no command at all.
TEST_F(DialogKeys, ReturnInTheMainWindowDoesNothing) {
    start_game(1, 0);
    hl::key(pf::VK_RETURN, 0);
    hl::key(pf::VK_ESCAPE, 0);
    EXPECT_EQ(pf::open_window_count(), 1);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Bitte Würfeln");
    EXPECT_EQ(has_rolled, 0);
}
