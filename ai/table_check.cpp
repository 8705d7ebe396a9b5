// SPDX-License-Identifier: GPL-3.0-or-later
// A column table read from its cache file is held against its own definition
// before the strong player trusts it: for a sample of states, the value of
// the turn played from there (the entries' points plus the table's values of
// the states they lead to, the best keeps between the rolls) is worked out
// afresh, plainly, one state at a time, and must be the value the table
// holds.  A table that is whole and carries the right key and checksum, but
// not the values of its column, fails here and is computed anew.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ai/ai.h"
#include "game/game.h"

namespace {

constexpr double NOTHING = -std::numeric_limits<double>::infinity();
// Values are kept as floats, rounded further in the cache: agreement is
// judged to a hundredth of a point and a millionth of the value.
constexpr double ABSOLUTE_TOLERANCE = 0.01, RELATIVE_TOLERANCE = 1e-6;

// A fixed sequence of numbers for the sample: the check looks at the same
// states each time, and the game's own random numbers are left alone.
struct Sample {
    std::uint64_t s;
    int below(int n) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<int>(s % static_cast<std::uint64_t>(n));
    }
};

// The categories a turn from `mask` may enter: the next one of the fill
// order in the down and up columns, any open one elsewhere.
int allowed_bits(ColumnKind kind, int mask) {
    const int open = FULL_MASK & ~mask;
    const FillOrder order = KIND_RULES[kind].order;
    if (order == FILL_DOWN) return open & -open;  // the lowest open bit
    if (order == FILL_UP) {
        for (int b = 13; b >= 0; --b)
            if (open & (1 << b)) return 1 << b;
    }
    return open;
}

// A state the kind's column can be in: a mask of its fill order (or any
// mask) and an upper sum that the filled upper categories can give.
void pick_state(ColumnKind kind, Sample& r, int& mask, int& sum, int threshold) {
    const int filled = r.below(14);  // 0 to 13 categories: a turn is still to come
    const FillOrder order = KIND_RULES[kind].order;
    if (order == FILL_DOWN) mask = (1 << filled) - 1;
    else if (order == FILL_UP) mask = FULL_MASK & ~((1 << (14 - filled)) - 1);
    else do mask = r.below(FULL_MASK); while (mask == FULL_MASK);
    sum = 0;
    for (int b = 0; b < 6; ++b)
        if (mask & (1 << b)) sum += (b + 1) * r.below(6);
    sum = std::min(sum, threshold);
}

// The points of the lower categories for every full roll, scored at the
// first roll [1] and at a later one [2]: the same for every state checked.
struct LowerPoints {
    int at[3][14][ROLLS];
};

void lower_points(bool plus, LowerPoints& p) {
    for (int scored_at = 1; scored_at <= 2; ++scored_at)
        for (int b = 6; b < 14; ++b)
            for (int i = 0; i < ROLLS; ++i) p.at[scored_at][b][i] = set_points(b, i, scored_at, plus);
}

// Best value by full roll of entering into one of `allowed`, at the first
// roll (`first`) and at a later one (`later`).  Only Pentoro scores otherwise
// at the first roll, so each entry's value is looked up once for both.
void entry_values(const float* value, int threshold, const LowerPoints& lower, int mask, int sum, int allowed,
                  double* first, double* later) {
    const DiceSet* sets = dice_sets();
    std::fill(first, first + ROLLS, NOTHING);
    std::fill(later, later + ROLLS, NOTHING);
    for (int b = 0; b < 14; ++b) {
        if (!(allowed & (1 << b))) continue;
        const int next = mask | 1 << b;
        if (b < 6) {
            for (int i = 0; i < ROLLS; ++i) {
                const int points = (b + 1) * sets[FULL_ROLLS + i].count[b + 1];
                const int bonus = sum < threshold && sum + points >= threshold ? BONUS_POINTS : 0;
                const double v = points + bonus + value[table_slot(next, std::min(threshold, sum + points), threshold)];
                first[i] = std::max(first[i], v);
                later[i] = std::max(later[i], v);
            }
            continue;
        }
        const float after = value[table_slot(next, sum, threshold)];
        const int* points_first = lower.at[category_row(b) == ROW_PENTORO ? 1 : 2][b];
        const int* points_later = lower.at[2][b];
        for (int i = 0; i < ROLLS; ++i) {
            // Summed in float, as the upper entries are.
            first[i] = std::max(first[i], static_cast<double>(points_first[i] + after));
            later[i] = std::max(later[i], static_cast<double>(points_later[i] + after));
        }
    }
}

// The expected points from state (mask, sum) on, by the table's values of
// the states after this turn.
double turn_value(ColumnKind kind, int threshold, const LowerPoints& lower, const float* value, int mask, int sum) {
    const int allowed = allowed_bits(kind, mask);
    const int first_roll = KIND_RULES[kind].first_roll, rolls = KIND_RULES[kind].last_roll;
    double first[ROLLS], later[ROLLS], w[ROLLS], keep[DICE_SETS], best[DICE_SETS];
    entry_values(value, threshold, lower, mask, sum, allowed, first, later);
    std::copy(rolls == 1 ? first : later, (rolls == 1 ? first : later) + ROLLS, w);
    for (int roll = rolls - 1; roll >= 1; --roll) {
        keep_values(w, keep);
        best_keeps(keep, best);
        const double* enter = roll == 1 ? first : later;
        for (int i = 0; i < ROLLS; ++i) w[i] = roll < first_roll ? best[FULL_ROLLS + i] : std::max(enter[i], best[FULL_ROLLS + i]);
    }
    keep_values(w, keep);
    return keep[0];
}

}  // namespace

bool table_holds(ColumnKind kind, int threshold, bool pentoro_plus, const float* value, int samples) {
    threshold = std::clamp(threshold, 0, TABLE_SUMS - 1);
    // A full column has nothing more to come.
    if (value[table_slot(FULL_MASK, threshold, threshold)] != 0.0f) return false;
    Sample r{0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(kind) << 32 | static_cast<std::uint64_t>(threshold))};
    static thread_local LowerPoints lower;
    lower_points(pentoro_plus, lower);
    for (int n = 0; n < samples; ++n) {
        int mask = 0, sum = 0;
        // The empty column first: the value every game starts from.
        if (n > 0) pick_state(kind, r, mask, sum, threshold);
        const double held = value[table_slot(mask, sum, threshold)];
        const double afresh = turn_value(kind, threshold, lower, value, mask, sum);
        if (!(std::fabs(held - afresh) <= ABSOLUTE_TOLERANCE + RELATIVE_TOLERANCE * std::fabs(afresh))) return false;
    }
    return true;
}
