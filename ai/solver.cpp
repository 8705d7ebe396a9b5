// SPDX-License-Identifier: GPL-3.0-or-later
// The column values: by dynamic programming over a column's states, from the
// full column back to the empty one, the expected points still to come when
// the column is played on its own, each turn optimally (the dice to keep
// after each roll and the category to enter).  Kinds differ in the rolls a
// turn may use and in which categories may take the entry.
//
// Made fast three ways.  The upper sums from which the bonus can no longer
// be reached all have the same value, so they are solved once, as one
// "lost" sum.  The sums of one mask are solved together, as the lanes of
// each array, so that the inner loops run over plain float rows and the
// compiler turns them into vector code.  A state depends only on states
// with more categories filled, so the masks of one count of filled
// categories are shared out among threads.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

// Lanes: the upper sums of one mask solved together, padded to whole vectors.
constexpr int LANES = 72;  // 65 sums and the lost one, rounded up to 8
constexpr int VECTOR = 8;

// The fill orders of the down and the up column, as category bits.
// The bit a pointer column takes next in state mask along its fill order,
// or -1 when mask is not a state of that order.
int next_in_order(FillOrder order, int mask) {
    int prefix = 0;
    for (int i = 0; i < COLUMN_CELLS; ++i) {
        const int b = category_bit(order_row(order, i));
        if (mask == prefix) return b;
        prefix |= 1 << b;
    }
    return -1;
}

// Which capped upper sums each set of filled upper categories can have.
std::vector<std::array<bool, TABLE_SUMS>> reachable_sums(int threshold) {
    std::vector<std::array<bool, TABLE_SUMS>> reach(64);
    for (auto& r : reach) r.fill(false);
    reach[0][0] = true;
    for (int m = 0; m < 64; ++m)
        for (int b = 0; b < 6; ++b) {
            if (m & (1 << b)) continue;
            for (int u = 0; u <= threshold; ++u) {
                if (!reach[static_cast<std::size_t>(m)][static_cast<std::size_t>(u)]) continue;
                for (int k = 0; k <= 5; ++k)
                    reach[static_cast<std::size_t>(m | 1 << b)][static_cast<std::size_t>(std::min(threshold, u + (b + 1) * k))] = true;
            }
        }
    return reach;
}

// The lanes of the masks with one set of filled upper categories: the upper
// sum each lane stands for, and the lane of every reachable sum (-1: none).
struct LaneSet {
    int used = 0;                  // lanes with a class of sums
    int count = 0;                 // lanes computed, padded to whole vectors
    int sum[LANES] = {};           // the sum a lane computes with
    int lane_of[TABLE_SUMS] = {};  // lane holding each reachable sum's value
};

std::array<LaneSet, 64> lane_sets(int threshold) {
    const auto reach = reachable_sums(threshold);
    std::array<LaneSet, 64> sets{};
    for (int m = 0; m < 64; ++m) {
        LaneSet& s = sets[static_cast<std::size_t>(m)];
        int still = 0;  // the most the open upper categories can add
        for (int b = 0; b < 6; ++b)
            if (!(m & 1 << b)) still += 5 * (b + 1);
        int lost = -1, n = 0;
        for (int u = 0; u <= threshold; ++u) {
            s.lane_of[u] = -1;
            if (!reach[static_cast<std::size_t>(m)][static_cast<std::size_t>(u)]) continue;
            // Below this the bonus is out of reach whatever comes: all such
            // sums are worth the same, and any one of them stands for all.
            if (u < threshold && u + still < threshold) {
                if (lost < 0) {
                    lost = n;
                    s.sum[n++] = u;
                }
                s.lane_of[u] = lost;
                continue;
            }
            s.lane_of[u] = n;
            s.sum[n++] = u;
        }
        s.used = n;
        // Padding lanes repeat the last sum: harmless work, never stored.
        s.count = std::max(VECTOR, (n + VECTOR - 1) / VECTOR * VECTOR);
        for (int l = n; l < s.count; ++l) s.sum[l] = n > 0 ? s.sum[n - 1] : 0;
        if (n == 0) s.count = 0;
    }
    return sets;
}

