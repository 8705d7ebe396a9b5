// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the settings file and the close flow, as a player meets them:
// the first start's window, files beside the program, quitting with and
// without the question.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"

using Startup = Morvadel;

// Starts with no settings file put in place, so the values checked here are the built-in defaults
// that a missing or rejected file falls back to. The later tests rely on them: mode 1 headers,
// three as the dice colours value, threshold 63 and undo off.
TEST_F(Startup, FirstStartShowsTheDefaults) {
    start();
    EXPECT_EQ(pf::get("frm0", pf::P_VISIBLE), 1);
    EXPECT_EQ(pf::panel_text(1), "7 Spalten");
    EXPECT_EQ(pf::panel_text(2), "Bitte Würfeln");
    EXPECT_EQ(pf::panel_text(4), "Würfelsumme:");
    EXPECT_EQ(pf::panel_text(5), "Wurf:");
    const char* heads[4] = {"1. Wf", "Ab", "Auf", "4. Sp."};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pf::get_text("head", i), heads[i]);
        EXPECT_EQ(pf::get_text("head2", i), heads[i]);
    }
    EXPECT_TRUE(pf::menu_checked(MI_VS_CPU));
    EXPECT_FALSE(pf::menu_checked(MI_ALONE));
    EXPECT_FALSE(pf::menu_enabled(MI_SAVE));
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    for (int i : {3, 5, 11, 16, 18, 20}) EXPECT_TRUE(pf::menu_is_separator(i)) << i;
    EXPECT_EQ(cfg_cpu_dice_colour, 1);
    EXPECT_EQ(cfg_dice_colours, 3);
    EXPECT_EQ(play_rules.bonus_threshold, 63);
    EXPECT_EQ(cfg_undo, 0);
    // An up column is filled from the bottom, so both sides' next up row begins at 15, the highest
    // row an entry can go into at the start.
    EXPECT_EQ(up_row, 15);
    EXPECT_EQ(cpu_up_row, 15);
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), COLOUR_PLAYER);
    for (int i = 0; i < HS_PLACES; ++i) EXPECT_EQ(hs_points[i], 0);
    EXPECT_EQ(pf::panel_count(), 12);
}

// Cells are numbered row by row, seven to a row: cell 42 is row 6, column 0, and cell 125 is 17 *
// 7 + 6, the last column of the last row. The cases pair ordinary rows with sum rows, which share
// one colour on both sheets and are bold.
TEST_F(Startup, CellLooksAndDisabledCells) {
    start();
    struct Case { int k; int player; int cpu; int bold; } cases[] = {
        {0, COLOUR_PLAYER_CELL, COLOUR_CPU_CELL, 0},
        {42, COLOUR_SUM_ROWS, COLOUR_SUM_ROWS, 1},
        {56, COLOUR_PLAYER_CELL, COLOUR_CPU_CELL, 0},
        {125, COLOUR_SUM_ROWS, COLOUR_SUM_ROWS, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::get("OU", c.k, pf::P_BACKCOLOR), c.player) << c.k;
        EXPECT_EQ(pf::get("CM", c.k, pf::P_BACKCOLOR), c.cpu) << c.k;
        EXPECT_EQ(pf::get("OU", c.k, pf::P_BOLD), c.bold) << c.k;
    }
    // Cells 49 to 55 are the whole of row 7, the one row of the player's sheet that is disabled.
    // The computer's sheet takes no clicks, so all 126 of its cells are disabled.
    for (int k = 0; k < 126; ++k) {
        EXPECT_EQ(pf::get("OU", k, pf::P_ENABLED), (k >= 49 && k <= 55) ? 0 : 1) << k;
        EXPECT_EQ(pf::get("CM", k, pf::P_ENABLED), 0) << k;
    }
    // Column 6 lies six steps of 48 pixels right of the sheet's first column at 96, which gives
    // 384.
    EXPECT_EQ(pf::get("OU", 125, pf::P_LEFT), 96 + 48 * 6);
    EXPECT_EQ(pf::get("OU", 125, pf::P_TOP), 456);
    EXPECT_EQ(pf::get("CM", 0, pf::P_LEFT), 600);
    EXPECT_EQ(pf::get("skn", 1, pf::P_LEFT), 67);
    EXPECT_EQ(pf::get("ckn", 2, pf::P_LEFT), 955);
    EXPECT_EQ(pf::get("ardo", 4, pf::P_TOP), 356);
}

