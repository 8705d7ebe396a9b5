// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's decision in seven-column play: the roll is sorted into one of
// ten dice classes and that class's rules are tried in order, first match
// wins.  Each class has a list for the first and second roll and one for the
// third.  Single-column play hands over to cpu_decide_single.  Called by
// cpu_turn after every roll; writes nothing but cpu_held.
#include <initializer_list>

#include "ai/rules.h"

namespace {

using rules::d;
using rules::keep_and_roll;
using rules::scan_free;
using rules::third_roll;

int dice_sum() { return d(0) + d(1) + d(2) + d(3) + d(4); }

// "Enter the first of": candidates tried left to right.
int first_of(std::initializer_list<int> cells) {
    for (int k : cells)
        if (k >= 0) return k;
    return NO_CELL;
}

// first_roll_cell(r), and right after it the second-roll column's cell, which
// exists only in mode 2.  Every first_roll_cell of the lists below is this.
int early_cell(int r) { return first_of({first_roll_cell(r), second_roll_cell(r)}); }

// "10 random tries for row r": each try draws a fresh free column.
int random_tries(int r) {
    for (int t = 0; t < 10; ++t)
        if (int c = random_free_column(); cpu_cell_empty(r, c)) return cell_index(r, c);
    return NO_CELL;
}

// "The first find_lower_cell(r) found for r = ...".
int first_lower(std::initializer_list<int> rows) {
    for (int r : rows)
        if (int k = find_lower_cell(r); k >= 0) return k;
    return NO_CELL;
}

// ---------------------------------------------------------------- class 1, five of a kind
int five_of_a_kind() {
    const int t = d(0);
    ENTER(first_of({early_cell(ROW_PENTORO), up_cell(ROW_PENTORO), down_cell(ROW_PENTORO), free_cell(ROW_PENTORO)}));
    ENTER(first_of({early_cell(t - 1), down_cell(t - 1), up_cell(t - 1)}));
    ENTER(scan_free(t - 1, [](int dev) { return dev < 0; }));
    ENTER(free_cell(t - 1));
    for (int r : {ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_THREE_KIND, ROW_TWO_PAIRS})
        ENTER(first_of({up_cell(r), down_cell(r), early_cell(r), free_cell(r)}));
    ENTER(up_cell(ROW_CHANCE));
    if (third_roll() || 5 * t > 15)
        ENTER(first_of({down_cell(ROW_CHANCE), early_cell(ROW_CHANCE), free_cell(ROW_CHANCE)}));
    if (third_roll()) {
        ENTER(first_of({free_cell(ROW_LARGE_STRAIGHT), free_cell(ROW_SMALL_STRAIGHT), down_cell(ROW_LARGE_STRAIGHT),
                        down_cell(ROW_SMALL_STRAIGHT), up_cell(ROW_LARGE_STRAIGHT), up_cell(ROW_SMALL_STRAIGHT)}));
        return enter_lowest_upper();
    }
    return -1;
}

// ---------------------------------------------------------------- class 2, large straight
int large_straight() {
    ENTER(first_of({up_cell(ROW_LARGE_STRAIGHT), early_cell(ROW_LARGE_STRAIGHT), down_cell(ROW_LARGE_STRAIGHT),
                    free_cell(ROW_LARGE_STRAIGHT)}));
    ENTER(first_of({up_cell(ROW_SMALL_STRAIGHT), early_cell(ROW_SMALL_STRAIGHT), down_cell(ROW_SMALL_STRAIGHT),
                    free_cell(ROW_SMALL_STRAIGHT)}));
    if (!third_roll()) {
        keep_die_for_upper();
        if (first_of({up_cell(ROW_FOUR_KIND), down_cell(ROW_FOUR_KIND), up_cell(ROW_THREE_KIND),
                      down_cell(ROW_THREE_KIND), up_cell(ROW_FULL_HOUSE), down_cell(ROW_FULL_HOUSE),
                      free_cell(ROW_FOUR_KIND), free_cell(ROW_THREE_KIND), free_cell(ROW_FULL_HOUSE)}) != NO_CELL)
            keep_die(4);
        return -1;
    }
    for (int i = 0; i <= 4; ++i)
        if (deviation(1) >= -2 * d(i)) ENTER(down_cell(d(i) - 1));
    for (int i = 0; i <= 4; ++i)
        if (deviation(2) >= -2 * d(i)) ENTER(up_cell(d(i) - 1));
    for (int i = 0; i <= 4; ++i) {
        const int v = d(i);
        ENTER(scan_free(v - 1, [&](int dev) { return dev >= -2 * v; }));
    }
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_TWO_PAIRS, ROW_THREE_KIND}));
    ENTER(enter_face_of_dice());
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 3, four of a kind
int four_of_a_kind() {
    const int q = d(2);
    const int odd = d(0) == d(1) ? 4 : 0, w = d(odd);
    const int sum = dice_sum();
    if (!third_roll()) {
        ENTER(early_cell(q - 1));
        if (sum > 19) ENTER(early_cell(ROW_FOUR_KIND));
        if (rows_open({q - 1})) { keep_four(); return -1; }
        ENTER(early_cell(ROW_FOUR_KIND));
        ENTER(early_cell(ROW_THREE_KIND));
        if (rows_open({ROW_TWO_PAIRS, ROW_THREE_KIND, ROW_FOUR_KIND, ROW_PENTORO})) { keep_four(); return -1; }
        if (up_cell(ROW_FULL_HOUSE) != NO_CELL || down_cell(ROW_FULL_HOUSE) != NO_CELL) return keep_and_roll({1, 2,
                                                                                                              3});
        ENTER(early_cell(ROW_TWO_PAIRS));
        if (sum > 17) ENTER(find_lower_cell(ROW_CHANCE));
        if (rows_open({w - 1})) return keep_and_roll({odd});
        return -1;
    }
    if (-q <= deviation(1) && deviation(1) < 0) ENTER(down_cell(q - 1));
    ENTER(up_cell(q - 1));
    ENTER(scan_free(q - 1, [&](int dev) { return dev == -q; }));
    ENTER(scan_free(q - 1, [&](int dev) { return -q <= dev && dev < 0; }));
    ENTER(scan_free(q - 1, [](int dev) { return dev == 0; }));
    ENTER(first_of({up_cell(ROW_FOUR_KIND), down_cell(ROW_FOUR_KIND), up_cell(ROW_THREE_KIND),
                    down_cell(ROW_THREE_KIND), up_cell(ROW_TWO_PAIRS), down_cell(ROW_TWO_PAIRS)}));
    ENTER(scan_free(q - 1, [](int dev) { return dev < 0; }));
    ENTER(down_cell(q - 1));
    ENTER(random_tries(q - 1));
    ENTER(free_cell(q - 1));
    ENTER(first_of({free_cell(ROW_FOUR_KIND), free_cell(ROW_THREE_KIND), free_cell(ROW_TWO_PAIRS)}));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_LARGE_STRAIGHT, ROW_FULL_HOUSE, ROW_SMALL_STRAIGHT}));
    ENTER(first_of({free_cell(w - 1), up_cell(w - 1), down_cell(w - 1)}));
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 4, full house
int full_house() {
    const int t = d(2);
    const bool pair_high = d(1) == d(2);  // the pair is dice 3, 4; else dice 0, 1
    const int p = pair_high ? d(3) : d(1);
    const int sum = dice_sum();
    if (!third_roll()) {
        ENTER(early_cell(t - 1));
        ENTER(first_of({up_cell(ROW_FULL_HOUSE), early_cell(ROW_FULL_HOUSE), down_cell(ROW_FULL_HOUSE)}));
        if (rows_open({t - 1})) { keep_three_end(); return -1; }
        ENTER(free_cell(ROW_FULL_HOUSE));
        ENTER(early_cell(ROW_THREE_KIND));
        ENTER(early_cell(ROW_TWO_PAIRS));
        if (keep_for_sets(-1, 0) == -1) return -1;
        ENTER(down_cell(ROW_CHANCE));
        if (sum > 19) ENTER(first_of({up_cell(ROW_CHANCE), free_cell(ROW_CHANCE)}));
        if (pair_high) {
            if (place_upper_group(3, 4) == -1) return -1;
            if (keep_for_sets(3, 4) == -1) return -1;
        } else {
            if (place_upper_group(1, 0) == -1) return -1;
            if (keep_for_sets(0, 1) == -1) return -1;
        }
        return -1;
    }
    ENTER(first_of({down_cell(t - 1), up_cell(ROW_FULL_HOUSE), up_cell(t - 1), down_cell(ROW_FULL_HOUSE)}));
    ENTER(first_of({up_cell(ROW_THREE_KIND), up_cell(ROW_TWO_PAIRS)}));
    ENTER(scan_free(t - 1, [](int dev) { return dev == 0; }));
    ENTER(scan_free(t - 1, [](int dev) { return dev > 0; }));
    ENTER(random_tries(t - 1));
    ENTER(free_cell(t - 1));
    ENTER(free_cell(ROW_FULL_HOUSE));
    ENTER(first_of({down_cell(ROW_THREE_KIND), free_cell(ROW_THREE_KIND), down_cell(ROW_TWO_PAIRS)}));
    ENTER(scan_free(p - 1, [&](int dev) { return dev >= p; }));
    ENTER(scan_free(p - 1, [](int dev) { return dev > 0; }));
    ENTER(down_cell(ROW_CHANCE));
    if (sum > 17) ENTER(first_of({find_lower_cell(ROW_TWO_PAIRS), up_cell(ROW_CHANCE), free_cell(ROW_CHANCE)}));
    ENTER(scan_free(p - 1, [](int dev) { return dev == 0; }));
    ENTER(random_tries(p - 1));
    ENTER(free_cell(p - 1));
    ENTER(find_lower_cell(ROW_TWO_PAIRS));
    ENTER(first_of({up_cell(p - 1), down_cell(p - 1)}));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_TWO_PAIRS, ROW_LARGE_STRAIGHT,
                       ROW_SMALL_STRAIGHT}));
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 5, small straight
int small_straight() {
    const int v = run_variant();
    ENTER(first_of({up_cell(ROW_SMALL_STRAIGHT), down_cell(ROW_SMALL_STRAIGHT)}));
    if (!third_roll()) {
        if (down_cell(ROW_LARGE_STRAIGHT) != NO_CELL || up_cell(ROW_LARGE_STRAIGHT) != NO_CELL) {
            keep_run(v);
            return -1;
        }
        if (free_cell(ROW_LARGE_STRAIGHT) != NO_CELL) { keep_run(v); return -1; }
        ENTER(early_cell(ROW_SMALL_STRAIGHT));
        if (v == 0 && d(3) == d(4)) return keep_and_roll({3, 4});
        if (v == 1) return keep_and_roll({0, 1});
        if (v == 2) return keep_and_roll({1, 2});
        if (v == 3) return keep_and_roll({2, 3});
        if (v == 4 && d(0) == d(1)) return keep_and_roll({0, 1});
        return -1;
    }
    ENTER(first_of({up_cell(ROW_CHANCE), up_cell(ROW_PENTORO)}));
    ENTER(free_cell(ROW_SMALL_STRAIGHT));
    ENTER(up_cell(ROW_FOUR_KIND));
    int s = 0;
    if ((v == 0 && d(3) == d(4)) || v == 3) s = 3;
    else if (v == 1 || v == 2 || (v == 4 && d(0) == d(1))) s = 1;
    const int f = d(s);
    if (f <= deviation(2)) ENTER(up_cell(f - 1));
    if (f <= deviation(1)) ENTER(down_cell(f - 1));
    ENTER(scan_free(f - 1, [&](int dev) { return f <= dev; }));
    ENTER(scan_free(f - 1, [](int dev) { return dev > 0; }));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND}));
    ENTER(first_of({free_cell(f - 1), up_cell(f - 1), down_cell(f - 1)}));
    ENTER(first_lower({ROW_LARGE_STRAIGHT, ROW_FULL_HOUSE, ROW_TWO_PAIRS, ROW_THREE_KIND}));
    ENTER(enter_face_of_dice());
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 6, three of a kind
int three_of_a_kind() {
    const int t = d(2), v = triple_variant();
    const int sum = dice_sum();
    if (!third_roll()) {
        ENTER(early_cell(t - 1));
        if (down_cell(t - 1) != NO_CELL || up_cell(t - 1) != NO_CELL) { keep_three(v); return -1; }
        if (sum > 19) ENTER(early_cell(ROW_THREE_KIND));
        if (free_cell(t - 1) != NO_CELL) { keep_three(v); return -1; }
        if (rows_open({ROW_THREE_KIND, ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_PENTORO})) { keep_three(v); return -1; }
        ENTER(early_cell(ROW_THREE_KIND));
        int other = v == 0 ? 3 + cpu_random(2) : v == 1 ? 4 * cpu_random(2) : cpu_random(2);
        if (free_cell(d(other) - 1) != NO_CELL) return keep_and_roll({other});
        return find_lower_cell(ROW_CHANCE);
    }
    ENTER(first_of({down_cell(t - 1), up_cell(t - 1)}));
    if (sum > 17) ENTER(up_cell(ROW_THREE_KIND));
    if (sum > 19) ENTER(down_cell(ROW_THREE_KIND));
    ENTER(scan_free(t - 1, [](int dev) { return dev == 0; }));
    ENTER(scan_free(t - 1, [](int dev) { return dev > 0; }));
    ENTER(random_tries(t - 1));
    ENTER(free_cell(t - 1));
    ENTER(first_of({up_cell(ROW_THREE_KIND), down_cell(ROW_THREE_KIND), free_cell(ROW_THREE_KIND)}));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND, ROW_FULL_HOUSE, ROW_LARGE_STRAIGHT, ROW_TWO_PAIRS,
                       ROW_SMALL_STRAIGHT}));
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 7, late large-straight scratch
// Once more than 30 turns are done and the up column still waits for its
// large straight, that cell is given up so the column can move on.
bool late_scratch_due() { return cpu_cell_empty(13, 2) && cpu_up_row == 13 && cpu_entry_count > 30; }
int late_scratch() { return cell_index(13, 2); }

