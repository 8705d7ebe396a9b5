// SPDX-License-Identifier: GPL-3.0-or-later
// The turn sequence: what follows the player's entry lives here, above the
// game and the computer, so that neither calls the other back: the player's
// turn ends, the computer answers against it, and the game ends once, after
// the turn that answers the player's last entry has been cleaned up; then the
// player's total is offered to the top-ten list.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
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

void finish_game(int col) {
    show_game_over(col);
    offer_top_ten();
}

void OU_Click(int k) {
    const int c = enter_player_cell(k);
    if (c < 0) return;
    const bool game_over = end_of_turn(c);
    if (cfg_vs_computer == 1) cpu_turn();
    if (game_over) finish_game(current_column);
    if (player_move_done) player_move_done();
}
