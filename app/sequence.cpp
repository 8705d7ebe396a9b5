// SPDX-License-Identifier: GPL-3.0-or-later
// The turn sequence: what follows the player's roll and entry lives here,
// above the game and the computer, so that neither calls the other back: the
// player's turn ends, the computer answers against it, and the game ends
// once, after the turn that answers the player's last entry has been cleaned
// up; then the player's total is offered to the top-ten list.  The undo item
// and the strong player's tables follow the turn from here too.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

// Only the player's total enters the list, also against the computer.
void offer_top_ten() {
    if (hs_insert(player_total, cfg_player_name) >= 0) {
        hs_dirty = 0xFF;
        hs_show(1);
    }
}

}  // namespace

void undo_menu_update() { pf::menu_set_enabled(MI_UNDO, undo_taken == 1 && cfg_vs_computer == 0); }

void finish_game(int col) {
    show_game_over(col);
    offer_top_ten();
}

void roll_Click() {
    if (!roll_dice()) return;
    // The coach may be asked from now on: its tables are started (or found).
    if (roll_count == 1) strong_tables_prepare(play_rules.column_mode);
    if (player_move_done) player_move_done();
}

void OU_Click(int k) {
    const int c = enter_player_cell(k);
    if (c < 0) return;
    const bool game_over = end_of_turn(c);
    undo_menu_update();
    if (cfg_vs_computer == 1) cpu_turn();
    if (game_over) finish_game(current_column);
    if (player_move_done) player_move_done();
}
