// SPDX-License-Identifier: GPL-3.0-or-later
// The building blocks of the computer's decisions in seven-column play: the
// cell candidates of each column kind, the column deviation, where a group of
// equal dice goes in the upper section, which die is worth keeping, the hold
// patterns, and the variants of the dice classes.  They only read the game
// state; the keeps set cpu_held flags and never clear one.
#include <initializer_list>

#include "ai/rules.h"
#include "platform/platform.h"

namespace {

using rules::d;
using rules::scan_free;
int upper_row_of(int face) { return face - 1; }

// Whether column c still has an empty cell among "Dreier" to "Sechser": there
// a spent one or two costs little against the high rows still to come.
bool high_upper_row_open(int c) {
    for (int r = 2; r <= 5; ++r)
        if (cpu_cell_empty(r, c)) return true;
    return false;
}

void keep_dice(std::initializer_list<int> positions) {
    for (int i : positions) keep_die(i);
}

}  // namespace

int cpu_random(int n) {
    int r = pf::random_below(n);
    if (cpu_draw_observer) cpu_draw_observer(n, r);
    return r;
}

// ---------------------------------------------------------------- candidates

bool cpu_cell_empty(int r, int c) { return cpu_sheet[cell_index(r, c)] == EMPTY_CELL; }

namespace {

// The computer's side as the rule book reads it at this roll.
RuleState cpu_rule_state() {
    return RuleState{play_rules.column_mode, cpu_roll_count, cpu_down_row, cpu_up_row, cpu_current_column};
}

// Row r of the column of the given kind, when the rules let the computer fill it now.
int kind_cell(ColumnKind kind, int r) {
    for (int c = 0; c < SHEET_COLS; ++c)
        if (column_kind(play_rules.column_mode, c) == kind) {
            const int k = cell_index(r, c);
            return cpu_cell_empty(r, c) && column_rule(k, cpu_rule_state()) == RULE_OPEN ? k : NO_CELL;
        }
    return NO_CELL;
}

}  // namespace

// The free columns are the last ones of the sheet.
int first_free_column() {
    int c = SHEET_COLS;
    while (c > 0 && column_kind(play_rules.column_mode, c - 1) == KIND_FREE) --c;
    return c;
}

int random_free_column() {
    const int first = first_free_column();
    return first + cpu_random(7 - first);
}

int deviation(int c) { return cpu_col_totals[c][UPPER_DEVIATION]; }

int first_roll_cell(int r) { return kind_cell(KIND_FIRST_ROLL, r); }

int second_roll_cell(int r) { return kind_cell(KIND_SECOND_ROLL, r); }

int down_cell(int r) { return kind_cell(KIND_DOWN, r); }

int up_cell(int r) { return kind_cell(KIND_UP, r); }

int free_cell(int r) {
    return scan_free(r, [](int) { return true; });
}

// ---------------------------------------------------------------- placing a group

// Die p belongs to a group of equal dice.  q >= 0 is keep mode (q is a second
// die of the group); PLACE_ANY and PLACE_SAFE choose a cell, SAFE only where
// the column's deviation still covers the cost of the group.
int place_upper_group(int p, int q) {
    const int v = d(p), r = upper_row_of(v);
    if (q < 0) {
        // The down and up columns when their deviation pays for it.
        if (down_cell(r) != NO_CELL && v <= deviation(1)) return down_cell(r);
        if (up_cell(r) != NO_CELL && v <= deviation(2)) return up_cell(r);
        // The free column whose deviation covers the cost with the
        // smallest surplus; ties go to the lower column.
        for (int k = 0; k <= 5; ++k)
            if (int cell = scan_free(r, [&](int dev) { return dev == v + k; }); cell != NO_CELL) return cell;
        if (int cell = scan_free(r, [&](int dev) { return dev > v; }); cell != NO_CELL) return cell;
        // Ones and twos go to a random free column that still has high rows open.
        if (v < 3)
            for (int t = 0; t < 10; ++t) {
                int c = random_free_column();
                if (high_upper_row_open(c) && cpu_cell_empty(r, c)) return cell_index(r, c);
            }
        // The weak placements.
        if (q == PLACE_ANY) {
            if (int cell = scan_free(r, [](int dev) { return dev > 0; }); cell != NO_CELL) return cell;
            if (int cell = scan_free(r, [](int dev) { return dev == 0; }); cell != NO_CELL) return cell;
            for (int t = 0; t < 10; ++t) {
                int c = random_free_column();
                if (cpu_cell_empty(r, c)) return cell_index(r, c);
            }
        }
    }
    // Keep mode, a free column has the row open.
    if (q >= 0 && free_cell(r) != NO_CELL) {
        keep_dice({p, q});
        return -1;
    }
    // Free columns, then the down column, then the up column.
    if (q >= PLACE_ANY) {
        for (int cell : {free_cell(r), down_cell(r), up_cell(r)}) {
            if (cell == NO_CELL) continue;
            if (q == PLACE_ANY) return cell;
            keep_dice({p, q});
            return -1;
        }
    }
    return GROUP_NOT_PLACED;
}

// ---------------------------------------------------------------- single dice

