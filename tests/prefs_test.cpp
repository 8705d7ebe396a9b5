// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog as a player uses it: what it shows, what is locked
// during a game, what OK and Cancel take back, and the settings file that
// the changes lead to at exit.
#include <filesystem>
#include <functional>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"

namespace {

// The dialog runs its own event loop, so what the player does inside it is
// queued as a click on its name label that runs this.
std::function<void()> g_in_dialog;

class Prefs : public Morvadel {
protected:
    // Opens the dialog with Ctrl+E, lets `user` act in it, then presses `button`.
    void use_dialog(std::function<void()> user, const char* button = "pref_ok") {
        g_in_dialog = std::move(user);
        pf::on("lbl7", pf::EV_CLICK, [](const pf::Event&) {
            if (g_in_dialog) g_in_dialog();
        });
        hl::queue_key('E', pf::MOD_CTRL);
        hl::queue_click("lbl7");
        hl::queue_click(button);
        hl::run();
        ASSERT_FALSE(pf::form_loaded("frm2")) << "the dialog did not close";
        ASSERT_EQ(pf::get("frm0", pf::P_ENABLED), 1);
        g_in_dialog = nullptr;
    }
    void start_with_settings(const std::vector<std::uint8_t>& file) {
        write_file(SETTINGS_FILE, file);
        start();
    }
};

int value(const char* name, int i = pf::NO_INDEX) { return pf::get(name, i, pf::P_VALUE); }
int enabled(const char* name, int i = pf::NO_INDEX) { return pf::get(name, i, pf::P_ENABLED); }
void tick(const char* name, int v) { pf::set(name, pf::P_VALUE, v); }
void choose(const char* name, int i) { pf::set(name, i, pf::P_VALUE, 1); }

// Every setting the dialog can change, to compare before and after.
struct Snapshot {
    std::int32_t quit, save_settings, save_hs, entry, plusminus, threshold, pentoro, undo, presort;
    std::int32_t mode, colours, cpu_colour, vs_cpu;
    std::string name;
    bool operator==(const Snapshot&) const = default;
};

Snapshot settings() {
    return {cfg_confirm_quit, cfg_save_settings, cfg_save_highscores, cfg_confirm_entry, play_rules.upper_plusminus,
            play_rules.bonus_threshold, play_rules.pentoro_plus, cfg_undo, cfg_presort_dice, play_rules.column_mode,
            cfg_dice_colours, cfg_cpu_dice_colour, cfg_vs_computer, cfg_player_name};
}

}  // namespace

// OK without touching anything, from several starting points: nothing moves,
// and the dialog showed each setting (the name as text, a finished game's
// undo as the greyed third state).
TEST_F(Prefs, UntouchedOkChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;  // empty: no settings file
        int undo;                        // forced after start-up, -1 = as loaded
        const char* shown_name;
    } cases[] = {
        {"defaults", {}, -1, ""},
        {"every flag flipped, name with umlaut", bytes_of({0x10, 0x01, 0x00, 0, 5, 0, 0, 0x15, 'M', 0xFC, 'l', 'l', 'e', 'r'}), -1,
         "Müller"},
        {"finished game: undo 2", bytes_of({0x10, 0x01, 0x07, 0, 0, 1, 0, 0x10}), 2, ""},
        {"mode 2 from the file", bytes_of({0x10, 0x01, 0x0F, 0, 1, 2, 0, 0x2A, 0x80}), -1, "€"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        if (!c.file.empty()) write_file(SETTINGS_FILE, c.file);
        start();
        if (c.undo >= 0) cfg_undo = c.undo;
        Snapshot before = settings();
        Snapshot shown{};
        std::string shown_text;
        int mode_shown = -1, colours_shown = -1;
        use_dialog([&] {
            shown = {value("pref_qq"), value("pref_ps"), value("pref_hs"), value("pref_au"), value("pref_pm"),
                     value("pref_b64") + 63, value("pref_k50p"), value("pref_back"), value("pref_vorsor"),
                     0, 0, 0, 0, ""};
            shown_text = pf::get_text("pref_name");
            for (int i = 0; i < 3; ++i) if (value("pref_sp", i)) mode_shown = i;
            for (int i = 0; i < 6; ++i) if (value("pref_wf", i)) colours_shown = i;
        });
        EXPECT_EQ(settings(), before);
        EXPECT_EQ(cfg_dirty, 0);
        EXPECT_EQ(shown.quit, cfg_confirm_quit);
        EXPECT_EQ(shown.save_settings, cfg_save_settings);
        EXPECT_EQ(shown.save_hs, cfg_save_highscores);
        EXPECT_EQ(shown.entry, cfg_confirm_entry);
        EXPECT_EQ(shown.plusminus, play_rules.upper_plusminus);
        EXPECT_EQ(shown.threshold, play_rules.bonus_threshold);
        EXPECT_EQ(shown.pentoro, play_rules.pentoro_plus);
        EXPECT_EQ(shown.undo, cfg_undo);
        EXPECT_EQ(shown.presort, cfg_presort_dice);
        EXPECT_EQ(shown_text, c.shown_name);
        EXPECT_EQ(mode_shown, play_rules.column_mode);
        EXPECT_EQ(colours_shown, cfg_dice_colours);
        // A second opening builds its frames afresh and still changes nothing.
        use_dialog(nullptr);
        EXPECT_EQ(settings(), before);
        EXPECT_EQ(cfg_dirty, 0);
    }
}