// ---------------------------------------------------------------- class 8, two pairs
int two_pairs() {
    const int v = pairs_variant();
    const int high_a = v == 0 ? 2 : 3, high_b = high_a + 1;  // the higher pair
    // The two groups in the order they are tried for the upper section.
    static constexpr int GROUPS[3][2][2] = {{{2, 3}, {0, 1}}, {{3, 4}, {0, 1}}, {{3, 4}, {2, 1}}};
    static constexpr int SAFE_DICE[3][2] = {{0, 2}, {0, 3}, {2, 3}};
    if (!third_roll()) {
        if (dice_sum() > 21) ENTER(early_cell(ROW_TWO_PAIRS));
        if (rows_open({ROW_TWO_PAIRS, ROW_FULL_HOUSE})) { keep_two_pairs(v); return -1; }
        ENTER(early_cell(ROW_TWO_PAIRS));
        for (const auto& g : GROUPS[v])
            if (place_upper_group(g[0], g[1]) == -1) return -1;
        if (rows_open({ROW_THREE_KIND, ROW_FOUR_KIND, ROW_PENTORO})) return keep_and_roll({high_a, high_b});
        // A die kept for the upper section ends the decision with -1; only
        // when none was kept does the rule go on to "Chance".
        if (keep_die_for_upper_kept()) return -1;
        return find_lower_cell(ROW_CHANCE);
    }
    ENTER(first_of({up_cell(ROW_CHANCE), up_cell(ROW_PENTORO), up_cell(ROW_FOUR_KIND), down_cell(ROW_FOUR_KIND)}));
    for (int p : SAFE_DICE[v]) ENTER(place_upper_group(p, PLACE_SAFE));
    ENTER(find_lower_cell(ROW_TWO_PAIRS));
    ENTER(up_cell(ROW_LARGE_STRAIGHT));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND}));
    for (int p : SAFE_DICE[v]) ENTER(place_upper_group(p, PLACE_ANY));
    ENTER(first_lower({ROW_FULL_HOUSE, ROW_LARGE_STRAIGHT, ROW_SMALL_STRAIGHT, ROW_THREE_KIND}));
    ENTER(enter_face_of_dice());
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 9, one pair
int one_pair() {
    int p = 0;
    while (d(p) != d(p + 1)) ++p;
    if (!third_roll()) {
        place_upper_group(p, p + 1);
        return -1;
    }
    ENTER(first_of({up_cell(ROW_CHANCE), up_cell(ROW_PENTORO), up_cell(ROW_FOUR_KIND), down_cell(ROW_FOUR_KIND)}));
    ENTER(place_upper_group(p, PLACE_SAFE));
    ENTER(first_lower({ROW_CHANCE, ROW_PENTORO, ROW_FOUR_KIND}));
    ENTER(place_upper_group(p, PLACE_ANY));
    ENTER(first_lower({ROW_FULL_HOUSE, ROW_LARGE_STRAIGHT, ROW_SMALL_STRAIGHT, ROW_TWO_PAIRS, ROW_THREE_KIND}));
    ENTER(enter_face_of_dice());
    return enter_lowest_upper();
}

// ---------------------------------------------------------------- class 10, no pattern
int no_pattern() {
    if (!third_roll()) return keep_die_for_upper();
    ENTER(enter_face_of_dice());
    return enter_lowest_upper();
}

// The rules of each dice pattern, in the order of the patterns.
int (*const CLASS_RULES[])() = {
    five_of_a_kind, large_straight, four_of_a_kind, full_house, small_straight,
    three_of_a_kind, two_pairs, one_pair, no_pattern,
};

}  // namespace

// Mode 2 plays the same rules with its own column kinds: column 3 is the
// second-roll column (early_cell), the free columns are 4 to 6.
int cpu_decide() {
    if (play_rules.column_mode == 0) return cpu_decide_single();
    const DicePattern pattern = dice_pattern();
    // Class 7 is tested after the patterns of classes 1 to 6 and before two
    // pairs: it looks at the sheet, not at the dice.
    if (pattern >= PAT_TWO_PAIRS && late_scratch_due()) return late_scratch();
    return CLASS_RULES[pattern]();
}
