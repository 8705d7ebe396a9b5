// SPDX-License-Identifier: GPL-3.0-or-later
// The multisets of up to five dice that the solver and the strong player
// reason over: 462 sets (kept dice), of which the last 252 are the full rolls.
// A set's expectation over the re-roll of its missing dice is built one die at
// a time, which is the same as rolling them all at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "ai/ai.h"

namespace {

int key_of(const int (&count)[7]) {
    int key = 0;
    for (int f = 6; f >= 1; --f) key = key * 6 + count[f];
    return key;
}

struct Sets {
    std::array<DiceSet, DICE_SETS> set{};
    std::array<int, 46656> index_of_key{};  // counts 0-5 per face, base 6
    // The sets one die away, packed for the loops below: add[i] for the
    // sets short of five dice, and sub[i] with a missing one (no die of that
    // face to take) pointing at the empty set instead, which every set's best
    // keep is at least worth.  Six of each, always: the loops then run
    // without a branch.
    std::array<std::array<std::uint16_t, 6>, FULL_ROLLS> add{};
    std::array<std::array<std::uint16_t, 6>, DICE_SETS> sub{};
};

void enumerate(Sets& s, int& n, int size, int face, int (&count)[7], int left) {
    if (face == 7) {
        if (left != 0) return;
        DiceSet& d = s.set[static_cast<std::size_t>(n)];
        d.size = size;
        int k = 0;
        for (int f = 1; f <= 6; ++f) {
            d.count[f] = count[f];
            for (int j = 0; j < count[f]; ++j) d.faces[k++] = f;
        }
        s.index_of_key[static_cast<std::size_t>(key_of(count))] = n++;
        return;
    }
    for (int c = left; c >= 0; --c) {
        count[face] = c;
        enumerate(s, n, size, face + 1, count, left - c);
    }
    count[face] = 0;
}

Sets build() {
    Sets s;
    s.index_of_key.fill(-1);
    int n = 0, count[7] = {};
    for (int size = 0; size <= 5; ++size) enumerate(s, n, size, 1, count, size);
    for (auto& d : s.set) {
        int c[7];
        std::copy(d.count, d.count + 7, c);
        for (int f = 1; f <= 6; ++f) {
            d.add[f] = d.sub[f] = -1;
            if (d.size < 5) {
                ++c[f];
                d.add[f] = s.index_of_key[static_cast<std::size_t>(key_of(c))];
                --c[f];
            }
            if (c[f] > 0) {
                --c[f];
                d.sub[f] = s.index_of_key[static_cast<std::size_t>(key_of(c))];
                ++c[f];
            }
        }
        // Chance of a roll of five dice showing exactly these faces: 5! / prod(c!) / 6^5.
        if (d.size == 5) {
            double ways = 120;
            for (int f = 1; f <= 6; ++f) ways /= std::tgamma(d.count[f] + 1);
            d.chance = ways / 7776.0;
        }
    }
    for (std::size_t i = 0; i < DICE_SETS; ++i)
        for (int f = 1; f <= 6; ++f) {
            const DiceSet& d = s.set[i];
            if (i < FULL_ROLLS) s.add[i][static_cast<std::size_t>(f - 1)] = static_cast<std::uint16_t>(d.add[f]);
            s.sub[i][static_cast<std::size_t>(f - 1)] = static_cast<std::uint16_t>(std::max(d.sub[f], 0));
        }
    return s;
}

const Sets& sets() {
    static const Sets s = build();  // thread-safe on first use
    return s;
}

}  // namespace

const DiceSet* dice_sets() { return sets().set.data(); }

int dice_set_of(const std::int32_t* faces, int n) {
    int count[7] = {};
    for (int i = 0; i < n; ++i) {
        if (faces[i] < 1 || faces[i] > 6) return -1;
        ++count[faces[i]];
    }
    return sets().index_of_key[static_cast<std::size_t>(key_of(count))];
}

namespace {

// The loops for L tables side by side, written so that a set's L values
// stay in vector registers: each neighbour's row is read through one
// pointer, in pairs of lanes.  Inlined into the calls below, the best keeps'
// loop was no longer vectorised, hence noinline.

template <int L>
[[gnu::noinline]] void keep_values_of(const double* roll_value, double* keep) {
    using G = LaneGroup<L>;
    constexpr int GROUPS = LANE_GROUPS<L>;
    const auto& add = sets().add;
    if (roll_value != keep + FULL_ROLLS * L) std::copy(roll_value, roll_value + ROLLS * L, keep + FULL_ROLLS * L);
    for (std::size_t i = FULL_ROLLS; i-- > 0;) {
        G sum[GROUPS] = {};
        for (const std::size_t n : add[i]) {
            const G* x = lane_groups<L>(keep + n * L);
            for (int j = 0; j < GROUPS; ++j) sum[j] += x[j];
        }
        G* out = lane_groups<L>(keep + i * L);
        for (int j = 0; j < GROUPS; ++j) out[j] = sum[j] / 6.0;
    }
}

template <int L>
[[gnu::noinline]] void best_keeps_of(const double* keep, double* best) {
    using G = LaneGroup<L>;
    constexpr int GROUPS = LANE_GROUPS<L>;
    const auto& sub = sets().sub;
    std::copy(keep, keep + L, best);
    for (std::size_t i = 1; i < DICE_SETS; ++i) {
        G b[GROUPS];
        const G* own = lane_groups<L>(keep + i * L);
        for (int j = 0; j < GROUPS; ++j) b[j] = own[j];
        for (const std::size_t n : sub[i]) {
            const G* x = lane_groups<L>(best + n * L);
            for (int j = 0; j < GROUPS; ++j) b[j] = lane_max(b[j], x[j]);
        }
        G* out = lane_groups<L>(best + i * L);
        for (int j = 0; j < GROUPS; ++j) out[j] = b[j];
    }
}

}  // namespace

void keep_values(const double* roll_value, double* keep, int lanes) {
    if (lanes == LANES) keep_values_of<LANES>(roll_value, keep);
    else keep_values_of<1>(roll_value, keep);
}

void best_keeps(const double* keep, double* best, int lanes) {
    if (lanes == LANES) best_keeps_of<LANES>(keep, best);
    else best_keeps_of<1>(keep, best);
}
