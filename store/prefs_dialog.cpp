// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog frm2: prefs_dialog_fill fills it from the settings and adds
// the two frames of option buttons (column mode, dice colours); pref_ok_Click
// takes the values back, marks the settings changed when any differs, and
// updates the menu, the column panel and the headers; pref_cc_Click leaves all.
#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"
#include "store/store.h"

namespace {

// A check box that stands for one 0/1 setting, shown and taken back unchanged.
struct Flag { const char* box; std::int32_t* setting; };

constexpr int COLUMN_MODES = 3, COLOUR_SCHEMES = 6;

// The box and the setting differ: take the box's value and mark the change.
void take_flag(const Flag& f) {
    int v = pf::get(f.box, pf::P_VALUE);
    if (v != *f.setting) cfg_dirty = 0xFF;
    *f.setting = v;
}

// The selected element of an option-button array, or `none` when no button is on.
int selected_option(const char* name, int count, int none) {
    for (int i = 0; i < count; ++i)
        if (pf::get(name, i, pf::P_VALUE) != 0) return i;
    return none;
}

// A frame of option buttons created at every opening, one button per row.
struct OptionFrame {
    const char* frame; const char* caption; int left, width, height;
    const char* name; int count; int option_left, option_width; int first_caption;
};
constexpr OptionFrame MODE_FRAME{"fr2", "Pentoro", 0, 280, 152, "pref_sp", COLUMN_MODES, 16, 248, 0};
constexpr OptionFrame COLOUR_FRAME{"fr3", "Würfel-Farben", 280, 136, 176, "pref_wf", COLOUR_SCHEMES, 296, 96, 3};

void create_options(const OptionFrame& f) {
    pf::ctl_create("frm2", f.frame, pf::NO_INDEX, pf::K_FRAME, f.left, 136, f.width, f.height, f.caption);
    for (int i = 0; i < f.count; ++i)
        pf::ctl_create("frm2", f.name, i, pf::K_OPTION, f.option_left, 154 + 24 * i, f.option_width, 32,
                       PREF_OPTION_CAPTIONS[f.first_caption + i], f.frame);
}

void pref_ok_Click() {
    for (const Flag& f : {Flag{"pref_qq", &cfg_confirm_quit}, Flag{"pref_ps", &cfg_save_settings},
                          Flag{"pref_hs", &cfg_save_highscores}})
        take_flag(f);
    // The box holds no more than the longest name; what it shows as one
    // character (a pair of halves in the toolkit) is one byte here.
    std::string name = name_cut(utf8_to_cp1252(pf::get_text("pref_name")));
    if (name != cfg_player_name) cfg_dirty = 0xFF;
    cfg_player_name = name;
    take_flag({"pref_pm", &play_rules.upper_plusminus});
    take_flag({"pref_au", &cfg_confirm_entry});
    int threshold = pf::get("pref_b64", pf::P_VALUE) + BONUS_BASE;
    if (threshold != play_rules.bonus_threshold) cfg_dirty = 0xFF;
    play_rules.bonus_threshold = threshold;
    take_flag({"pref_k50p", &play_rules.pentoro_plus});
    take_flag({"pref_back", &cfg_undo});
    // The greyed third state (2) is no choice of the player's.
    if (cfg_undo != 2) cfg_undo_choice = cfg_undo;
    take_flag({"pref_vorsor", &cfg_presort_dice});
    take_flag({"pref_strong", &play_rules.strong_cpu});
    take_flag({"pref_coach", &cfg_coach_warns});

    int mode = selected_option("pref_sp", COLUMN_MODES, 0);
    if (mode != play_rules.column_mode) {
        cfg_dirty = 0xFF;
        play_rules.column_mode = mode;
        current_column = 0;
        show_column_panel();
    }
    // With no colour chosen the column mode's index stands in, as it always has.
    int colours = selected_option("pref_wf", COLOUR_SCHEMES, mode);
    if (colours != cfg_dice_colours) {
        cfg_dirty = 0xFF;
        cfg_dice_colours = colours;
    }
    conf_apply();
    // Ticked now: its tables are started at once, not at its first turn.
    if (play_rules.strong_cpu) strong_tables_prepare(play_rules.column_mode);
    pf::window_post_close("frm2");
}

void pref_cc_Click() { pf::window_post_close("frm2"); }

}  // namespace

void prefs_dialog_fill() {
    pf::on("pref_ok", pf::EV_CLICK, [](const pf::Event&) { pref_ok_Click(); });
    pf::on("pref_cc", pf::EV_CLICK, [](const pf::Event&) { pref_cc_Click(); });

    pf::set("pref_qq", pf::P_VALUE, cfg_confirm_quit);
    pf::set("pref_ps", pf::P_VALUE, cfg_save_settings);
    pf::set("pref_hs", pf::P_VALUE, cfg_save_highscores);
    pf::set("pref_name", pf::P_MAXLENGTH, static_cast<int>(PLAYER_NAME_MAX));
    pf::set_text("pref_name", cp1252_to_utf8(cfg_player_name));
    pf::set("pref_au", pf::P_VALUE, cfg_confirm_entry);
    pf::set("pref_pm", pf::P_VALUE, play_rules.upper_plusminus);
    pf::set("pref_b64", pf::P_VALUE, play_rules.bonus_threshold - BONUS_BASE);
    pf::set("pref_k50p", pf::P_VALUE, play_rules.pentoro_plus);
    pf::set("pref_back", pf::P_VALUE, cfg_undo);  // 2 shows the greyed third state
    pf::set("pref_vorsor", pf::P_VALUE, cfg_presort_dice);
    pf::set("pref_strong", pf::P_VALUE, play_rules.strong_cpu);
    pf::set("pref_coach", pf::P_VALUE, cfg_coach_warns);
    // The rules of a running game cannot change under it, nor its opponent,
    // nor those of a game loaded or between columns that has not been rolled on yet.
    const bool running = game_active != 0 || game_in_progress();
    if (running)
        for (const char* box : {"pref_pm", "pref_b64", "pref_k50p", "pref_back", "pref_strong"})
            pf::set(box, pf::P_ENABLED, 0);

    create_options(MODE_FRAME);
    if (play_rules.column_mode >= 0 && play_rules.column_mode < COLUMN_MODES) pf::set("pref_sp", play_rules.column_mode, pf::P_VALUE, 1);
    // A game loaded from a file has entries before its first roll: its
    // counters were made under its mode, so that mode stays until a new game.
    if (current_column > 0 || running)
        for (int i = 0; i < COLUMN_MODES; ++i) pf::set("pref_sp", i, pf::P_ENABLED, 0);
    // The mode with the second-roll column is kept when set, but not offered.
    pf::set("pref_sp", 2, pf::P_ENABLED, 0);

    create_options(COLOUR_FRAME);
    if (cfg_dice_colours >= 0 && cfg_dice_colours < COLOUR_SCHEMES) pf::set("pref_wf", cfg_dice_colours, pf::P_VALUE, 1);
}