// The settings file, byte for byte.
TEST_F(Startup, SettingsFileRoundTrip) {
    // Eight header bytes come first and the rest is the name, with no terminator or length. Byte 4
    // holds the dice colours, byte 5 the column mode, and bytes 2 and 7 are sets of flags.
    // Encoding again right after the start must give the same bytes, or a save would alter
    // settings nobody touched.
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x0F, 0x00, 0x03, 0x01, 0x00, 0x2A, 'a', 'b', 'c'}));
    start();
    EXPECT_EQ(cfg_player_name, "abc");
    EXPECT_EQ(cfg_vs_computer, 1);
    EXPECT_EQ(play_rules.upper_plusminus, 1);
    EXPECT_EQ(play_rules.pentoro_plus, 1);
    EXPECT_EQ(cfg_presort_dice, 1);
    EXPECT_EQ(cfg_undo, 0);
    EXPECT_EQ(cfg_confirm_entry, 0);
    EXPECT_EQ(conf_encode(), bytes_of({0x10, 0x01, 0x0F, 0x00, 0x03, 0x01, 0x00, 0x2A, 'a', 'b', 'c'}));
}

// Each row gives a file and the settings it must lead to. In the first, bit 0x08 of byte 2 is
// clear, so the player is alone, and 0x16 in byte 7 contains 0x10 for undo and 0x04 for threshold
// 64. Seven bytes are less than a header, so the defaults stand. Values 9 and 7 in bytes 4 and 5
// are out of range and fall back to 3 and 1, while the other bytes of that file still count.
TEST_F(Startup, SettingsFileShapes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        int threshold, column_mode, dice_colours, vs_computer, undo;
        std::string name;
    } cases[] = {
        {"8 bytes, no name", bytes_of({0x10, 0x01, 0x07, 0, 2, 0, 0, 0x16}), 64, 0, 2, 0, 1, ""},
        {"7 bytes ignored", bytes_of({0x10, 0x01, 0x00, 0, 1, 0, 0}), 63, 1, 3, 1, 0, ""},
        {"out-of-range bytes 4 and 5", bytes_of({0, 0, 0, 0, 9, 7, 0, 0}), 63, 1, 3, 0, 0, ""},
        {"raw name bytes", bytes_of({0, 0, 8, 0, 5, 2, 0, 0, 0xA6, 0x81, 0xFF}), 63, 2, 5, 1, 0, "\xA6\x81\xFF"},
        {"name of the longest length", [] {
             auto b = bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0});
             b.insert(b.end(), PLAYER_NAME_MAX, 0xE4);
             return b;
         }(), 63, 1, 3, 0, 0, std::string(PLAYER_NAME_MAX, '\xE4')},
        {"longer name cut", [] {
             auto b = bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0});
             // The letters repeat every 26, so the expected name of 64 is two full alphabets and
             // then A to L. A cut at another length or a shifted start would show up in the
             // comparison.
             for (int i = 0; i < 3000; ++i) b.push_back(static_cast<std::uint8_t>('A' + i % 26));
             return b;
         }(), 63, 1, 3, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes first so that no setting from the previous case survives, and the file
        // must be in place before start() reads it.
        program_reset();
        write_file("Morvadel.cnf", c.file);
        start();
        EXPECT_EQ(play_rules.bonus_threshold, c.threshold);
        EXPECT_EQ(play_rules.column_mode, c.column_mode);
        EXPECT_EQ(cfg_dice_colours, c.dice_colours);
        EXPECT_EQ(cfg_vs_computer, c.vs_computer);
        EXPECT_EQ(cfg_undo, c.undo);
        EXPECT_EQ(cfg_player_name, c.name);
        // The computer's dice colour is not stored in the file. It follows from the player's
        // choice through the table, so it has to be right for fallback values too.
        EXPECT_EQ(cfg_cpu_dice_colour, CPU_DICE_COLOUR[cfg_dice_colours]);
    }
}

// A settings file of a gigabyte (a hole, so the test stays quick) gives the
// longest name, and the file written at exit is as long as that name asks.
TEST_F(Startup, HugeSettingsFileGivesTheLongestName) {
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0, 'N', 'a', 'm', 'e'}));
    // Growing the file with truncate fills the new part with zero bytes, so the name continues
    // after "Name" with zeros up to the limit.
    ASSERT_EQ(truncate(path("Morvadel.cnf").c_str(), 1 << 30), 0);
    start();
    ASSERT_EQ(cfg_player_name.size(), PLAYER_NAME_MAX);
    // The length 5 is given explicitly because a string built from the bare literal would stop at
    // the zero byte and compare four characters.
    EXPECT_EQ(cfg_player_name.substr(0, 5), std::string("Name\0", 5));
    // Without the dirty mark the quit would write nothing, and the size check below would see the
    // gigabyte file.
    cfg_dirty = 0xFF;
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_EQ(read_file("Morvadel.cnf").size(), SETTINGS_HEADER + PLAYER_NAME_MAX);
}