// What every thread reads: the rules, the points of each category for each
// roll and the dice sets' structure, as floats and small integers.
struct Shared {
    ColumnKind kind;
    int threshold;
    int first, rolls;  // the rolls after which a turn of this kind may enter: first to rolls
    float* value;
    const std::atomic<bool>* stop;
    std::array<LaneSet, 64> lanes;
    float points[14][ROLLS];      // at a later roll
    float pentoro_first[ROLLS];   // the Pentoro at the first roll
    float chance[ROLLS];
    std::uint8_t count[ROLLS][7];  // dice showing each face, by full roll
    std::int16_t add[FULL_ROLLS][6];  // a kept set with one die more
    std::int16_t sub[DICE_SETS][6];   // with one die less, -1 for none
    std::uint8_t subs[DICE_SETS];
    int pentoro_bit;
    int quintuple[6];  // the full rolls of five of a kind
};

// One thread's rows: [dice set][lane], and the turn's entry values by roll.
struct Rows {
    alignas(64) float keep[DICE_SETS][LANES];
    alignas(64) float best[DICE_SETS][LANES];
    alignas(64) float late[ROLLS][LANES];   // best entry at a later roll
    alignas(64) float first[6][LANES];      // five of a kind at the first roll
    alignas(64) float gain[6][LANES];
    alignas(64) float rest[LANES];
    alignas(64) float result[LANES];
};

// clang refuses clones together with the sanitizer exemption below, so its
// builds (the fuzzers) take the plain loop.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define MORVADEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MORVADEL_VECTOR_CLONES
#endif
// The sanitizers would make the tables' inner loops some six times slower;
// every index in there comes from prepare() and lane_sets(), which they do
// check, and the tables the loops make are checked value by value in the
// tests of the plain build.
#if defined(__GNUC__)
#define MORVADEL_UNCHECKED_LOOPS __attribute__((no_sanitize("address", "undefined")))
#else
#define MORVADEL_UNCHECKED_LOOPS
#endif

// std::max, but inlined whatever the build: in a build without optimisation
// the library's copy is a call, which the loops below must not pay for.
[[gnu::always_inline]] inline float larger(float a, float b) { return a < b ? b : a; }

