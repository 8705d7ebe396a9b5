// SPDX-License-Identifier: GPL-3.0-or-later
// The player's turn: roll_dice, which the turn sequence (app/sequence.cpp)
// runs behind the two roll buttons (up to three rolls, the forced entry, the
// status texts), and end_of_turn after each entry (next
// turn, next column in single-column play, or the game's end).
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

namespace {

void enable(const char* name, bool on) { pf::set(name, pf::P_ENABLED, on ? 1 : 0); }

void enable_rolling(bool on) {
    enable("Wurf1", on);
    enable("Wurf2", on);
}

void enable_rearranging(bool on) {
    for (const char* b : {"umdr1", "umdr2", "sort1", "sort2"}) enable(b, on);
}

// The entry is forced after the third roll, and earlier when only columns are
// left that a further roll would close: the first-roll column alone (modes 1
// and 2), or the first- and second-roll columns after the second roll (mode 2).
bool entry_forced() {
    if (roll_count == 3) return true;
    const int mode = play_rules.column_mode;
    if ((mode == 1 || mode == 2) && sections_done == forcing_sections(mode, false)) return true;
    return mode == 2 && sections_done_2 == forcing_sections(mode, true) && roll_count == 2;
}

// Whether the player still has entries to make in this game (mode 0: column).
bool part_goes_on() {
    if (play_rules.column_mode == 0) return entry_count < 14;
    return entry_count < CATEGORY_CELLS;
}

}  // namespace

// Whether the player has a cell left to fill: none once the game has ended,
// until "Neues Spiel" (mode 0: none in the current column).
bool (*player_decision_check)(int cell) = nullptr;
void (*player_move_done)() = nullptr;

void show_column_panel() {
    pf::panel_set_text(PANEL_COLUMN, column_panel_text(play_rules.column_mode, current_column));
}

bool player_can_play() {
    for (int r = 0; r < SHEET_ROWS; ++r)
        for (int c = 0; c < SHEET_COLS; ++c)
            if (is_category_row(r) && sheet[cell_index(r, c)] == EMPTY_CELL &&
                (play_rules.column_mode != 0 || c == current_column))
                return true;
    return false;
}

bool game_in_progress() {
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && sheet[k] != EMPTY_CELL) return player_can_play();
    return false;
}

bool roll_dice() {
    if (roll_locked == 1 || cpu_turn_active == 1 || !player_can_play()) return false;
    if (has_rolled == 1 && roll_count >= 1 && player_decision_check && !player_decision_check(-1)) return false;
    if (game_active == 0) {
        pf::timer_enable("tmr1", true);
        game_active = 1;
    }
    const int sum = roll_free_dice();
    pf::set_text("wsum", std::to_string(sum));
    pf::panel_set_text(PANEL_SUM, dice_sum_text(sum));
    has_rolled = 1;
    ++roll_count;
    pf::panel_set_text(PANEL_ROLL, roll_text(roll_count));
    if (roll_count == 2) setup_take_over();
    if (roll_count == 3) hide_take_over();

    if (entry_forced()) {
        hide_dice_controls();
        enable_rolling(false);
        enable_rearranging(false);
        pf::panel_set_text(PANEL_MAIN, TEXT_ENTER_NOW);
    } else {
        for (int i = 0; i < 5; ++i) {
            if (held[i] == 0) pf::set("Wok", i, pf::P_VISIBLE, 1);
            if (arrows_hidden[i] == 0) {
                pf::set("arup", i, pf::P_VISIBLE, 1);
                pf::set("ardo", i, pf::P_VISIBLE, 1);
            }
        }
        enable_rearranging(true);
        pf::panel_set_text(PANEL_MAIN, roll_count == 1 ? TEXT_SECOND_ROLL : TEXT_THIRD_ROLL);
    }
    pf::menu_set_enabled(MI_SAVE, false);
    clear_cpu_entry_mark();
    refresh_previews();
    return true;
}

bool end_of_turn(int c) {
    for (int i = 0; i < 5; ++i) {
        dice[i] = held[i] = arrows_hidden[i] = 0;
        pf::set("Wokb", i, pf::P_VISIBLE, 0);
    }
    if (roll_count < 3) {
        for (int i = 0; i < 5; ++i)
            for (const char* name : {"Wok", "arup", "ardo"}) pf::set(name, i, pf::P_VISIBLE, 0);
        enable_rolling(false);
    }
    hide_take_over();
    pf::set_text("wsum", "");
    has_rolled = roll_count = roll_locked = 0;
    ++entry_count;

    bool game_over = false;
    if (part_goes_on()) {
        enable_rolling(true);
        enable_rearranging(false);
        // Against the computer its turn sets the texts.
        if (cfg_vs_computer == 0) pf::panel_set_text(PANEL_MAIN, TEXT_PLEASE_ROLL);
        pf::panel_set_text(PANEL_ROLL, TEXT_ROLL);
        pf::menu_set_enabled(MI_SAVE, true);
    } else {
        game_active = 0;
        cfg_undo = 2;
        undo_drop();
        if (play_rules.column_mode == 0 && side_end_column(PLAYER_SIDE, c) > 0) {
            pf::panel_set_text(PANEL_MAIN, TEXT_NEW_COLUMN);
            show_column_panel();
            enable_rolling(true);
            entry_count = 0;
        }
        game_over = play_rules.column_mode != 0 || current_column == 0;
        if (game_over) enable_rolling(false);
        enable_rearranging(false);
    }

    clear_dice_pictures();
    refresh_previews();
    return game_over;
}
