// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions of the game room's globals: sheets, totals, dice, turn scalars and
// the undo snapshot.  game_state_reset puts them to their start-up values,
// game_new_game the per-turn and per-game ones to those of an unplayed game.
#include <cstring>

#include "game/game.h"

// Per turn.
std::int32_t dice[5], held[5], arrows_hidden[5], eval_dice[5], cpu_dice[5], cpu_held[5];
std::int32_t roll_count, has_rolled, roll_locked, cpu_turn_active;

// Per game: both sides.
std::int32_t game_active;
std::int16_t sheet[SHEET_CELLS];
std::int32_t col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int32_t entry_count, current_column, down_row, up_row, sections_done, sections_done_2, player_total;
std::int32_t zero_entries, extra_pentoro_count;
std::int16_t cpu_sheet[SHEET_CELLS];
std::int32_t cpu_col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int32_t cpu_entry_count, cpu_current_column, cpu_down_row, cpu_up_row, cpu_sections_done, cpu_sections_done_2;
std::int32_t cpu_total, cpu_zero_entries, cpu_extra_pentoro_count;

// Per run.
std::int16_t undo_sheet[SHEET_CELLS];
std::int32_t undo_col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int32_t undo_dice[5];
std::int32_t undo_sections_done, undo_sections_done_2, undo_entry_count;
std::int32_t undo_down_row, undo_up_row, undo_player_total, undo_taken;
std::uint8_t dice_shown;

namespace {
template <typename T>
void zero(T& block) { std::memset(&block, 0, sizeof block); }
}  // namespace

bool rows_filled(const std::int16_t* of_sheet, int c, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r)
        if (of_sheet[cell_index(r, c)] == EMPTY_CELL) return false;
    return true;
}

void game_new_game() {
    for (const Side* s : {&PLAYER_SIDE, &CPU_SIDE}) side_reset(*s);
    zero(arrows_hidden);
    roll_count = has_rolled = roll_locked = cpu_turn_active = game_active = 0;
}

void game_state_reset() {
    game_new_game();
    // What a new game leaves alone, and the up pointers, which like
    // everything else start at 0 until the start-up defaults set them.
    zero(dice);
    zero(eval_dice);
    zero(cpu_dice);
    zero(undo_sheet);
    zero(undo_col_totals);
    zero(undo_dice);
    undo_sections_done = undo_sections_done_2 = undo_entry_count = 0;
    undo_down_row = undo_up_row = undo_player_total = undo_taken = 0;
    up_row = cpu_up_row = 0;
    dice_shown = 0;
    cpu_last_cell = -1;
    previews_forget();
    player_column_rule = player_rule_now;
}
