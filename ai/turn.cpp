// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's whole turn: up to three rolls of its dice, a decision after
// each, the fallbacks of the column modes when the decision leaves the cell
// open, the entry, and then the hand-back to the player, the next column or
// the game's end.  Run by the turn sequence (app/sequence.cpp) after every
// player entry against the computer; cpu_turn_active keeps the player out
// while it runs.
#include <algorithm>
#include <string>

#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

namespace {

std::string number(int v) { return std::to_string(v); }

void set_indicators(int colour) {
    pf::set("wcol1", pf::P_BACKCOLOR, colour);
    pf::set("wcol2", pf::P_BACKCOLOR, colour);
}

// The window keeps painting through the pause but takes no input; the player
// sees each roll and the entry.
void cpu_pause() {
    if (cpu_pauses) pf::pause_ms(CPU_PAUSE_MS);
}

// The dice the computer keeps for its next roll show the player's hold mark,
// which cannot be pressed while it is the computer's; the end of the turn
// gives the marks back to the player.  The player's turn leaves every mark
// hidden, so a turn only touches the marks it shows (one bit per die).
int g_marks_shown, g_marks_taken;

void show_cpu_holds(bool on) {
    for (int i = 0; i < 5; ++i) {
        const int bit = 1 << i;
        const bool mark = on && cpu_held[i] == 1;
        if (mark == ((g_marks_shown & bit) != 0)) continue;
        if (mark && !(g_marks_taken & bit)) {
            pf::set("Wokb", i, pf::P_ENABLED, 0);
            g_marks_taken |= bit;
        }
        pf::set("Wokb", i, pf::P_VISIBLE, mark ? 1 : 0);
        g_marks_shown ^= bit;
    }
}
void release_hold_marks() {
    for (int i = 0; i < 5; ++i)
        if (g_marks_taken & (1 << i)) pf::set("Wokb", i, pf::P_ENABLED, 1);
    g_marks_taken = 0;
}

// Rolls every free die, sorts the dice (each hold flag moving with its die)
// and shows them; eval_dice gets the sorted copy the decision reads.
void roll_cpu_dice() {
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        if (cpu_held[i] == 0) cpu_dice[i] = draw_die_value();
        sum += cpu_dice[i];
    }
    sort_with_holds(cpu_dice, cpu_held, false);
    for (int i = 0; i < 5; ++i) {
        eval_dice[i] = cpu_dice[i];
        show_die(i, cpu_dice[i], cfg_cpu_dice_colour);
    }
    // Seen rolling inside the pause that follows; the pause keeps its length.
    // The kept dice stay still and keep their marks, wherever the sort put them.
    for (int i = 0; i < 5; ++i)
        if (cpu_held[i] == 0) pf::tumble(pf::ctl("Wim", i), TUMBLE_MS);
    show_cpu_holds(true);
    pf::set_text("wsum", number(sum));
    pf::panel_set_text(PANEL_SUM, dice_sum_text(sum));
    ++cpu_roll_count;
    pf::panel_set_text(PANEL_ROLL, roll_text(cpu_roll_count));
}

bool empty_category(int k) { return is_category_row(row_of(k)) && cpu_sheet[k] == EMPTY_CELL; }

// The column rules of the computer's side for cell k at this roll.
bool allowed_now(int k) {
    const RuleState now{play_rules.column_mode, cpu_roll_count, cpu_down_row, cpu_up_row, cpu_current_column};
    return empty_category(k) && column_rule(k, now) == RULE_OPEN;
}

bool column_open(int c) {
    for (int r = 0; r < SHEET_ROWS; ++r)
        if (empty_category(cell_index(r, c))) return true;
    return false;
}

// Mode 0 after the third roll: the first empty row of the current column from
// "Chance" up to "2 Paar", then from "Sechser" up to "Einer".
int single_column_fallback() {
    for (int r = ROW_CHANCE; r >= ROW_ONES; --r) {
        const int k = cell_index(r, cpu_current_column);
        if (is_category_row(r) && empty_category(k)) return k;
    }
    return -1;
}