// Each change made in the dialog is taken back on OK and marks the settings
// changed; Cancel after the same change leaves everything as it was.
TEST_F(Prefs, EachChangeIsTakenAndMarked) {
    struct Case {
        const char* what;
        void (*user)();
        bool (*check)();
    } cases[] = {
        {"confirm quit off", [] { tick("pref_qq", 0); }, [] { return cfg_confirm_quit == 0; }},
        {"save settings off", [] { tick("pref_ps", 0); }, [] { return cfg_save_settings == 0; }},
        {"save high scores off", [] { tick("pref_hs", 0); }, [] { return cfg_save_highscores == 0; }},
        {"name typed", [] { pf::set_text("pref_name", "Jörg €"); }, [] { return cfg_player_name == "J\xF6rg \x80"; }},
        {"plus/minus off", [] { tick("pref_pm", 0); }, [] { return play_rules.upper_plusminus == 0; }},
        {"confirm entry on", [] { tick("pref_au", 1); }, [] { return cfg_confirm_entry == 1; }},
        {"bonus from 64", [] { tick("pref_b64", 1); }, [] { return play_rules.bonus_threshold == 64; }},
        {"flat Pentoro", [] { tick("pref_k50p", 0); }, [] { return play_rules.pentoro_plus == 0; }},
        {"undo allowed", [] { tick("pref_back", 1); }, [] { return cfg_undo == 1; }},
        {"no presorting", [] { tick("pref_vorsor", 0); }, [] { return cfg_presort_dice == 0; }},
        {"single columns", [] { choose("pref_sp", 0); }, [] { return play_rules.column_mode == 0; }},
        {"lilac / yellow", [] { choose("pref_wf", 5); },
         [] { return cfg_dice_colours == 5 && cfg_cpu_dice_colour == 4; }},
        {"random colours", [] { choose("pref_wf", 0); },
         [] { return cfg_dice_colours == 0 && cfg_cpu_dice_colour == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        Snapshot before = settings();
        use_dialog(c.user, "pref_cc");
        EXPECT_EQ(settings(), before);
        EXPECT_EQ(cfg_dirty, 0);

        use_dialog(c.user);
        EXPECT_TRUE(c.check());
        EXPECT_EQ(cfg_dirty, 0xFF);
        EXPECT_NE(settings(), before);
    }
}

// The name box takes no more than the longest name, counted in characters
// (never half of one), and shows a name that long whole.
TEST_F(Prefs, NameBoxTakesTheLongestNameAndNoMore) {
    struct Case { const char* what; std::string typed; std::string kept; } cases[] = {
        {"plain letters", std::string(100, 'x'), std::string(PLAYER_NAME_MAX, 'x')},
        {"umlauts, two bytes each in the box", [] {
             std::string s;
             for (int i = 0; i < 70; ++i) s += "\xC3\xB6";
             return s;
         }(), std::string(PLAYER_NAME_MAX, '\xF6')},
        {"a euro sign at the limit", std::string(PLAYER_NAME_MAX - 1, 'a') + "\xE2\x82\xAC\xE2\x82\xAC",
         std::string(PLAYER_NAME_MAX - 1, 'a') + "\x80"},
        {"exactly the limit", std::string(PLAYER_NAME_MAX, 'z'), std::string(PLAYER_NAME_MAX, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        use_dialog([&c] { pf::set_text("pref_name", c.typed); });
        EXPECT_EQ(cfg_player_name, c.kept);
        use_dialog([&c] { EXPECT_EQ(utf8_to_cp1252(pf::get_text("pref_name")), c.kept); });
    }
}

// A change and its undoing in the same visit leave no mark.
TEST_F(Prefs, ChangedBackInTheDialogIsNoChange) {
    start();
    use_dialog([] {
        tick("pref_qq", 0);
        tick("pref_qq", 1);
        choose("pref_wf", 1);
        choose("pref_wf", 3);
    });
    EXPECT_EQ(cfg_dirty, 0);
}

// The rules of a running game and the column mode between columns, or of a
// loaded game before its next roll, are locked; the mode with the
// second-roll column is never offered.
TEST_F(Prefs, LockedDuringAGameAndBetweenColumns) {
    struct Case { const char* what; int game_active, current_column, mode, entries; bool rules_locked, modes_locked; } cases[] = {
        {"no game", 0, 0, 1, 0, false, false},
        {"running game", 1, 0, 1, 5, true, true},
        {"between columns of single-column play", 0, 3, 0, 0, false, true},
        {"running column of single-column play", 1, 2, 0, 4, true, true},
        {"loaded game before its next roll", 0, 0, 1, 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        play_rules.column_mode = c.mode;
        game_active = c.game_active;
        current_column = c.current_column;
        entry_count = c.entries;
        for (int k = 0, n = 0; k < SHEET_CELLS && n < c.entries; ++k)
            if (is_category_row(row_of(k))) { sheet[k] = 1; ++n; }
        use_dialog([&] {
            EXPECT_EQ(pf::get("frm0", pf::P_ENABLED), 0);
            for (const char* box : {"pref_pm", "pref_b64", "pref_k50p", "pref_back", "pref_strong"})
                EXPECT_EQ(enabled(box), c.rules_locked ? 0 : 1) << box;
            for (const char* box : {"pref_qq", "pref_ps", "pref_hs", "pref_au", "pref_vorsor", "pref_name"})
                EXPECT_EQ(enabled(box), 1) << box;
            EXPECT_EQ(enabled("pref_sp", 0), c.modes_locked ? 0 : 1);
            EXPECT_EQ(enabled("pref_sp", 1), c.modes_locked ? 0 : 1);
            EXPECT_EQ(enabled("pref_sp", 2), 0);
            for (int i = 0; i < 6; ++i) EXPECT_EQ(enabled("pref_wf", i), 1) << i;
        });
        EXPECT_TRUE(hl::focused("frm0"));
    }
}

// Mode 2 comes only from a file or a saved game: shown selected, greyed, and kept.
TEST_F(Prefs, SecondRollModeIsKept) {
    start_with_settings(bytes_of({0x10, 0x01, 0x0F, 0, 3, 2, 0, 0x2A}));
    int selected = -1, third_enabled = -1;
    use_dialog([&] {
        selected = value("pref_sp", 2);
        third_enabled = enabled("pref_sp", 2);
    });
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(third_enabled, 0);
    EXPECT_EQ(play_rules.column_mode, 2);
    EXPECT_EQ(cfg_dirty, 0);
    EXPECT_EQ(pf::get_text("head", 3), "2. Wf");
}

// A mode change brings the headers of both sheets and panel 1 along.
TEST_F(Prefs, ModeChangeUpdatesHeadersAndPanel) {
    struct Case { const char* what; int from, to; const char* heads[4]; const char* panel; } cases[] = {
        {"single columns to seven", 0, 1, {"1. Wf", "Ab", "Auf", "4. Sp."}, "7 Spalten"},
        {"seven to single columns", 1, 0, {"1. Sp.", "2. Sp.", "3. Sp.", "4. Sp."}, "Spalte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start_with_settings(bytes_of({0x10, 0x01, 0x0F, 0, 3, c.from, 0, 0x2A}));
        int to = c.to;
        use_dialog([to] { choose("pref_sp", to); });
        EXPECT_EQ(play_rules.column_mode, c.to);
        EXPECT_EQ(pf::panel_text(PANEL_COLUMN), c.panel);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pf::get_text("head", i), c.heads[i]) << i;
            EXPECT_EQ(pf::get_text("head2", i), c.heads[i]) << i;
        }
    }
}

// "Zug rückgängig" stays greyed after OK while there is nothing to take back;
// the box decides whether the next entry leaves something to take back.
TEST_F(Prefs, UndoMenuItemFollowsTheBoxAlone) {
    struct Case { int vs_computer, box; bool item; } cases[] = {
        {0, 1, true}, {0, 0, false}, {1, 1, false}, {1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vs_computer * 10 + c.box);
        program_reset();
        start_with_settings(bytes_of({0x10, 0x01, c.vs_computer ? 0x0F : 0x07, 0, 3, 1, 0, 0x2A}));
        int box = c.box;
        use_dialog([box] { tick("pref_back", box); });
        EXPECT_FALSE(pf::menu_enabled(MI_UNDO));
        EXPECT_EQ(cfg_undo_choice, c.box);
        hl::script_dice({1, 2, 3, 4, 6});
        hl::click("Wurf1");
        hl::click("OU", cell_index(ROW_CHANCE, 4));
        EXPECT_EQ(pf::menu_enabled(MI_UNDO), c.item);
    }
}

// The frames and option buttons stand where the dialog's layout puts them,
// in the dialog's own coordinates, with their captions.
TEST_F(Prefs, CreatedFramesAndOptions) {
    start();
    struct Place { const char* name; int index; int left, top, width, height; std::string caption; };
    std::vector<Place> want = {
        {"fr2", pf::NO_INDEX, 0, 136, 280, 152, "Pentoro"},
        {"fr3", pf::NO_INDEX, 280, 136, 136, 176, "Würfel-Farben"},
    };
    for (int i = 0; i < 3; ++i) want.push_back({"pref_sp", i, 16, 154 + 24 * i, 248, 32, PREF_OPTION_CAPTIONS[i]});
    for (int i = 0; i < 6; ++i) want.push_back({"pref_wf", i, 296, 154 + 24 * i, 96, 32, PREF_OPTION_CAPTIONS[3 + i]});
    std::vector<Place> seen;
    use_dialog([&] {
        for (const Place& p : want) {
            pf::Ctl x = pf::ctl(p.name, p.index);
            seen.push_back({p.name, p.index, pf::get(x, pf::P_LEFT), pf::get(x, pf::P_TOP), pf::get(x, pf::P_WIDTH),
                            pf::get(x, pf::P_HEIGHT), pf::get_text(x)});
        }
    }, "pref_cc");
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(std::string(want[i].name) + " " + std::to_string(want[i].index));
        EXPECT_EQ(seen[i].left, want[i].left);
        EXPECT_EQ(seen[i].top, want[i].top);
        EXPECT_EQ(seen[i].width, want[i].width);
        EXPECT_EQ(seen[i].height, want[i].height);
        EXPECT_EQ(seen[i].caption, want[i].caption);
    }
    EXPECT_EQ(PREF_OPTION_CAPTIONS[0], std::string("Einzelne &Spalten"));
    EXPECT_EQ(PREF_OPTION_CAPTIONS[8], std::string("&Lila / Gelb"));
}

// Changes made in the dialog reach the settings file at exit, byte for byte;
// with saving turned off in the same visit nothing is written.
TEST_F(Prefs, SettingsFileWrittenAtExit) {
    start();
    use_dialog([] {
        pf::set_text("pref_name", "Jörg");
        tick("pref_b64", 1);
        tick("pref_back", 1);
        choose("pref_sp", 0);
        choose("pref_wf", 5);
    });
    hl::close_box("frm0");
    EXPECT_EQ(read_file(SETTINGS_FILE), bytes_of({0x10, 0x01, 0x0F, 0x00, 0x05, 0x00, 0x00, 0x3E, 'J', 0xF6, 'r', 'g'}));

    program_reset();
    std::filesystem::remove(path(SETTINGS_FILE));
    start();
    use_dialog([] {
        tick("pref_ps", 0);
        tick("pref_au", 1);
    });
    EXPECT_EQ(cfg_dirty, 0xFF);
    hl::close_box("frm0");
    EXPECT_FALSE(has_file(SETTINGS_FILE));
}

// "Starker Computer" lives in bit 0 of byte 6: read from the file, shown,
// taken back on OK into the computer's player, and written as 0 when off so
// that the files of everyone who never ticks it stay as they were.
TEST_F(Prefs, StrongComputerInByteSix) {
    start_with_settings(bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0x01, 0x2A}));
    EXPECT_EQ(play_rules.strong_cpu, 1);
    EXPECT_EQ(play_rules.strong_cpu, 1);
    int shown = -1;
    use_dialog([&] {
        shown = value("pref_strong");
        tick("pref_strong", 0);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(play_rules.strong_cpu, 0);
    EXPECT_EQ(cfg_dirty, 0xFF);
    hl::close_box("frm0");
    EXPECT_EQ(read_file(SETTINGS_FILE), bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0, 0x2A}));

    program_reset();
    std::filesystem::remove(path(SETTINGS_FILE));
    start();
    EXPECT_EQ(play_rules.strong_cpu, 0);
    use_dialog([] { tick("pref_strong", 1); });
    EXPECT_EQ(play_rules.strong_cpu, 1);
    hl::close_box("frm0");
    EXPECT_EQ(read_file(SETTINGS_FILE), bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0x01, 0x2A}));

    // Only bit 0 counts for it (bit 1 is the coach's warning).
    program_reset();
    start_with_settings(bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0xFE, 0x2A}));
    EXPECT_EQ(play_rules.strong_cpu, 0);
}