// The turn from every lane of one mask, with the entry limited to `allowed`
// bits; leaves the values in r.result.
MORVADEL_VECTOR_CLONES MORVADEL_UNCHECKED_LOOPS
void solve_mask(const Shared& sh, Rows& r, int mask, int allowed) {
    const LaneSet& ls = sh.lanes[static_cast<std::size_t>(mask & 63)];
    const int n = ls.count, t = sh.threshold;
    const float* value = sh.value;
    for (int i = 0; i < ROLLS; ++i)
        for (int l = 0; l < n; ++l) r.late[i][l] = -1e30f;
    bool pentoro_open = false;
    for (int b = 0; b < 14; ++b) {
        if (!(allowed & 1 << b)) continue;
        const int next = mask | 1 << b;
        if (b < 6) {
            const int face = b + 1;
            for (int k = 0; k <= 5; ++k) {
                const int pts = face * k;
                for (int l = 0; l < n; ++l) {
                    const int u = ls.sum[l];
                    const int bonus = u < t && u + pts >= t ? BONUS_POINTS : 0;
                    r.gain[k][l] = static_cast<float>(pts + bonus) + value[table_slot(next, u + pts < t ? u + pts : t, t)];
                }
            }
            for (int i = 0; i < ROLLS; ++i) {
                const float* g = r.gain[sh.count[i][face]];
                float* row = r.late[i];
                for (int l = 0; l < n; ++l) row[l] = larger(row[l], g[l]);
            }
            continue;
        }
        for (int l = 0; l < n; ++l) r.rest[l] = value[table_slot(next, ls.sum[l], t)];
        const float* p = sh.points[b];
        for (int i = 0; i < ROLLS; ++i) {
            float* row = r.late[i];
            const float pi = p[i];
            for (int l = 0; l < n; ++l) row[l] = larger(row[l], pi + r.rest[l]);
        }
        if (b == sh.pentoro_bit) pentoro_open = true;
    }
    // The first roll differs only where five of a kind may score the
    // Pentoro's first-roll extra.
    for (int q = 0; q < 6; ++q) {
        const int i = sh.quintuple[q];
        for (int l = 0; l < n; ++l) r.first[q][l] = r.late[i][l];
        if (!pentoro_open) continue;
        const float pf = sh.pentoro_first[i];
        for (int l = 0; l < n; ++l)
            r.first[q][l] = larger(r.first[q][l], pf + value[table_slot(mask | 1 << sh.pentoro_bit, ls.sum[l], t)]);
    }

    // w[] lives in the full-roll rows of keep: the value of each roll.
    float (*w)[LANES] = r.keep + FULL_ROLLS;
    for (int i = 0; i < ROLLS; ++i)
        for (int l = 0; l < n; ++l) w[i][l] = r.late[i][l];
    if (sh.rolls == 1)
        for (int q = 0; q < 6; ++q)
            for (int l = 0; l < n; ++l) w[sh.quintuple[q]][l] = r.first[q][l];
    for (int level = sh.rolls - 1; level >= 1; --level) {
        // The kept sets' expectations, one die at a time...
        for (int s = FULL_ROLLS - 1; s >= 0; --s) {
            const std::int16_t* a = sh.add[s];
            const float *a0 = r.keep[a[0]], *a1 = r.keep[a[1]], *a2 = r.keep[a[2]], *a3 = r.keep[a[3]],
                        *a4 = r.keep[a[4]], *a5 = r.keep[a[5]];
            float* out = r.keep[s];
            for (int l = 0; l < n; ++l) out[l] = (a0[l] + a1[l] + a2[l] + a3[l] + a4[l] + a5[l]) * (1.0f / 6.0f);
        }
        // ...the best keep within each set...
        for (int s = 0; s < DICE_SETS; ++s) {
            float* out = r.best[s];
            const float* k = r.keep[s];
            for (int l = 0; l < n; ++l) out[l] = k[l];
            for (int j = 0; j < sh.subs[s]; ++j) {
                const float* b = r.best[sh.sub[s][j]];
                for (int l = 0; l < n; ++l) out[l] = larger(out[l], b[l]);
            }
        }
        // ...and each roll worth its best entry or its best keep (only the
        // keep before the kind's first roll).
        for (int i = 0; i < ROLLS; ++i) {
            const float* b = r.best[FULL_ROLLS + i];
            if (level < sh.first) {
                for (int l = 0; l < n; ++l) w[i][l] = b[l];
                continue;
            }
            for (int l = 0; l < n; ++l) w[i][l] = larger(r.late[i][l], b[l]);
        }
        if (level == 1 && sh.first == 1)
            for (int q = 0; q < 6; ++q) {
                const int i = sh.quintuple[q];
                const float* b = r.best[FULL_ROLLS + i];
                for (int l = 0; l < n; ++l) w[i][l] = larger(r.first[q][l], b[l]);
            }
    }
    // The turn's value: the expectation over the first roll.
    for (int l = 0; l < n; ++l) r.result[l] = 0;
    for (int i = 0; i < ROLLS; ++i) {
        const float c = sh.chance[i];
        for (int l = 0; l < n; ++l) r.result[l] += c * w[i][l];
    }
}

