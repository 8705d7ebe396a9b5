// Definitions of the game room's globals: sheets, totals, dice, turn scalars and
// the undo snapshot.  game_state_reset puts them to their start-up values,
// game_new_game the per-turn and per-game ones to those of an unplayed game.
#include <cstring>

#include "game/game.h"

std::int32_t dice[5], held[5], undo_dice[5];
std::int32_t col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int16_t sheet[SHEET_CELLS], undo_sheet[SHEET_CELLS];
std::int32_t undo_col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int32_t eval_dice[5], cpu_dice[5], cpu_held[5];
std::int32_t cpu_col_totals[SHEET_COLS][TOTAL_FIELDS];
std::int16_t cpu_sheet[SHEET_CELLS];
std::int32_t arrows_hidden[5];
std::int32_t cpu_entry_count, cpu_down_row, cpu_sections_done, cpu_sections_done_2, cpu_current_column;
std::int32_t cpu_total, cpu_extra_pentoro_count, cpu_zero_entries;

std::int32_t roll_count, has_rolled, roll_locked, game_active, entry_count, current_column;
std::int32_t down_row, up_row, cpu_up_row, sections_done, sections_done_2, player_total;
std::int32_t zero_entries, extra_pentoro_count, cpu_turn_active;
std::uint8_t dice_shown;
std::int32_t undo_sections_done, undo_sections_done_2, undo_entry_count;
std::int32_t undo_down_row, undo_up_row, undo_player_total, undo_taken;

bool rows_filled(const std::int16_t* of_sheet, int c, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r)
        if (of_sheet[cell_index(r, c)] == EMPTY_CELL) return false;
    return true;
}

void game_new_game() {
    for (const Side* s : {&PLAYER_SIDE, &CPU_SIDE}) side_reset(*s);
    std::memset(arrows_hidden, 0, sizeof arrows_hidden);
    roll_count = has_rolled = roll_locked = cpu_turn_active = game_active = 0;
}

void game_state_reset() {
    std::memset(dice, 0, sizeof dice);
    std::memset(held, 0, sizeof held);
    std::memset(undo_dice, 0, sizeof undo_dice);
    std::memset(col_totals, 0, sizeof col_totals);
    std::memset(sheet, 0, sizeof sheet);
    std::memset(undo_sheet, 0, sizeof undo_sheet);
    std::memset(undo_col_totals, 0, sizeof undo_col_totals);
    std::memset(eval_dice, 0, sizeof eval_dice);
    std::memset(cpu_dice, 0, sizeof cpu_dice);
    std::memset(cpu_held, 0, sizeof cpu_held);
    std::memset(cpu_col_totals, 0, sizeof cpu_col_totals);
    std::memset(cpu_sheet, 0, sizeof cpu_sheet);
    std::memset(arrows_hidden, 0, sizeof arrows_hidden);
    roll_count = has_rolled = roll_locked = game_active = entry_count = current_column = 0;
    down_row = up_row = cpu_up_row = sections_done = sections_done_2 = player_total = 0;
    zero_entries = extra_pentoro_count = cpu_turn_active = 0;
    cpu_entry_count = cpu_down_row = cpu_sections_done = cpu_sections_done_2 = cpu_current_column = 0;
    cpu_total = cpu_extra_pentoro_count = cpu_zero_entries = 0;
    dice_shown = 0;
    undo_sections_done = undo_sections_done_2 = undo_entry_count = 0;
    undo_down_row = undo_up_row = undo_player_total = undo_taken = 0;
}