// Modes 1 and 2 after the third roll: the first allowed lower cell from the
// last "Chance" back to the first "2 Paar", then the first allowed upper cell
// in index order.  The first-roll column (and in mode 2 the
// second-roll column) is closed by now, so only columns 1, 2 and the free
// columns can answer.
int third_roll_fallback() {
    for (int k = LAST_LOWER_CELL; k >= FIRST_LOWER_CELL; --k)
        if (allowed_now(k)) return k;
    for (int k = 0; k <= LAST_UPPER_CELL; ++k)
        if (allowed_now(k)) return k;
    return -1;
}

// Mode 1 with only the first-roll column open, after the first roll: its
// lower rows from "Chance" up, replaced by the first of "Einer" to "Fünfer".
// Only column 0 is looked at, so a stale section count (a loaded game) can
// never pick a cell the column rules forbid.
int first_roll_fallback() {
    int choice = -1;
    for (int r = ROW_CHANCE; r >= ROW_TWO_PAIRS; --r)
        if (empty_category(cell_index(r, 0))) {
            choice = cell_index(r, 0);
            ++cpu_first_roll_fallbacks;
            break;
        }
    for (int r = ROW_ONES; r <= ROW_FIVES; ++r)
        if (empty_category(cell_index(r, 0))) {
            choice = cell_index(r, 0);
            ++cpu_first_roll_fallbacks;
            break;
        }
    return choice;
}

// Mode 2 once only the first-roll and second-roll columns have empty cells:
// every turn must still fill one of them, so the computer enters on the
// first roll while column 0 is open, and at the latest on the second roll
// into column 3.  It takes the open cell worth most for its dice; ties go to
// column 0 (column 3 can wait a roll), then to the upper row.
int roll_columns_fallback() {
    const bool first_open = cpu_roll_count == 1 && column_open(0);
    if (!first_open && cpu_roll_count != 2) return -1;
    int best = -1, best_points = -1;
    for (int c : {0, 3})
        for (int r = 0; r < SHEET_ROWS; ++r) {
            const int k = cell_index(r, c);
            if (!allowed_now(k)) continue;
            if (const int points = cpu_points(k); points > best_points) {
                best = k;
                best_points = points;
            }
        }
    if (best >= 0) ++cpu_first_roll_fallbacks;
    return best;
}

bool only_roll_columns_open() {
    for (int c : {1, 2, 4, 5, 6})
        if (column_open(c)) return false;
    return true;
}

// Whether the computer still has a turn to play: fewer than 98 turns and a
// cell left on its sheet (mode 0: in its current column).  A computer that is
// ahead of the player (a game switched between opponents, a loaded game)
// waits for the player.
bool cpu_has_turns_left() {
    if (play_rules.column_mode != 0 && cpu_entry_count >= CATEGORY_CELLS) return false;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (empty_category(k) && (play_rules.column_mode != 0 || column_of(k) == cpu_current_column)) return true;
    return false;
}

// The computer's column is over in single-column play: it looks finished (the
// last one too) and the computer moves on; the player's side ends the game.
void cpu_column_over() {
    side_end_column(CPU_SIDE, cpu_current_column);
    std::fill(cpu_held, cpu_held + 5, 0);
    cpu_entry_count = 0;
}

}  // namespace

int cpu_fallback() {
    switch (play_rules.column_mode) {
    case 0:
        return cpu_roll_count == 3 ? single_column_fallback() : -1;
    case 1:
        if (cpu_roll_count == 3) {
            const int k = third_roll_fallback();
            if (k >= 0) ++cpu_late_fallbacks;
            return k;
        }
        return cpu_sections_done == 12 && cpu_roll_count == 1 ? first_roll_fallback() : -1;
    case 2:
        if (only_roll_columns_open()) return roll_columns_fallback();
        if (cpu_roll_count == 3) {
            const int k = third_roll_fallback();
            if (k >= 0) ++cpu_late_fallbacks;
            return k;
        }
        return -1;
    default:
        return -1;
    }
}