void store_mask(const Shared& sh, const Rows& r, int mask) {
    const LaneSet& ls = sh.lanes[static_cast<std::size_t>(mask & 63)];
    for (int u = 0; u <= sh.threshold; ++u)
        if (ls.lane_of[u] >= 0) sh.value[table_slot(mask, u, sh.threshold)] = r.result[ls.lane_of[u]];
}

// The categories a state may take, or 0 when it is no state of its kind.
int allowed_bits(ColumnKind kind, int mask) {
    if (const FillOrder order = KIND_RULES[kind].order; order != FILL_FREE) {
        const int b = next_in_order(order, mask);
        return b < 0 ? 0 : 1 << b;
    }
    return mask == FULL_MASK ? 0 : FULL_MASK & ~mask;
}

// To TABLE_MANTISSA_BITS bits, to the nearest (values are never negative).
float rounded(float v) {
    constexpr int drop = 23 - TABLE_MANTISSA_BITS;
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    bits = (bits + (1u << (drop - 1))) >> drop << drop;
    std::memcpy(&v, &bits, 4);
    return v;
}

void prepare(Shared& sh, bool pentoro_plus) {
    const DiceSet* s = dice_sets();
    sh.lanes = lane_sets(sh.threshold);
    for (int b = 0; b < 14; ++b)
        for (int i = 0; i < ROLLS; ++i) sh.points[b][i] = static_cast<float>(set_points(b, i, 2, pentoro_plus));
    sh.pentoro_bit = category_bit(ROW_PENTORO);
    int q = 0;
    for (int i = 0; i < ROLLS; ++i) {
        const DiceSet& d = s[FULL_ROLLS + i];
        sh.pentoro_first[i] = static_cast<float>(set_points(sh.pentoro_bit, i, 1, pentoro_plus));
        sh.chance[i] = static_cast<float>(d.chance);
        for (int f = 0; f <= 6; ++f) sh.count[i][f] = static_cast<std::uint8_t>(f == 0 ? 0 : d.count[f]);
        if (d.count[d.faces[0]] == 5) sh.quintuple[q++] = i;
    }
    for (int i = 0; i < DICE_SETS; ++i) {
        sh.subs[i] = 0;
        for (int f = 1; f <= 6; ++f) {
            if (i < FULL_ROLLS) sh.add[i][f - 1] = static_cast<std::int16_t>(s[i].add[f]);
            if (s[i].sub[f] >= 0) sh.sub[i][sh.subs[i]++] = static_cast<std::int16_t>(s[i].sub[f]);
        }
    }
}

}  // namespace

int set_points(int b, int roll, int roll_number, bool pentoro_plus) {
    const DiceSet& d = dice_sets()[FULL_ROLLS + roll];
    const int row = category_row(b);
    // The Pentoro extra is a rule setting; score it from the arguments so that
    // tables for other settings can be computed while the game runs.
    if (row == ROW_PENTORO) return d.count[d.faces[0]] == 5 ? pentoro_score(d.faces[0], roll_number, pentoro_plus) : 0;
    std::int32_t faces[5];
    std::copy(d.faces, d.faces + 5, faces);
    return score_category(row, faces, roll_number);
}

