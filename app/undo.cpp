// "Zug rückgängig": puts the sheet, its totals, the pointers and the dice back
// to the snapshot taken before the last entry; the player must then enter
// those dice again before rolling.  The snapshot is dropped as soon as it
// stops belonging to the game on screen.
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

void undo_drop() {
    undo_taken = 0;
    undo_menu_update();
}

void undo_menu_update() { pf::menu_set_enabled(MI_UNDO, undo_taken == 1 && cfg_vs_computer == 0); }

// Without a snapshot in this run there is nothing to take back: restoring
// the start-up zeros would point the up column at row 0 and leave it unfillable.
void undo_move() {
    if (undo_taken == 0) return;
    undo_snapshot_copy(false);
    // The zero-entry count follows the restored sheet.
    redraw_player_sheet();
    pf::set_text("totalll", std::to_string(player_total));
    has_rolled = 1;
    roll_locked = 1;
}