// "Coach warnt vor Fehlern" lives in bit 1 of byte 6, beside the strong
// computer's bit 0: read, shown, taken back on OK, and written as 0 when off.
TEST_F(Prefs, CoachWarningInByteSix) {
    start_with_settings(bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0x03, 0x2A}));
    EXPECT_EQ(cfg_coach_warns, 1);
    EXPECT_EQ(play_rules.strong_cpu, 1);
    int shown = -1;
    use_dialog([&] {
        shown = value("pref_coach");
        tick("pref_coach", 0);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(cfg_coach_warns, 0);
    EXPECT_EQ(cfg_dirty, 0xFF);
    hl::close_box("frm0");
    EXPECT_EQ(read_file(SETTINGS_FILE), bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0x01, 0x2A}));

    // Off by default: a fresh start writes byte 6 as 0, ticked it is 2.
    program_reset();
    std::filesystem::remove(path(SETTINGS_FILE));
    start();
    EXPECT_EQ(cfg_coach_warns, 0);
    use_dialog([] { tick("pref_au", 1); });
    hl::close_box("frm0");
    const std::vector<std::uint8_t> off = read_file(SETTINGS_FILE);
    ASSERT_GE(off.size(), 8u);
    EXPECT_EQ(off[6], 0x00);

    program_reset();
    start();
    use_dialog([] { tick("pref_coach", 1); });
    EXPECT_EQ(cfg_coach_warns, 1);
    hl::close_box("frm0");
    const std::vector<std::uint8_t> on = read_file(SETTINGS_FILE);
    ASSERT_GE(on.size(), 8u);
    EXPECT_EQ(on[6], 0x02);
    // Nothing else of the header moves with it.
    EXPECT_TRUE(std::equal(off.begin(), off.begin() + 6, on.begin()));
    EXPECT_EQ(off[7], on[7]);
}
