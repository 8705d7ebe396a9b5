// SPDX-License-Identifier: GPL-3.0-or-later
// Entering a score: enter_player_cell tests whether the clicked cell may take
// the dice, asks when so set, takes the undo snapshot and enters the dice on
// the player's side (game/side.cpp); what follows is the turn sequence's
// (app/sequence.cpp).
#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

// Whether the click on cell k may take the dice now; refusals are silent.
bool entry_allowed(int k) {
    if (cpu_turn_active == 1 || has_rolled == 0 || game_active == 0) return false;
    if (k < 0 || k >= SHEET_CELLS || sheet[k] != EMPTY_CELL || !is_clickable_cell(k)) return false;
    return player_column_rule(k) == RULE_OPEN;
}

namespace {

bool entry_confirmed(int r, int c) {
    if (cfg_confirm_entry != 1) return true;
    std::string text = std::string(CATEGORY_NAMES[r]) + " in der " + std::to_string(c + 1) + ". Spalte ist gewählt.";
    return pf::msgbox(text, pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel") != pf::ID_CANCEL;
}

}  // namespace

// ---------------------------------------------------------------- undo snapshot
namespace {
template <typename T>
void copy_block(T& to, const T& from) { std::memcpy(&to, &from, sizeof to); }
template <typename T>
void copy_one_way(bool take, T& live, T& saved) {
    if (take) copy_block(saved, live);
    else copy_block(live, saved);
}
}  // namespace

void undo_snapshot_copy(bool take) {
    copy_one_way(take, sections_done, undo_sections_done);
    copy_one_way(take, sections_done_2, undo_sections_done_2);
    copy_one_way(take, entry_count, undo_entry_count);
    copy_one_way(take, down_row, undo_down_row);
    copy_one_way(take, up_row, undo_up_row);
    copy_one_way(take, col_totals, undo_col_totals);
    copy_one_way(take, sheet, undo_sheet);
    copy_one_way(take, dice, undo_dice);
    copy_one_way(take, player_total, undo_player_total);
}

void undo_drop() { undo_taken = 0; }

// ---------------------------------------------------------------- entering
int enter_player_cell(int k) {
    if (!entry_allowed(k)) return -1;
    const int r = row_of(k), c = column_of(k);
    if (!entry_confirmed(r, c)) return -1;
    if (player_decision_check && !player_decision_check(k)) return -1;
    if (cfg_undo == 1) {
        undo_snapshot_copy(true);
        undo_taken = 1;
    }

    std::copy(dice, dice + 5, eval_dice);
    std::sort(eval_dice, eval_dice + 5);
    side_enter(PLAYER_SIDE, k, roll_count);
    return c;
}
