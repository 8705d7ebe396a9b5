// SPDX-License-Identifier: GPL-3.0-or-later
// "Neues Spiel": both sides, the dice column, the clock and the status bar
// back to an unplayed game, without asking: each room resets its own state,
// then the window follows.  Called from the menu and the keyboard, and by
// loading a saved game before the saved state is put on screen: game_file
// runs that load (and the save) from the menu and the keys.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

void new_game() {
    game_new_game();
    ai_new_game();
    game_seconds = 0;
    pf::timer_enable("tmr1", false);
    pf::set_text("wsum", "");
    pf::panel_set_text(PANEL_SUM, TEXT_DICE_SUM);
    pf::panel_set_text(PANEL_ROLL, TEXT_ROLL);
    for (const Side* s : {&PLAYER_SIDE, &CPU_SIDE}) side_clear_view(*s);
    hide_dice_controls();
    for (const char* b : {"Wurf1", "Wurf2"}) pf::set(b, pf::P_ENABLED, 1);
    for (const char* b : {"umdr1", "umdr2", "sort1", "sort2"}) pf::set(b, pf::P_ENABLED, 0);
    hide_take_over();
    if (dice_shown) clear_dice_pictures();
    if (cfg_vs_computer != 0) {
        pf::set("wcol1", pf::P_BACKCOLOR, COLOUR_PLAYER);
        pf::set("wcol2", pf::P_BACKCOLOR, COLOUR_PLAYER);
    }
    pf::menu_set_enabled(MI_SAVE, false);
    // Nothing of the old game can be taken back into this one, and the
    // player's own choice of undo holds again after a finished game.
    undo_drop();
    undo_menu_update();
    if (cfg_undo == 2) cfg_undo = cfg_undo_choice;
    pf::panel_set_text(PANEL_MAIN, TEXT_PLEASE_ROLL);
    pf::panel_set_text(PANEL_ZEROS, "");
    for (int p = PANEL_CPU_ZEROS; p <= PANEL_CLOCK; ++p) pf::panel_set_text(p, "");
    // current_column is 0 again; panel 1 says so rather than naming the old column.
    show_column_panel();
    explain_reset();
    explain_panels();
    coach_new_game();
    if (play_rules.strong_cpu) strong_tables_prepare(play_rules.column_mode);
}

void game_file(int mode) {
    if (mode == 2) {
        game_file_save();
        return;
    }
    if (mode != 1) return;
    SavedGame g;
    if (!game_file_open(g)) return;
    // The game is loaded against the opponent it was played against, over a new game.
    if (g.kind != cfg_vs_computer) {
        if (g.kind == 0) play_alone();
        else play_vs_computer();
    }
    new_game();
    game_restore(g);
}
