// SPDX-License-Identifier: GPL-3.0-or-later
// "Zug rückgängig": puts the sheet, its totals, the pointers and the dice back
// to the snapshot taken before the last entry; the player must then enter
// those dice again before rolling.  The snapshot is dropped as soon as it
// stops belonging to the game on screen.
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"

// Without a snapshot in this run there is nothing to take back: restoring
// the start-up zeros would point the up column at row 0 and leave it unfillable.
void undo_move() {
    if (undo_taken == 0) return;
    undo_snapshot_copy(false);
    // The zero-entry count follows the restored sheet.
    side_redraw(PLAYER_SIDE);
    pf::set_text("totalll", std::to_string(player_total));
    has_rolled = 1;
    roll_locked = 1;
    refresh_previews();
    coach_undo();
}
