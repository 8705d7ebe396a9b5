// SPDX-License-Identifier: GPL-3.0-or-later
// The column rules of the sheet, one rule book: which kinds of column there
// are, which rolls each takes and in what order it is filled, which kind each
// column is in each column mode, and from that which empty category cell may
// be filled at this point of a turn.  The player's entry and the cell
// previews both ask player_column_rule.
#include "game/game.h"

const KindRule KIND_RULES[COLUMN_KINDS] = {
    /* KIND_FREE */ {3, RULE_OPEN, FILL_FREE, true, "frei, Felder in beliebiger Reihenfolge"},
    /* KIND_FIRST_ROLL */ {1, RULE_FIRST_ROLL_ONLY, FILL_FREE, false, "nur nach dem ersten Wurf"},
    /* KIND_SECOND_ROLL */ {2, RULE_SECOND_ROLL_LATEST, FILL_FREE, false, "nur bis zum zweiten Wurf"},
    /* KIND_DOWN */ {3, RULE_OPEN, FILL_DOWN, true, "von oben nach unten"},
    /* KIND_UP */ {3, RULE_OPEN, FILL_UP, true, "von unten nach oben"},
};

namespace {

constexpr ColumnKind F = KIND_FREE;
constexpr ColumnKind MODE_KINDS[3][SHEET_COLS] = {
    {F, F, F, F, F, F, F},
    {KIND_FIRST_ROLL, KIND_DOWN, KIND_UP, F, F, F, F},
    {KIND_FIRST_ROLL, KIND_DOWN, KIND_UP, KIND_SECOND_ROLL, F, F, F},
};

constexpr int DOWN_ROWS[COLUMN_CELLS] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

ColumnKind column_kind(int mode, int c) {
    if (mode < 0 || mode > 2) mode = 1;
    return c >= 0 && c < SHEET_COLS ? MODE_KINDS[mode][c] : KIND_FREE;
}

int order_row(FillOrder order, int i) { return order == FILL_UP ? DOWN_ROWS[COLUMN_CELLS - 1 - i] : DOWN_ROWS[i]; }
int order_end(FillOrder order) { return order == FILL_UP ? -1 : ROW_LOWER_SUM; }
int order_next(FillOrder order, int row) {
    for (int i = 0; i + 1 < COLUMN_CELLS; ++i)
        if (order_row(order, i) == row) return order_row(order, i + 1);
    return order_end(order);
}

int forcing_sections(int mode, bool forced_only) {
    int n = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        const KindRule& kind = kind_rule(mode, c);
        if (kind.last_roll >= 2 && (kind.counts_for_forced || !forced_only)) n += 2;
    }
    return n;
}

ColumnRule column_rule(int k, const RuleState& s) {
    const int r = row_of(k), c = column_of(k);
    const KindRule& kind = kind_rule(s.mode, c);
    if (s.rolls > kind.last_roll) return kind.after_last;
    if (kind.order == FILL_DOWN && r != s.down_row) return RULE_DOWN_NEXT;
    if (kind.order == FILL_UP && r != s.up_row) return RULE_UP_NEXT;
    if (one_column_at_a_time(s.mode) && c != s.current_column) return RULE_OTHER_COLUMN;
    return RULE_OPEN;
}

ColumnRule player_rule_now(int k) {
    return column_rule(k, RuleState{play_rules.column_mode, roll_count, down_row, up_row, current_column});
}

ColumnRule (*player_column_rule)(int k) = player_rule_now;