void solve_column(ColumnKind kind, int threshold, bool pentoro_plus, float* value, const std::atomic<bool>* stop,
                  int threads) {
    auto sh = std::make_unique<Shared>();
    sh->kind = kind;
    sh->threshold = std::clamp(threshold, 0, TABLE_SUMS - 1);
    sh->first = KIND_RULES[kind].first_roll;
    sh->rolls = KIND_RULES[kind].last_roll;
    sh->value = value;
    sh->stop = stop;
    prepare(*sh, pentoro_plus);
    std::fill(value, value + TABLE_SIZE, 0.0f);

    // The masks by count of filled categories, fullest first.
    std::array<std::vector<int>, 15> level;
    for (int mask = FULL_MASK - 1; mask >= 0; --mask)
        if (allowed_bits(kind, mask)) level[static_cast<std::size_t>(std::popcount(static_cast<unsigned>(mask)))].push_back(mask);
    threads = std::max(1, threads);
    std::vector<std::unique_ptr<Rows>> rows(static_cast<std::size_t>(threads));
    for (auto& r : rows) r = std::make_unique<Rows>();
    for (int p = 13; p >= 0; --p) {
        const std::vector<int>& masks = level[static_cast<std::size_t>(p)];
        if (masks.empty()) continue;
        std::atomic<std::size_t> next{0};
        const auto work = [&](int t) {
            Rows& r = *rows[static_cast<std::size_t>(t)];
            for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < masks.size();) {
                if (stop && stop->load(std::memory_order_relaxed)) return;
                solve_mask(*sh, r, masks[i], allowed_bits(kind, masks[i]));
                store_mask(*sh, r, masks[i]);
            }
        };
        // A thread for a handful of masks costs more than it saves.
        const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), masks.size() / 4 + 1));
        if (n <= 1) work(0);
        else pf::parallel_run(n, work);
        if (stop && stop->load(std::memory_order_relaxed)) return;
    }
    // The values as the cache keeps them, so that a table read back is the
    // very table computed.
    for (int i = 0; i < TABLE_SIZE; ++i) value[i] = rounded(value[i]);
}

namespace {

TableLayout build_layout(ColumnKind kind, int threshold) {
    const auto lanes = lane_sets(threshold);
    TableLayout t;
    // The sizes first, so that each vector is allocated once.
    std::size_t masks = 0, values = 0, copies = 0;
    for (int mask = 0; mask < FULL_MASK; ++mask) {
        const LaneSet& ls = lanes[static_cast<std::size_t>(mask & 63)];
        if (!allowed_bits(kind, mask) || ls.used == 0) continue;
        ++masks;
        values += static_cast<std::size_t>(ls.used);
        for (int u = 0; u <= threshold; ++u)
            if (ls.lane_of[u] >= 0 && ls.sum[ls.lane_of[u]] != u) ++copies;
    }
    t.start.reserve(masks + 1);
    t.slot.reserve(values);
    t.copy_slot.reserve(copies);
    t.copy_of.reserve(copies);
    for (int mask = 0; mask < FULL_MASK; ++mask) {
        const LaneSet& ls = lanes[static_cast<std::size_t>(mask & 63)];
        if (!allowed_bits(kind, mask) || ls.used == 0) continue;
        const auto first = static_cast<std::int32_t>(t.slot.size());
        t.start.push_back(first);
        // In lane order: the lost sums' value, then the others by sum.
        for (int l = 0; l < ls.used; ++l) t.slot.push_back(table_slot(mask, ls.sum[l], threshold));
        for (int u = 0; u <= threshold; ++u) {
            const int l = ls.lane_of[u];
            if (l >= 0 && ls.sum[l] != u) {
                t.copy_slot.push_back(table_slot(mask, u, threshold));
                t.copy_of.push_back(first + l);
            }
        }
    }
    t.start.push_back(static_cast<std::int32_t>(t.slot.size()));
    return t;
}

}  // namespace

// Every load and write of a table walks its layout, several at each start of
// the program and again whenever the rules change, so each one is built
// once and kept: at most one per kind and capped threshold.  Tables are
// loaded on the worker thread too, hence the lock; a layout, once built, is
// never changed or freed.
const TableLayout& table_layout(ColumnKind kind, int threshold) {
    threshold = std::clamp(threshold, 0, TABLE_SUMS - 1);
    static std::mutex lock;
    static std::array<std::array<std::unique_ptr<const TableLayout>, TABLE_SUMS>, COLUMN_KINDS> built;
    const std::lock_guard<std::mutex> hold(lock);
    auto& layout = built[static_cast<std::size_t>(kind)][static_cast<std::size_t>(threshold)];
    if (!layout) layout = std::make_unique<const TableLayout>(build_layout(kind, threshold));
    return *layout;
}