// The settings written at exit: what this copy changed since it read the
// file comes from this copy, everything else from the file as it is now.
TEST_F(Startup, SettingsSaveKeepsTheFieldsOnDisk) {
    // The bytes both copies read at their start. A field counts as changed by this copy when its
    // value differs from this one, which is why the merge needs three inputs and not two.
    const auto known = bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A, 'a', 'b'});
    // Flags are merged bit by bit and other fields as a whole. In the second case this copy turns
    // byte 2 from 0x07 to 0x05 while the disk turns byte 7 from 0x2A to 0x2B, and both changes
    // survive. Clearing the name is a change as well, so an empty name replaces the other's "z".
    // In the last case 0xF7 is reduced to 0x07 and 0xEA to 0x2A, and the out-of-range 9 and 7 give
    // way to the known 3 and 1.
    struct Case { const char* what; std::vector<std::uint8_t> disk, mine, expected; } cases[] = {
        {"nothing else changed", known, bytes_of({0x10, 0x01, 0x07, 0, 5, 1, 0, 0x2A, 'a', 'b'}),
         bytes_of({0x10, 0x01, 0x07, 0, 5, 1, 0, 0x2A, 'a', 'b'})},
        {"each copy its own flag", bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2B, 'a', 'b'}),
         bytes_of({0x10, 0x01, 0x05, 0, 3, 1, 0, 0x2A, 'a', 'b'}), bytes_of({0x10, 0x01, 0x05, 0, 3, 1, 0, 0x2B, 'a', 'b'})},
        {"the other's name, my colours", bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A, 'z'}),
         bytes_of({0x10, 0x01, 0x07, 0, 1, 1, 0, 0x2A, 'a', 'b'}), bytes_of({0x10, 0x01, 0x07, 0, 1, 1, 0, 0x2A, 'z'})},
        {"my name over the other's", bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A, 'z'}),
         bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A}), bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A})},
        {"the other's strong computer and mode", bytes_of({0x10, 0x01, 0x07, 0, 3, 0, 1, 0x2A, 'a', 'b'}),
         bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x3A, 'a', 'b'}), bytes_of({0x10, 0x01, 0x07, 0, 3, 0, 1, 0x3A, 'a', 'b'})},
        {"no file on disk", {}, bytes_of({0x10, 0x01, 0x07, 0, 3, 2, 0, 0x2A}), bytes_of({0x10, 0x01, 0x07, 0, 3, 2, 0, 0x2A})},
        {"the other's coach warning", bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 2, 0x2A, 'a', 'b'}), known,
         bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 2, 0x2A, 'a', 'b'})},
        {"unknown bits and values on disk are not taken", bytes_of({0x10, 0x01, 0xF7, 0xFF, 9, 7, 0xFC, 0xEA, 'a', 'b'}),
         known, bytes_of({0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A, 'a', 'b'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(conf_merge(c.disk, known, c.mine), c.expected);
    }
}

TEST_F(Startup, MenuAndHeadersFollowTheSettingsFile) {
    // Alone, undo on, single-column play.
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x07, 0, 3, 0, 0, 0x12}));
    start();
    EXPECT_TRUE(pf::menu_checked(MI_ALONE));
    EXPECT_FALSE(pf::menu_checked(MI_VS_CPU));
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));  // allowed, but nothing to take back yet
    EXPECT_EQ(cfg_undo, 1);
    EXPECT_EQ(pf::panel_text(1), "Spalte 1");
    EXPECT_EQ(pf::get_text("head", 0), "1. Sp.");
    EXPECT_EQ(pf::get_text("head2", 3), "4. Sp.");
    // Alone keeps the indicators as the form has them.
    EXPECT_EQ(pf::get("wcol1", pf::P_BACKCOLOR), pf::COLOR_DEFAULT);

    // Against the computer, undo stays disabled even when allowed.
    program_reset();
    // 0x0F adds the bit 0x08 for playing against the computer, and byte 5 is now 2, the mode whose
    // fourth header reads "2. Wf". The undo bit 0x10 is still set, so the disabled menu item comes
    // from the opponent and not from the setting.
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x0F, 0, 3, 2, 0, 0x12}));
    start();
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
    EXPECT_EQ(pf::get_text("head", 3), "2. Wf");
}

