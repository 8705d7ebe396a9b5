// SPDX-License-Identifier: GPL-3.0-or-later
// The column rules of the sheet, one rule book: which kinds of column there
// are, which rolls each takes and in what order it is filled, which kind each
// column is in each column mode, and from that which empty category cell may
// be filled at this point of a turn.  The player's entry and the cell
// previews both ask player_column_rule.
#include "game/game.h"

// The strong player's weights: measured over 2000 games of mode 1 (seed 5),
// 1970 points with every change counted whole, 2013 with the first-roll
// column at 0.8 and the free columns at 0.85.
const KindRule KIND_RULES[COLUMN_KINDS] = {
    /* KIND_FREE */ {1, 3, FILL_FREE, true, "frei, Felder in beliebiger Reihenfolge", nullptr, "frei", 0.85},
    /* KIND_FIRST_ROLL */ {1, 1, FILL_FREE, false, "nur nach dem ersten Wurf", "1. Wf", "wurf1", 0.8},
    /* KIND_SECOND_ROLL */ {1, 2, FILL_FREE, false, "nur bis zum zweiten Wurf", "2. Wf", "wurf2", 1.0},
    /* KIND_DOWN */ {1, 3, FILL_DOWN, true, "von oben nach unten", "Ab", "ab", 1.0},
    /* KIND_UP */ {1, 3, FILL_UP, true, "von unten nach oben", "Auf", "auf", 1.0},
};

namespace {

constexpr ColumnKind F = KIND_FREE;
constexpr ColumnKind MODE_KINDS[3][SHEET_COLS] = {
    {F, F, F, F, F, F, F},
    {KIND_FIRST_ROLL, KIND_DOWN, KIND_UP, F, F, F, F},
    {KIND_FIRST_ROLL, KIND_DOWN, KIND_UP, KIND_SECOND_ROLL, F, F, F},
};

constexpr int DOWN_ROWS[COLUMN_CELLS] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};

constexpr const char* NUMBERED[SHEET_COLS] = {"1. Sp.", "2. Sp.", "3. Sp.", "4. Sp.", "5. Sp.", "6. Sp.", "7. Sp."};

// Single-column play numbers its columns; the others name those of a kind.
const char* header_of(int mode, int c) {
    const char* h = mode == 0 ? nullptr : kind_rule(mode, c).header;
    return h ? h : NUMBERED[c];
}

// The four headers of each mode that differ between the modes.
const char* title(int i) { return header_of(i / 4, i % 4); }

}  // namespace

ColumnKind column_kind(int mode, int c) {
    if (mode < 0 || mode > 2) mode = 1;
    return c >= 0 && c < SHEET_COLS ? MODE_KINDS[mode][c] : KIND_FREE;
}

bool mode_has_kind(int mode, ColumnKind kind) {
    for (int c = 0; c < SHEET_COLS; ++c)
        if (column_kind(mode, c) == kind) return true;
    return false;
}

const char* const COLUMN_TITLES[12] = {title(0), title(1), title(2), title(3), title(4),  title(5),
                                       title(6), title(7), title(8), title(9), title(10), title(11)};

std::string column_header(int mode, int c) {
    if (c >= SHEET_COLS) return std::to_string(c + 1) + ". Sp.";
    return header_of(mode, c < 0 ? 0 : c);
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
    if (s.rolls > kind.last_roll || (s.rolls > 0 && s.rolls < kind.first_roll)) return RULE_OTHER_ROLL;
    if (kind.order == FILL_DOWN && r != s.down_row) return RULE_DOWN_NEXT;
    if (kind.order == FILL_UP && r != s.up_row) return RULE_UP_NEXT;
    if (one_column_at_a_time(s.mode) && c != s.current_column) return RULE_OTHER_COLUMN;
    return RULE_OPEN;
}

ColumnRule player_rule_now(int k) {
    return column_rule(k, RuleState{play_rules.column_mode, roll_count, down_row, up_row, current_column});
}

ColumnRule (*player_column_rule)(int k) = player_rule_now;
