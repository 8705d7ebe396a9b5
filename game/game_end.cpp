// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the game-over status, the clock stopped, and the
// player's total offered to the top-ten list (then shown in its dialog).
// Called by end_of_turn after the player's last entry (against the computer,
// once the turn that answers it is over).
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"
#include "store/store.h"

void finish_game(int col) {
    pf::panel_set_text(PANEL_COLUMN, column_panel_text(play_rules.column_mode, col));
    pf::panel_set_text(PANEL_MAIN, TEXT_GAME_OVER);
    pf::panel_set_text(PANEL_ROLL, TEXT_ROLL);
    pf::panel_set_text(PANEL_CLOCK, "");
    if (cfg_vs_computer != 0) {
        pf::set("wcol1", pf::P_BACKCOLOR, sys_face_colour);
        pf::set("wcol2", pf::P_BACKCOLOR, sys_face_colour);
    }
    pf::timer_enable("tmr1", false);
    show_outcome();
    // Only the player's total enters the list, also against the computer.
    if (hs_insert(player_total, cfg_player_name) >= 0) {
        hs_dirty = 0xFF;
        hs_show(1);
    }
}