// The up column is served from the highest die down and the down column from
// the lowest die up, so each pointer gets the die nearest to it.
bool keep_die_for_upper_kept() {
    for (int i = 4; i >= 0; --i)
        if (up_cell(upper_row_of(d(i))) != NO_CELL) { keep_die(i); return true; }
    for (int i = 0; i <= 4; ++i)
        if (down_cell(upper_row_of(d(i))) != NO_CELL) { keep_die(i); return true; }
    for (int i = 4; i >= 0; --i)
        if (free_cell(upper_row_of(d(i))) != NO_CELL) { keep_die(i); return true; }
    return false;
}

int keep_die_for_upper() {
    keep_die_for_upper_kept();
    return -1;
}

int enter_face_of_dice() {
    for (int i = 4; i >= 0; --i)
        if (int cell = free_cell(upper_row_of(d(i))); cell != NO_CELL) return cell;
    for (int i = 4; i >= 0; --i)
        if (int cell = up_cell(upper_row_of(d(i))); cell != NO_CELL) return cell;
    for (int i = 4; i >= 0; --i)
        if (int cell = down_cell(upper_row_of(d(i))); cell != NO_CELL) return cell;
    return -1;
}

int enter_lowest_upper() {
    for (int r = 0; r <= 5; ++r)
        if (int cell = free_cell(r); cell != NO_CELL) return cell;
    for (int r = 0; r <= 5; ++r)
        if (int cell = up_cell(r); cell != NO_CELL) return cell;
    for (int r = 0; r <= 5; ++r)
        if (int cell = down_cell(r); cell != NO_CELL) return cell;
    return -1;
}

// The first-roll column is never offered here.
int find_lower_cell(int r) {
    for (int cell : {up_cell(r), down_cell(r), free_cell(r)})
        if (cell != NO_CELL) return cell;
    return -1;
}

// Rows "3er Pasch", "4er Pasch" and "Pentoro" in index order: a kept group
// may still grow into one of them.
int keep_for_sets(int a, int b) {
    if (!rows_open({ROW_THREE_KIND, ROW_FOUR_KIND, ROW_PENTORO})) return 0;
    if (a == -1) keep_three_end();
    else keep_dice({a, b});
    return -1;
}

bool rows_open(std::initializer_list<int> rows) {
    for (int r : rows)
        if (down_cell(r) != NO_CELL || up_cell(r) != NO_CELL || free_cell(r) != NO_CELL) return true;
    return false;
}

// ---------------------------------------------------------------- hold patterns

void keep_die(int i) { cpu_held[i] = 1; }

void keep_four() { keep_dice({1, 2, 3, d(1) == d(0) ? 0 : 4}); }

void keep_three_end() {
    if (d(2) == d(3)) keep_dice({2, 3, 4});
    else keep_dice({0, 1, 2});
}

void keep_run(int v) {
    // Per run variant, the four dice of the run (the odd die is left out).
    static constexpr int ODD_DIE[5] = {4, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i)
        if (i != ODD_DIE[v]) keep_die(i);
}

void keep_three(int v) { keep_dice({v, v + 1, v + 2}); }

void keep_two_pairs(int v) {
    static constexpr int ODD_DIE[3] = {4, 2, 0};
    for (int i = 0; i < 5; ++i)
        if (i != ODD_DIE[v]) keep_die(i);
}

// ---------------------------------------------------------------- patterns

namespace {
bool all_equal(int a, int b) {
    for (int i = a; i < b; ++i)
        if (d(i) != d(i + 1)) return false;
    return true;
}
}  // namespace

DicePattern dice_pattern() {
    if (all_equal(0, 4)) return PAT_FIVE;
    if (d(1) == d(0) + 1 && d(2) == d(0) + 2 && d(3) == d(0) + 3 && d(4) == d(0) + 4) return PAT_LARGE;
    if (all_equal(0, 3) || all_equal(1, 4)) return PAT_FOUR;
    if ((all_equal(0, 2) && d(3) == d(4)) || (d(0) == d(1) && all_equal(2, 4))) return PAT_FULL;
    if (run_variant() >= 0) return PAT_SMALL;
    if (triple_variant() >= 0) return PAT_THREE;
    if (pairs_variant() >= 0) return PAT_TWO_PAIRS;
    if (d(0) == d(1) || d(1) == d(2) || d(2) == d(3) || d(3) == d(4)) return PAT_PAIR;
    return PAT_NONE;
}

int run_variant() {
    auto run = [](int a, int b, int c, int e) { return d(b) == d(a) + 1 && d(c) == d(a) + 2 && d(e) == d(a) + 3; };
    if (run(0, 1, 2, 3)) return 0;
    if (run(0, 2, 3, 4)) return 1;
    if (run(0, 1, 3, 4)) return 2;
    if (run(0, 1, 2, 4)) return 3;
    if (run(1, 2, 3, 4)) return 4;
    return -1;
}

int triple_variant() {
    for (int v = 0; v <= 2; ++v)
        if (d(v) == d(v + 1) && d(v + 1) == d(v + 2)) return v;
    return -1;
}

int pairs_variant() {
    if (d(0) == d(1) && d(2) == d(3)) return 0;
    if (d(0) == d(1) && d(3) == d(4)) return 1;
    if (d(1) == d(2) && d(3) == d(4)) return 2;
    return -1;
}
