// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock: tmr1 ticks once a second while a game runs and panel 11
// shows the playing time in minutes and seconds.  Roll, new game and game end
// switch the timer; the counting lives here.
#include "app/app.h"
#include "platform/platform.h"

void tmr1_Timer() {
    analyse_tick();
    ++game_seconds;
    pf::panel_set_text(PANEL_CLOCK,
                       std::to_string(game_seconds / 60) + " Min " + std::to_string(game_seconds % 60) + " Sek");
}