// A finished game leaves cfg_undo at 2; the file keeps the player's own choice.
TEST_F(Startup, FinishedGameUndoIsSavedAsTheChoice) {
    start();
    // The value 2 is a state of the running program. Encoding must take bit 0x10 from
    // cfg_undo_choice, or a finished game would turn undo on for good.
    cfg_undo = 2;
    cfg_undo_choice = 1;
    play_rules.bonus_threshold = 64;
    cfg_player_name = "Zoë";
    std::vector<std::uint8_t> b = conf_encode();
    ASSERT_EQ(b.size(), 8u + cfg_player_name.size());
    // Together this is 0x3E, where 0x10 is the undo choice and 0x04 the threshold of 64. With the
    // choice at 0 just that one bit goes, leaving 0x2E although cfg_undo is still 2.
    EXPECT_EQ(b[7], 0x10 | 0x02 | 0x04 | 0x08 | 0x20);
    cfg_undo_choice = 0;
    EXPECT_EQ(conf_encode()[7], 0x02 | 0x04 | 0x08 | 0x20);
}

// Quitting: the question only for Beenden, saving only what changed.
TEST_F(Startup, QuitFlows) {
    start();
    // Beenden, answered Cancel: still running, nothing written.
    cfg_dirty = 0xFF;
    // The answer is queued before the key, because the question is put and answered while the key
    // is being handled.
    hl::answer(pf::ID_CANCEL);
    hl::key('Q', pf::MOD_CTRL);
    ASSERT_EQ(hl::asked().size(), 1u);
    EXPECT_EQ(hl::asked()[0].text, "Morvadel beenden?");
    EXPECT_EQ(hl::asked()[0].buttons, pf::MB_OKCANCEL);
    EXPECT_EQ(hl::asked()[0].icon, pf::MB_ICON_QUESTION);
    EXPECT_EQ(pf::open_window_count(), 1);
    EXPECT_FALSE(has_file("Morvadel.cnf"));
    // A cancelled quit must leave no request behind, or the program could still end at a later
    // step.
    EXPECT_EQ(quit_request, 0);
    // Then the close box: no question, the settings are written.
    hl::close_box("frm0");
    // The list of questions keeps growing within a run, so a count still at 1 means the close box
    // added none.
    EXPECT_EQ(hl::asked().size(), 1u);
    EXPECT_EQ(pf::open_window_count(), 0);
    EXPECT_TRUE(has_file("Morvadel.cnf"));
}

TEST_F(Startup, QuitKeysAndQuestionSetting) {
    // Ctrl or Alt makes Q a quit key, and Shift beside Ctrl does no harm, but Q alone or with
    // Shift does nothing. With the question turned off the window closes without one.
    struct Case { int mods; int confirm; bool asks; bool ends; } cases[] = {
        {pf::MOD_CTRL, 1, true, true},
        {pf::MOD_ALT, 1, true, true},
        {pf::MOD_CTRL | pf::MOD_SHIFT, 1, true, true},
        {0, 1, false, false},
        {pf::MOD_SHIFT, 1, false, false},
        {pf::MOD_CTRL, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mods * 10 + c.confirm);
        program_reset();
        start();
        // Set after start(), which loads the settings and would decide this value itself.
        cfg_confirm_quit = c.confirm;
        hl::key('Q', c.mods);
        EXPECT_EQ(hl::asked().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(pf::open_window_count(), c.ends ? 0 : 1);
    }
}

TEST_F(Startup, NothingWrittenWhenNothingChanged) {
    start();
    // No answer is queued, and an unanswered question lets the quit go ahead, so the window is
    // gone while the clean settings and scores leave no file.
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_EQ(pf::open_window_count(), 0);
    EXPECT_FALSE(has_file("Morvadel.cnf"));
    EXPECT_FALSE(has_file("Morvadel.hsc"));
}

TEST_F(Startup, SavingSettingsCanBeTurnedOff) {
    start();
    cfg_dirty = 0xFF;
    // The dirty mark alone would cause a save, as in the quit test. This switch has to win over
    // it.
    cfg_save_settings = 0;
    hl::close_box("frm0");
    EXPECT_FALSE(has_file("Morvadel.cnf"));
}

TEST_F(Startup, FailedSettingsWriteKeepsTheOldFile) {
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x0F, 0x00, 0x03, 0x01, 0x00, 0x2A, 'o', 'l', 'd'}));
    start();
    cfg_player_name = "new";
    cfg_dirty = 0xFF;
    // Armed right before the close, so that the failure hits the settings save. The program must
    // still end, and the old file must keep every byte, including its name "old".
    hl::fail_next_write();
    hl::close_box("frm0");
    EXPECT_EQ(pf::open_window_count(), 0);
    EXPECT_EQ(read_file("Morvadel.cnf"), bytes_of({0x10, 0x01, 0x0F, 0x00, 0x03, 0x01, 0x00, 0x2A, 'o', 'l', 'd'}));
}

