// SPDX-License-Identifier: GPL-3.0-or-later
// Category scoring: the points five dice are worth in each of the fourteen
// categories, the upper bonus test and the deviation figures of the upper
// section.  Used by the player's entry and by the computer's turn and decisions.
#include <algorithm>

#include "game/game.h"

namespace {

// The tests below read five faces in ascending order: d[0] <= ... <= d[4].
using Sorted = const std::int32_t (&)[5];

int sum_of(Sorted d) { return d[0] + d[1] + d[2] + d[3] + d[4]; }

bool two_pairs(Sorted d) {
    return (d[0] == d[1] && d[2] == d[3]) || (d[0] == d[1] && d[3] == d[4]) ||
           (d[1] == d[2] && d[3] == d[4]);
}
bool three_of_a_kind(Sorted d) {
    return (d[0] == d[1] && d[1] == d[2]) || (d[1] == d[2] && d[2] == d[3]) ||
           (d[2] == d[3] && d[3] == d[4]);
}
bool four_of_a_kind(Sorted d) {
    return (d[0] == d[1] && d[1] == d[2] && d[2] == d[3]) ||
           (d[1] == d[2] && d[2] == d[3] && d[3] == d[4]);
}
bool full_house(Sorted d) {
    return (d[0] == d[1] && d[2] == d[3] && d[3] == d[4]) ||
           (d[0] == d[1] && d[1] == d[2] && d[3] == d[4]);
}
// Three of the four dice above `base` are base+1, base+2, base+3.
bool runs_from(int base, int a, int b, int c) { return a == base + 1 && b == base + 2 && c == base + 3; }
bool small_straight(Sorted d) {
    return runs_from(d[0], d[1], d[2], d[3]) || runs_from(d[0], d[2], d[3], d[4]) ||
           runs_from(d[0], d[1], d[3], d[4]) || runs_from(d[0], d[1], d[2], d[4]) ||
           runs_from(d[1], d[2], d[3], d[4]);
}
bool large_straight(Sorted d) {
    return d[1] == d[0] + 1 && d[2] == d[0] + 2 && d[3] == d[0] + 3 && d[4] == d[0] + 4;
}
bool five_of_a_kind(Sorted d) { return d[0] == d[4]; }
bool always(Sorted) { return true; }

constexpr int SCORE_SUM = -1;  // the category is worth the sum of the dice

struct LowerCategory {
    int row;
    bool (*fits)(Sorted);
    int points;  // fixed points, or SCORE_SUM
};

// Rows 8-15 except Pentoro, whose value depends on the settings and the roll.
constexpr LowerCategory LOWER_CATEGORIES[] = {
    {8, two_pairs, SCORE_SUM},      {9, three_of_a_kind, SCORE_SUM}, {10, four_of_a_kind, SCORE_SUM},
    {11, full_house, 25},           {12, small_straight, 30},        {13, large_straight, 40},
    {15, always, SCORE_SUM},
};

}  // namespace

int pentoro_score(int face, int rolls, bool pentoro_plus) {
    if (!pentoro_plus) return 50;
    return 50 + 5 * face + (rolls == 1 ? 30 : 0);
}

namespace {

int pentoro_points(Sorted d, int rolls) {
    if (!five_of_a_kind(d)) return 0;
    return pentoro_score(d[0], rolls, play_rules.pentoro_plus == 1);
}

}  // namespace

// The copy is sorted here as well, so dice shown in descending order (or any
// order) score like their ascending arrangement.  Faces outside 1-6 (never
// rolled, but a hostile saved game could hold them) score nothing.
int score_category(int row, const std::int32_t faces[5], int rolls) {
    std::int32_t d[5];
    std::copy(faces, faces + 5, d);
    std::sort(d, d + 5);
    if (d[0] < 1 || d[4] > 6) return 0;
    if (is_upper_row(row)) {
        const int face = row + 1;
        return face * static_cast<int>(std::count(d, d + 5, face));
    }
    if (row == ROW_PENTORO) return pentoro_points(d, rolls);
    for (const LowerCategory& c : LOWER_CATEGORIES)
        if (c.row == row) return c.fits(d) ? (c.points == SCORE_SUM ? sum_of(d) : c.points) : 0;
    return 0;
}

int upper_deviation(int row, int points) { return points - par(row); }

bool bonus_reached(int upper_sum) { return upper_sum >= play_rules.bonus_threshold; }

// Wide arithmetic: a saved game may carry any deviation at all.
int bonus_deviation(int upper_deviation_sum) {
    return static_cast<int>(static_cast<std::int64_t>(upper_deviation_sum) - play_rules.bonus_threshold + BONUS_BASE);
}
