// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game as the sheet shows it: the game-over status, the turn
// indicators, the clock stopped and the outcome.  The turn sequence calls it
// after the player's last entry (against the computer, once the turn that
// answers it is over) and then offers the total to the top-ten list.
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

void show_game_over(int col) {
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
}