void cpu_turn() {
    if (!cpu_has_turns_left()) return;
    cpu_turn_active = 1;
    // What the computer's moves change is described (accessible names and
    // tooltips) once per look: at each pause and at the turn's end.
    pf::changes_hold();
    // The roll buttons are shown disabled while the computer plays; what they
    // were before the turn they are again after it.
    const int roll_on[2] = {pf::get("Wurf1", pf::P_ENABLED), pf::get("Wurf2", pf::P_ENABLED)};
    pf::set("Wurf1", pf::P_ENABLED, 0);
    pf::set("Wurf2", pf::P_ENABLED, 0);
    pf::panel_set_text(PANEL_MAIN, "");
    set_indicators(COLOUR_COMPUTER);
    g_marks_shown = g_marks_taken = 0;
    // Paint and timer events only: a click, key or menu choice made before
    // this point is handled after the turn, never inside it.
    pf::process_pending_no_input();
    if (play_rules.strong_cpu) strong_tables_wait(play_rules.column_mode);
    pf::panel_set_text(PANEL_CPU, TEXT_CPU_ROLLS);

    int choice = -1;
    for (int pass = 0; pass < 3; ++pass) {
        roll_cpu_dice();
        choice = play_rules.strong_cpu ? strong_decide() : cpu_decide();
        if (cpu_decision_observer) cpu_decision_observer(choice);
        show_cpu_holds(choice < 0 && cpu_roll_count < 3);
        cpu_pause();
        if (choice >= 0) break;
        // The strong player's -1 before the third roll is a keep it means;
        // the fallbacks stand in for the rule system's gaps.
        if (!play_rules.strong_cpu || cpu_roll_count == 3) choice = cpu_fallback();
        // With only the first-roll column open there is nothing a second roll could fill.
        if (choice >= 0 || (play_rules.column_mode == 1 && cpu_sections_done == forcing_sections(1, false))) break;
    }

    if (choice == -1) ++cpu_no_choice_count;
    pf::panel_set_text(PANEL_CPU, TEXT_CPU_ENTERS);
    pf::panel_set_text(PANEL_NO_CHOICE, number(cpu_no_choice_count));
    pf::panel_set_text(PANEL_LATE, number(cpu_late_fallbacks));
    pf::panel_set_text(PANEL_FIRST_ROLL, number(cpu_first_roll_fallbacks));
    cpu_pause();
    show_cpu_holds(false);
    release_hold_marks();
    if (choice >= 0) {
        cpu_enter(choice);
        mark_cpu_entry(choice);
    }
    side_show_total(CPU_SIDE);

    std::fill(cpu_dice, cpu_dice + 5, 0);
    std::fill(cpu_held, cpu_held + 5, 0);
    pf::set_text("wsum", "0");
    cpu_roll_count = 0;
    ++cpu_entry_count;

    pf::panel_set_text(PANEL_MAIN, TEXT_PLEASE_ROLL);
    pf::panel_set_text(PANEL_ROLL, TEXT_ROLL);
    // After the player's last entry no turn of the player follows: the
    // indicators go straight to the look of a finished game.
    bool player_sheet_full = true;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && sheet[k] == EMPTY_CELL) player_sheet_full = false;
    set_indicators(player_sheet_full ? sys_face_colour : COLOUR_PLAYER);
    if (play_rules.column_mode == 0 && cpu_entry_count >= 14) cpu_column_over();
    // The player's column ended with the entry before this turn.
    if (play_rules.column_mode == 0 && game_active == 0 && current_column != 0)
        pf::panel_set_text(PANEL_MAIN, TEXT_NEW_COLUMN);

    clear_dice_pictures();
    pf::panel_set_text(PANEL_CPU, "");
    pf::set("Wurf1", pf::P_ENABLED, roll_on[0]);
    pf::set("Wurf2", pf::P_ENABLED, roll_on[1]);
    pf::changes_release();
    cpu_turn_active = 0;
    // Clicks on the sheet and the dice made while the computer played were
    // made blind: they are dropped, keys and close requests still count.
    pf::drop_pending_clicks();
}