TEST_F(Startup, OpponentSwitches) {
    start();
    // Undo is allowed from here on, so the disabled item after each switch comes from the missing
    // snapshot or the computer opponent.
    cfg_undo = 1;
    hl::menu(MI_ALONE);
    EXPECT_EQ(cfg_vs_computer, 0);
    EXPECT_TRUE(pf::menu_checked(MI_ALONE));
    EXPECT_FALSE(pf::menu_checked(MI_VS_CPU));
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));  // no snapshot: nothing to take back
    EXPECT_EQ(cfg_dirty, 0xFF);
    hl::menu(MI_VS_CPU);
    EXPECT_EQ(cfg_vs_computer, 1);
    EXPECT_FALSE(pf::menu_checked(MI_ALONE));
    EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
}

TEST_F(Startup, HelpPageIsHandedOverAsALocalFile) {
    start();
    for (int k : {int('H'), int('I'), pf::VK_F11}) hl::key(k, pf::MOD_CTRL);
    // Ctrl+F1 and a plain H are not help keys. They are pressed after the three that are, so a
    // count of 3 instead of 5 shows that both were ignored.
    hl::key(pf::VK_F1, pf::MOD_CTRL);
    hl::key('H', 0);
    ASSERT_EQ(hl::opened_files().size(), 3u);
    for (const std::string& p : hl::opened_files()) EXPECT_EQ(p, path("MorvadelHilfe.html"));
}

// When no browser can show the page, a message says so and names the page's
// full path, so the player can open it by hand; with a working opener nothing
// is asked.  A page that is not there at all cannot be handed over.
TEST_F(Startup, HelpPageThatCannotBeOpenedIsNamedInAMessage) {
    struct Case { const char* what; hl::Opener opener; bool page; bool told; };
    const Case cases[] = {
        {"the browser opens it", hl::OPENER_OPENS, true, false},
        {"no opener can start", hl::OPENER_MISSING, true, true},
        {"the opener ends with a failure", hl::OPENER_FAILS, true, true},
        {"no page to hand over", hl::OPENER_OPENS, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        // Removing a file that is not there is no error, so this works for the first case too and
        // keeps a page from an earlier case out of the last one.
        std::filesystem::remove(path("MorvadelHilfe.html"));
        if (c.page) write_file("MorvadelHilfe.html", bytes_of({'<', 'p', '>'}));
        start();
        hl::set_opener(c.opener);
        hl::menu(MI_HELP);
        // The list records attempts, not successes: one entry is expected even when the opener
        // fails or the page is missing.
        ASSERT_EQ(hl::opened_files().size(), 1u);
        ASSERT_EQ(hl::asked().size(), c.told ? 1u : 0u);
        // Without a message there is no first element to look at below.
        if (!c.told) continue;
        const hl::Asked& a = hl::asked()[0];
        EXPECT_EQ(a.text, std::string(TEXT_HELP_FAILED) + "\n" + path("MorvadelHilfe.html"));
        // The newline must follow the text directly and the path must begin with a slash, so a
        // relative file name would fail here.
        EXPECT_EQ(a.text.find("\n/"), std::strlen(TEXT_HELP_FAILED));  // a full path
        EXPECT_EQ(a.buttons, pf::MB_OK);
        EXPECT_EQ(a.icon, pf::MB_ICON_WARNING);
        EXPECT_EQ(a.title, "Morvadel");
        // The window is the player's again: the next roll goes ahead.
        hl::click("Wurf1");
        EXPECT_EQ(roll_count, 1);
    }
}

TEST_F(Startup, FolderWithTrailingSeparatorStillFindsTheFiles) {
    write_file("Morvadel.cnf", bytes_of({0, 0, 0, 0, 3, 1, 0, 0, 'x'}));
    hl::set_folder(folder + "/");
    app_start();
    // The name is empty by default, so "x" can only have come from the file, found although the
    // folder already ended in a separator.
    EXPECT_EQ(cfg_player_name, "x");
}
