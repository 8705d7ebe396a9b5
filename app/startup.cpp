// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the settings defaults, the program folder, the handler table, and
// loading the main window; then the event loop.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

// The settings defaults of a first start (before any settings file is read).
void assign_defaults() {
    play_rules.upper_plusminus = 1;
    play_rules.bonus_threshold = BONUS_BASE;
    app_folder = pf::program_folder();
    cfg_confirm_quit = cfg_save_settings = cfg_save_highscores = 1;
    cfg_vs_computer = play_rules.pentoro_plus = play_rules.column_mode = 1;
    up_row = cpu_up_row = 15;
    cfg_presort_dice = 1;
    cfg_dice_colours = 3;
    cfg_cpu_dice_colour = 1;
}

void on_frm0_close(const pf::Event& e) {
    bool cancel = false;
    frm0_Close(cancel);
    if (e.cancel) *e.cancel = cancel;
}

}  // namespace

void register_handlers() {
    pf::on("frm0", pf::EV_CLOSE, on_frm0_close);
    // The coach's marks last until the player does anything.
    pf::set_input_observer([](const pf::Event&) { coach_clear(); });
    pf::on("frm0", pf::EV_MENU, [](const pf::Event& e) { frm0_MenuEvent(e.index); });
    pf::on("frm0", pf::EV_KEYDOWN, [](const pf::Event& e) { frm0_KeyDown(e.key, e.mods); });
    pf::on("frm0", pf::EV_DISPLAYCHANGE, [](const pf::Event&) { frm0_DisplayChange(); });
    pf::on("frm0", pf::EV_WININICHANGE, [](const pf::Event&) { frm0_WinIniChange(); });
    pf::on("frm0", pf::EV_OPENFAILED, [](const pf::Event&) { frm0_OpenFailed(); });
    pf::on("tmr1", pf::EV_TIMER, [](const pf::Event&) { tmr1_Timer(); });
    pf::on("OU", pf::EV_CLICK, [](const pf::Event& e) { OU_Click(e.index); });
    // Each roll button does the same thing.
    for (const char* b : {"Wurf1", "Wurf2"}) pf::on(b, pf::EV_CLICK, [](const pf::Event&) { roll_Click(); });
    for (const char* dlg : {"frm1", "frm2", "frm4", "frm6"})
        pf::on(dlg, pf::EV_CLOSE, [](const pf::Event&) { dialog_Close(); });
    pf::on("about_ok", pf::EV_CLICK, [](const pf::Event&) { about_ok_Click(); });
    game_register_handlers();
    player_decision_check = coach_decision_check;
    player_move_done = coach_move_done;
    tables_folder = [] { return app_folder; };
    coach_tables_observer = coach_tables_came;
}

void app_start() {
    assign_defaults();
    sys_face_colour = pf::sys_color(pf::SC_BUTTON_FACE);
    register_handlers();
    pf::set_change_observer(a11y_follow);
    pf::form_load("frm0");
    frm0_Load();
    explain_panels();
    // The strong computer's tables, loaded or computed while the player plays.
    if (play_rules.strong_cpu) strong_tables_prepare(play_rules.column_mode);
}

void app_run() {
    while (pf::open_window_count() > 0) pf::wait_event();
}
