// SPDX-License-Identifier: GPL-3.0-or-later
// The self-play tool's checks of a computer turn: the entry against the
// column rules as they stood before the turn and against the dice it was
// made with, the turn state left behind, and then the whole computer side
// through the side referee (tools/referee.cpp).
#include <cstring>

#include "ai/ai.h"
#include "store/store.h"
#include "tools/referee.h"
#include "tools/selfplay.h"

namespace {

int points_of(std::int16_t v) { return v == ZERO_ENTRY ? 0 : v; }

// The column rules of the computer's side for an entry at this roll.
std::string check_allowed(const TurnBefore& b, int cell, int roll) {
    const int r = row_of(cell);
    if (!is_category_row(r)) return "entry into a computed row";
    switch (column_rule(cell, RuleState{play_rules.column_mode, roll, b.down_row, b.up_row, b.current_column})) {
    case RULE_OPEN: return "";
    case RULE_OTHER_ROLL:
        return std::string(kind_rule(play_rules.column_mode, column_of(cell)).name) + " column at roll " + std::to_string(roll);
    case RULE_DOWN_NEXT: return "down column row " + std::to_string(r);
    case RULE_UP_NEXT: return "up column row " + std::to_string(r);
    case RULE_OTHER_COLUMN: return "entry outside the current column";
    }
    return "";
}

// What the turn must leave behind: no dice, no holds, no running turn.
std::string check_turn_over() {
    if (cpu_roll_count != 0 || cpu_turn_active != 0) return "turn state left over";
    for (int i = 0; i < 5; ++i)
        if (cpu_held[i] != 0 || cpu_dice[i] != 0) return "dice left over";
    return "";
}

}  // namespace

void take_before(const Side& s, TurnBefore& b) {
    std::memcpy(b.sheet, s.sheet, sizeof b.sheet);
    b.down_row = *s.down_row;
    b.up_row = *s.up_row;
    b.current_column = *s.current_column;
}

int entered_cell(const Side& s, const TurnBefore& b, std::string& why) {
    int cell = -1;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        if (!is_category_row(row_of(k)) || b.sheet[k] == s.sheet[k]) continue;
        if (b.sheet[k] != EMPTY_CELL) { why = "filled cell " + std::to_string(k) + " changed"; return -2; }
        if (cell >= 0) { why = "two cells entered in one turn"; return -2; }
        cell = k;
    }
    return cell;
}

std::string check_turn(const TurnBefore& b, const LastRoll& last, int cell) {
    if (cell >= 0) {
        if (std::string why = check_allowed(b, cell, last.roll); !why.empty()) return why;
        const int expected = score_category(row_of(cell), last.dice, last.roll);
        if (points_of(cpu_sheet[cell]) != expected) return "cell " + std::to_string(cell) + " holds the wrong points";
    }
    if (std::string why = check_turn_over(); !why.empty()) return why;
    return check_side(CPU_SIDE);
}

int filled_cells(const Side& s) {
    int n = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && s.sheet[k] != EMPTY_CELL) ++n;
    return n;
}
