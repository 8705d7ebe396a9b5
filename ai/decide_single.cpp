// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's decision in single-column play: only the current column
// cpu_current_column takes entries, in any order, so the rules only ask which
// of its rows are still empty and how many rolls were made.  Same dice
// patterns as the seven-column rules, first matching rule wins.  Called by
// cpu_decide in column mode 0.
#include <initializer_list>

#include "ai/rules.h"

namespace {

using rules::d;
using rules::keep_and_roll;
using rules::third_roll;

bool empty(int r) { return cpu_cell_empty(r, cpu_current_column); }
// "Row r": the cell of row r in the current column when it is empty.
int row(int r) { return empty(r) ? cell_index(r, cpu_current_column) : NO_CELL; }
// "The first of rows": tried left to right.
int rows(std::initializer_list<int> list) {
    for (int r : list)
        if (empty(r)) return row(r);
    return NO_CELL;
}
int upper(int face) { return row(face - 1); }
int any_upper() { return rows({ROW_ONES, ROW_TWOS, ROW_THREES, ROW_FOURS, ROW_FIVES, ROW_SIXES}); }

// For i = 4 down to 0: keep the first die whose upper row is empty.
int keep_highest_open_face() {
    for (int i = 4; i >= 0; --i)
        if (empty(d(i) - 1)) return keep_and_roll({i});
    return -1;
}

int five_of_a_kind() {
    const int t = d(0);
    ENTER(row(ROW_PENTORO));
    ENTER(upper(t));
    ENTER(rows({ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_THREE_KIND, ROW_TWO_PAIRS, ROW_CHANCE}));
    if (third_roll()) {
        ENTER(row(ROW_LARGE_STRAIGHT));
        ENTER(row(ROW_SMALL_STRAIGHT));
        return any_upper();
    }
    return -1;
}

int large_straight() {
    ENTER(row(ROW_LARGE_STRAIGHT));
    ENTER(row(ROW_SMALL_STRAIGHT));
    if (third_roll()) {
        ENTER(rows({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_TWO_PAIRS, ROW_THREE_KIND}));
        for (int i = 0; i <= 4; ++i) ENTER(upper(d(i)));
        return any_upper();
    }
    return keep_highest_open_face();
}

int four_of_a_kind() {
    if (third_roll()) {
        ENTER(upper(d(2)));
        ENTER(rows({ROW_FOUR_KIND, ROW_THREE_KIND, ROW_TWO_PAIRS, ROW_CHANCE, ROW_PENTORO, ROW_LARGE_STRAIGHT,
                    ROW_FULL_HOUSE, ROW_SMALL_STRAIGHT}));
        return any_upper();
    }
    keep_four();
    return -1;
}

int full_house() {
    const int t = d(2);
    const bool pair_low = d(2) == d(3);  // the pair is dice 0, 1; else dice 3, 4
    ENTER(row(ROW_FULL_HOUSE));
    if (third_roll()) {
        ENTER(upper(t));
        ENTER(rows({ROW_THREE_KIND, ROW_TWO_PAIRS, ROW_CHANCE}));
        ENTER(upper(pair_low ? d(0) : d(4)));
        ENTER(rows({ROW_PENTORO, ROW_FOUR_KIND, ROW_LARGE_STRAIGHT, ROW_SMALL_STRAIGHT}));
        return any_upper();
    }
    if (empty(ROW_THREE_KIND) || empty(t - 1)) { keep_three_end(); return -1; }
    ENTER(row(ROW_TWO_PAIRS));
    if (empty(ROW_PENTORO) || empty(ROW_FOUR_KIND)) { keep_three_end(); return -1; }
    ENTER(row(ROW_CHANCE));
    if (pair_low && empty(d(0) - 1)) return keep_and_roll({0, 1});
    if (!pair_low && empty(d(4) - 1)) return keep_and_roll({3, 4});
    return -1;
}

int small_straight() {
    const int v = run_variant();
    // The die of the variant that doubles a face of the run, if any.
    int extra = -1;
    if (v == 0 && d(3) == d(4)) extra = 3;
    else if (v == 1) extra = 1;
    else if (v == 2) extra = 2;
    else if (v == 3) extra = 3;
    else if (v == 4 && d(0) == d(1)) extra = 1;
    ENTER(row(ROW_SMALL_STRAIGHT));
    if (third_roll()) {
        ENTER(rows({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND}));
        if (extra >= 0) ENTER(upper(d(extra)));
        ENTER(rows({ROW_LARGE_STRAIGHT, ROW_FULL_HOUSE, ROW_TWO_PAIRS, ROW_THREE_KIND}));
        for (int i = 4; i >= 0; --i) ENTER(upper(d(i)));
        return any_upper();
    }
    if (empty(ROW_LARGE_STRAIGHT)) { keep_run(v); return -1; }
    if (v == 0 && d(3) == d(4)) return keep_and_roll({3, 4});
    if (v == 1) return keep_and_roll({0, 1});
    if (v == 2) return keep_and_roll({1, 2});
    if (v == 3) return keep_and_roll({2, 3});
    if (v == 4 && d(0) == d(1)) return keep_and_roll({0, 1});
    if (v == 4 && empty(d(0) - 1)) return keep_and_roll({0});
    if (v == 0 && empty(d(4) - 1)) return keep_and_roll({4});
    return -1;
}

int three_of_a_kind() {
    const int t = d(2), v = triple_variant();
    static constexpr int OTHERS[3][2] = {{3, 4}, {0, 4}, {0, 1}};  // the two other dice, lower first
    if (third_roll()) {
        ENTER(upper(t));
        ENTER(rows({ROW_THREE_KIND, ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_LARGE_STRAIGHT,
                    ROW_SMALL_STRAIGHT, ROW_TWO_PAIRS}));
        ENTER(upper(d(OTHERS[v][0])));
        ENTER(upper(d(OTHERS[v][1])));
        return any_upper();
    }
    if (empty(ROW_PENTORO) || empty(ROW_FOUR_KIND) || empty(ROW_THREE_KIND) || empty(t - 1)) {
        keep_three(v);
        return -1;
    }
    for (int i = 0; i <= 4; ++i)
        if (empty(d(i) - 1)) return keep_and_roll({i});
    return row(ROW_CHANCE);
}

int two_pairs() {
    const int v = pairs_variant();
    const int low = v == 2 ? 1 : 0, high = v == 0 ? 2 : 3;  // first die of each pair
    if (third_roll()) {
        ENTER(row(ROW_TWO_PAIRS));
        ENTER(row(ROW_CHANCE));
        ENTER(upper(d(low)));
        ENTER(upper(d(high)));
        ENTER(rows({ROW_PENTORO, ROW_FOUR_KIND, ROW_LARGE_STRAIGHT, ROW_FULL_HOUSE, ROW_SMALL_STRAIGHT,
                    ROW_THREE_KIND}));
        return any_upper();
    }
    if (empty(ROW_FULL_HOUSE)) { keep_two_pairs(v); return -1; }
    if (empty(d(high) - 1)) { keep_die(high); keep_die(high + 1); }                  // the decision goes on
    else if (empty(d(low) - 1)) { keep_die(low); keep_die(low + 1); }
    if (empty(ROW_PENTORO) || empty(ROW_FOUR_KIND) || empty(ROW_THREE_KIND)) return keep_and_roll({high, high + 1});
    for (int i = 4; i >= 0; --i)
        if (empty(d(i) - 1)) return keep_and_roll({i});
    return row(ROW_CHANCE);
}

int one_pair() {
    int p = 0;
    while (d(p) != d(p + 1)) ++p;
    if (third_roll()) {
        ENTER(upper(d(p)));
        ENTER(rows({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_LARGE_STRAIGHT, ROW_FULL_HOUSE, ROW_SMALL_STRAIGHT,
                    ROW_TWO_PAIRS, ROW_THREE_KIND}));
        return any_upper();
    }
    return keep_and_roll({p, p + 1});
}

// On the third roll this always answers -1: the turn's fallback chooses.
int no_pattern() { return keep_highest_open_face(); }

int (*const CLASS_RULES[])() = {
    five_of_a_kind, large_straight, four_of_a_kind, full_house, small_straight,
    three_of_a_kind, two_pairs, one_pair, no_pattern,
};

}  // namespace

int cpu_decide_single() { return CLASS_RULES[dice_pattern()](); }
