// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's decision: one turn's expectation computed afresh after
// each roll from the column values.  Each allowed cell offers points plus the
// change of its column's value; the turn's later rolls are folded in over all
// 252 rolls, and the roll's own choice is the best entry or the best keep.
// In seven-column play the entries of the roll also look one turn ahead.
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "ai/ai.h"
#include "game/game.h"

namespace {

// A turn that ends with no cell loses one for the rest of the game.
constexpr double NO_ENTRY = -1000.0;

// Points of every category for every full roll, at a later roll, and the
// Pentoro at the first roll, for one setting of the extra.
struct Points {
    int plus = -1;
    double late[14][ROLLS];
    double pentoro_first[ROLLS];
};
const Points& points_for(bool plus) {
    static Points p[2];
    Points& q = p[plus ? 1 : 0];
    if (q.plus < 0) {
        for (int b = 0; b < 14; ++b)
            for (int i = 0; i < ROLLS; ++i) q.late[b][i] = set_points(b, i, 2, plus);
        for (int i = 0; i < ROLLS; ++i) q.pentoro_first[i] = set_points(category_bit(ROW_PENTORO), i, 1, plus);
        q.plus = plus ? 1 : 0;
    }
    return q;
}

ColumnKind kind_of(int mode, int c) { return column_kind(mode, c); }
bool takes(ColumnKind kind, int roll) { return takes_roll(KIND_RULES[kind], roll); }

// Whether row r of column c may take an entry in this turn at all (the rolls
// of its kind aside, so asked as of its first roll): the column rules of
// either side.
bool open_in_turn(const SideView& s, int r, int c) {
    const int k = cell_index(r, c);
    const RuleState first{s.mode, kind_rule(s.mode, c).first_roll, s.down_row, s.up_row, s.current_column};
    return s.sheet[k] == EMPTY_CELL && column_rule(k, first) == RULE_OPEN;
}

// What entering one category is worth by the count of its face (upper rows)
// or on top of its points (lower rows); NO_ENTRY when no cell offers it.
struct Offer {
    double by_count[6];
    double extra;
    bool any;
};

struct Turn {
    Offer offer[4][14];  // by roll 1-3: the best over the cells open at that roll
    const Points* pts;
    bool earlier_holds_last = true;  // every column the third roll may fill, the earlier ones may too
};

int upper_sum_of(const SideView& s, int c, int threshold) { return std::clamp(static_cast<int>(s.totals[c][UPPER_SUM]), 0, threshold); }

// The bonus threshold as the tables store it (their upper sums stop there).
int table_threshold() { return std::clamp(static_cast<int>(play_rules.bonus_threshold), 0, TABLE_SUMS - 1); }

int column_mask(const SideView& s, int c) {
    int mask = 0;
    for (int b = 0; b < 14; ++b)
        if (s.sheet[cell_index(category_row(b), c)] != EMPTY_CELL) mask |= 1 << b;
    return mask;
}

// How much of a column's value change an entry counts, by kind, in seven-
// column play (the kind's future_weight).  A column's value assumes it has
// every later turn to itself; with seven columns each turn picks the column
// its dice suit, so counting the change of the first-roll and free columns
// whole makes the player hoard them.  Single-column play counts it whole:
// that is optimal play.
double weight_of(int mode, ColumnKind kind) { return mode == 0 ? 1.0 : KIND_RULES[kind].future_weight; }

struct ColumnState {
    const float* value;  // the column's table
    int mask, upper_sum, threshold;
    double weight;
};

// Entering `points` into category bit b of a column: the points, the bonus
// they complete, and the weighted change of the column's value.
double entry_gain(const ColumnState& col, int b, int points) {
    const int u = col.upper_sum, t = col.threshold;
    const int bonus = b < 6 && u < t && u + points >= t ? BONUS_POINTS : 0;
    const int next_u = b < 6 ? std::min(t, u + points) : u;
    const double change = col.value[table_slot(col.mask | 1 << b, next_u, t)] - col.value[table_slot(col.mask, u, t)];
    return (b < 6 ? points : 0) + bonus + col.weight * change;
}

double lookahead_term(const SideView& s, int k, int points);

void clear_offers(Turn& t, int mode) {
    for (auto& by_roll : t.offer)
        for (Offer& o : by_roll) o.any = false;
    t.earlier_holds_last = true;
    for (int c = 0; c < SHEET_COLS; ++c) {
        const ColumnKind kind = kind_of(mode, c);
        if (takes(kind, 3) && !(takes(kind, 1) && takes(kind, 2))) t.earlier_holds_last = false;
    }
}

// Offer o of category b taken into best where it is better.  Upper offers of
// different columns differ by count: the best per count.
void take_better(Offer& best, const Offer& o, int b) {
    if (!best.any) {
        best = o;
    } else if (b < 6) {
        for (int k = 0; k <= 5; ++k) best.by_count[k] = std::max(best.by_count[k], o.by_count[k]);
    } else {
        best.extra = std::max(best.extra, o.extra);
    }
}

// Offers of `from` taken into `to`, the better per category and count.
void merge_offers(Turn& to, const Turn& from) {
    for (int roll = 1; roll <= 3; ++roll)
        for (int b = 0; b < 14; ++b)
            if (from.offer[roll][b].any) take_better(to.offer[roll][b], from.offer[roll][b], b);
}

// Adds the offers of column c's open cells; false when its table is missing.
bool add_column(const SideView& s, int c, Turn& t) {
    const int threshold = table_threshold();
    const ColumnKind kind = kind_of(s.mode, c);
    bool wanted = false;
    for (int b = 0; b < 14 && !wanted; ++b) wanted = open_in_turn(s, category_row(b), c);
    if (!wanted) return true;
    const float* v = strong_table(kind);
    if (!v) return false;
    const ColumnState col{v, column_mask(s, c), upper_sum_of(s, c, threshold), threshold, weight_of(s.mode, kind)};
    for (int b = 0; b < 14; ++b) {
        const int r = category_row(b);
        if (!open_in_turn(s, r, c)) continue;
        Offer o{};
        o.any = true;
        const int cell = cell_index(r, c);
        if (b < 6)
            for (int k = 0; k <= 5; ++k)
                o.by_count[k] = entry_gain(col, b, (b + 1) * k) + lookahead_term(s, cell, (b + 1) * k);
        else
            o.extra = entry_gain(col, b, 0) + lookahead_term(s, cell, 0);
        for (int roll = KIND_RULES[kind].first_roll; roll <= KIND_RULES[kind].last_roll; ++roll)
            take_better(t.offer[roll][b], o, b);
    }
    return true;
}

// Fills the offers of every open cell; false when a table is missing.
bool build_offers(const SideView& s, Turn& t) {
    clear_offers(t, s.mode);
    for (int c = 0; c < SHEET_COLS; ++c)
        if (!add_column(s, c, t)) return false;
    return true;
}

// The best entry for full roll i at a roll, and the category bit it uses.
double enter_value(const Turn& t, int roll, int i, int* bit) {
    const DiceSet& d = dice_sets()[FULL_ROLLS + i];
    double best = NO_ENTRY;
    if (bit) *bit = -1;
    for (int b = 0; b < 14; ++b) {
        const Offer& o = t.offer[roll][b];
        if (!o.any) continue;
        double g;
        if (b < 6) g = o.by_count[d.count[b + 1]];
        else g = o.extra + (roll == 1 && category_row(b) == ROW_PENTORO ? t.pts->pentoro_first[i] : t.pts->late[b][i]);
        if (g > best) {
            best = g;
            if (bit) *bit = b;
        }
    }
    return best;
}

// The cell of the chosen bit: among the open cells of that row, the one
// whose column gains most for these dice.
int cell_for(const SideView& s, int roll, int bit, int i) {
    const int threshold = table_threshold();
    const DiceSet& d = dice_sets()[FULL_ROLLS + i];
    const int r = category_row(bit);
    int best_cell = -1;
    double best = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        const ColumnKind kind = kind_of(s.mode, c);
        if (!takes(kind, roll) || !open_in_turn(s, r, c)) continue;
        const ColumnState col{strong_table(kind), column_mask(s, c), upper_sum_of(s, c, threshold), threshold,
                              weight_of(s.mode, kind)};
        const int points = bit < 6 ? (bit + 1) * d.count[bit + 1] : 0;
        const double g = entry_gain(col, bit, points) + lookahead_term(s, cell_index(r, c), points);
        if (best_cell < 0 || g > best) {
            best_cell = cell_index(r, c);
            best = g;
        }
    }
    return best_cell;
}

// Every keep of the roll `now` (a full roll's set) at roll `roll` < 3, with
// its expectation over the turn's later rolls, in the order of a count of
// the kept faces, face 1 turning fastest.
void keep_options(const Turn& t, int roll, int now, std::vector<StrongOption>& out) {
    // Later rolls, last first: w[] is the value of each full roll at that roll.
    static thread_local double w[ROLLS], keep[DICE_SETS], best[DICE_SETS];
    for (int i = 0; i < ROLLS; ++i) w[i] = enter_value(t, 3, i, nullptr);
    for (int later = 2; later > roll; --later) {
        keep_values(w, keep);
        best_keeps(keep, best);
        for (int i = 0; i < ROLLS; ++i) w[i] = std::max(enter_value(t, later, i, nullptr), best[FULL_ROLLS + i]);
    }
    keep_values(w, keep);

    const DiceSet& d = dice_sets()[now];
    int c[7] = {};
    for (;;) {
        std::int32_t faces[5];
        int n = 0;
        for (int f = 1; f <= 6; ++f)
            for (int j = 0; j < c[f]; ++j) faces[n++] = f;
        StrongOption o{-1, {}, keep[dice_set_of(faces, n)]};
        std::copy(c, c + 7, o.kept);
        out.push_back(o);
        int f = 1;
        while (f <= 6 && c[f] == d.count[f]) c[f++] = 0;
        if (f > 6) break;
        ++c[f];
    }
}

// Set while the next turn is valued: that turn looks no further.
thread_local bool g_looking = false;

// The count of each face in each full roll, for the loops below.
struct FaceCounts {
    std::uint8_t of[7][ROLLS];
};
const FaceCounts& face_counts() {
    static const FaceCounts c = [] {
        FaceCounts f{};
        for (int i = 0; i < ROLLS; ++i)
            for (int face = 1; face <= 6; ++face)
                f.of[face][i] = static_cast<std::uint8_t>(dice_sets()[FULL_ROLLS + i].count[face]);
        return f;
    }();
    return c;
}

bool same_offer(const Offer& a, const Offer& b, int bit) {
    if (a.any != b.any) return false;
    if (!a.any) return true;
    return bit < 6 ? std::equal(a.by_count, a.by_count + 6, b.by_count) : a.extra == b.extra;
}

const double* points_of(const Turn& t, int roll, int b) {
    return roll == 1 && category_row(b) == ROW_PENTORO ? t.pts->pentoro_first : t.pts->late[b];
}

// enter_value for every full roll at once, category by category.  With
// `later` (the values of the third roll) only the categories whose offer
// differs from the third roll's are gone through: an earlier roll offers
// at least what the last does, and only the Pentoro scores more at the first.
void enter_values(const Turn& t, int roll, double* w, const double* later = nullptr) {
    const FaceCounts& fc = face_counts();
    if (later) std::copy(later, later + ROLLS, w);
    else std::fill(w, w + ROLLS, NO_ENTRY);
    for (int b = 0; b < 14; ++b) {
        const Offer& o = t.offer[roll][b];
        if (!o.any) continue;
        if (later && same_offer(o, t.offer[3][b], b) && !(roll == 1 && category_row(b) == ROW_PENTORO)) continue;
        if (b < 6) {
            const std::uint8_t* n = fc.of[b + 1];
            for (int i = 0; i < ROLLS; ++i) w[i] = std::max(w[i], o.by_count[n[i]]);
        } else {
            const double* p = points_of(t, roll, b);
            for (int i = 0; i < ROLLS; ++i) w[i] = std::max(w[i], o.extra + p[i]);
        }
    }
}

// The value of entering each full roll at each roll 1-3 (index 0 unused).
using RollValues = double[4][ROLLS];

void roll_values(const Turn& t, RollValues& at_roll) {
    enter_values(t, 3, at_roll[3]);
    for (int roll = 2; roll >= 1; --roll) enter_values(t, roll, at_roll[roll], t.earlier_holds_last ? at_roll[3] : nullptr);
}

// The expectation of whole turns played by the rule above, before their
// first roll, L of them side by side: the best entry or keep at each roll,
// over every roll.  at_roll: the value of entering each full roll at rolls
// 1-3, [roll][full roll][turn]; out: the L expectations.
template <int L>
void turn_values(const double* at_roll, double* out) {
    using G = LaneGroup<L>;
    constexpr int GROUPS = LANE_GROUPS<L>;
    alignas(16) static thread_local double keep[DICE_SETS * L], best[DICE_SETS * L];
    // The values of each full roll at the roll after, where the keep values
    // read them: filled in place, they need no copying.
    double* w = keep + FULL_ROLLS * L;
    const double* later = at_roll + 3 * ROLLS * L;
    for (int roll = 2; roll >= 1; --roll) {
        keep_values(later, keep, L);
        best_keeps(keep, best, L);
        const G* now = lane_groups<L>(at_roll + roll * ROLLS * L);
        const G* kept = lane_groups<L>(best + FULL_ROLLS * L);
        for (int i = 0; i < ROLLS * GROUPS; ++i) lane_groups<L>(w)[i] = lane_max(now[i], kept[i]);
        later = w;
    }
    const DiceSet* d = dice_sets() + FULL_ROLLS;
    G e[GROUPS] = {};
    for (int i = 0; i < ROLLS; ++i) {
        const double chance = d[i].chance;
        const G* x = lane_groups<L>(w + i * L);
        for (int j = 0; j < GROUPS; ++j) e[j] += chance * x[j];
    }
    std::memcpy(out, e, sizeof e);
}

double turn_value(const RollValues& at_roll) {
    double e;
    turn_values<1>(&at_roll[0][0], &e);
    return e;
}

// Whether an entry into column c moves no other column's pointer: a column
// filled in an order is the only one of its order in the mode.
bool pointer_of_one_column(int mode, int c) {
    const FillOrder order = KIND_RULES[kind_of(mode, c)].order;
    if (order == FILL_FREE) return true;
    int n = 0;
    for (int other = 0; other < SHEET_COLS; ++other) n += KIND_RULES[kind_of(mode, other)].order == order ? 1 : 0;
    return n == 1;
}

// The entry values of a sheet split by column, for valuing the sheets one
// entry away: such a sheet differs from it in one column only, so the values
// of the others' offers are taken as they are, and the best of an entry per
// roll is the better of theirs and the one column's own.
struct SplitOffers {
    bool any_without[SHEET_COLS];       // whether the other columns offer anything
    RollValues without[SHEET_COLS];     // the values of every column's offers but one
};

bool any_offer(const Turn& t) {
    for (int roll = 1; roll <= 3; ++roll)
        for (const Offer& o : t.offer[roll])
            if (o.any) return true;
    return false;
}

// A side as its next turn finds it after `points` go into cell k (k -1: the
// sheet as it is).  Points into itself: not to be copied.
struct NextSheet {
    std::int16_t sheet[SHEET_CELLS];
    std::int32_t totals[SHEET_COLS][TOTAL_FIELDS];
    SideView view;
};

void make_next(const SideView& s, int k, int points, NextSheet& n) {
    std::copy(s.sheet, s.sheet + SHEET_CELLS, n.sheet);
    std::copy(&s.totals[0][0], &s.totals[0][0] + SHEET_COLS * TOTAL_FIELDS, &n.totals[0][0]);
    n.view = s;
    n.view.sheet = n.sheet;
    n.view.totals = n.totals;
    n.view.roll = 1;
    if (k < 0) return;
    const int r = row_of(k), c = column_of(k);
    n.sheet[k] = points > 0 ? static_cast<std::int16_t>(points) : ZERO_ENTRY;
    if (is_upper_row(r)) n.totals[c][UPPER_SUM] += points;
    const FillOrder order = KIND_RULES[kind_of(s.mode, c)].order;
    if (order == FILL_DOWN) n.view.down_row = order_next(FILL_DOWN, s.down_row);
    if (order == FILL_UP) n.view.up_row = order_next(FILL_UP, s.up_row);
}

// The next turn's expectation after `points` go into cell k (k -1: the
// sheet as it is), worked out on the whole sheet.  0 when no cell is left
// for a next turn.
double next_turn_value(const SideView& s, int k, int points) {
    static thread_local NextSheet n;
    make_next(s, k, points, n);
    Turn t;
    t.pts = &points_for(play_rules.pentoro_plus == 1);
    g_looking = true;
    const bool built = build_offers(n.view, t);
    g_looking = false;
    if (!built || !any_offer(t)) return 0;
    static thread_local RollValues at_roll;
    roll_values(t, at_roll);
    return turn_value(at_roll);
}

using Lanes = double[LANES];

// The values at each roll of LANES sheets one entry away, lane by lane: the
// better of the other columns' values `without` and the entered column's
// own offers `own`, at each roll that column takes.  The column offers the
// same at each of its rolls; only the Pentoro scores differently at the
// first.  An offer a lane lacks is -infinity there, which no maximum takes,
// and so is a roll its column does not take.
void column_roll_values(const Turn* const (&own)[LANES], const KindRule* const (&rule)[LANES],
                        const RollValues* const (&without)[LANES], Lanes (&at_roll)[4][ROLLS]) {
    static_assert(LANES % 2 == 0, "the lanes go in pairs");
    constexpr double NONE = -std::numeric_limits<double>::infinity();
    alignas(16) static thread_local Lanes rest[ROLLS];
    const FaceCounts& fc = face_counts();
    const int pentoro = category_bit(ROW_PENTORO);
    for (auto& r : rest) std::fill(r, r + LANES, NO_ENTRY);
    for (int b = 0; b < 14; ++b) {
        if (b == pentoro) continue;
        bool any = false;
        if (b < 6) {
            alignas(16) double by_count[6][LANES];
            for (int j = 0; j < LANES; ++j) {
                const Offer& o = own[j]->offer[rule[j]->last_roll][b];
                any = any || o.any;
                for (int k = 0; k < 6; ++k) by_count[k][j] = o.any ? o.by_count[k] : NONE;
            }
            if (!any) continue;
            const std::uint8_t* n = fc.of[b + 1];
            for (int i = 0; i < ROLLS; ++i) {
                const Pair* v = lane_groups<LANES>(by_count[n[i]]);
                Pair* r = lane_groups<LANES>(rest[i]);
                for (int j = 0; j < LANES / 2; ++j) r[j] = lane_max(r[j], v[j]);
            }
        } else {
            alignas(16) double extra[LANES];
            for (int j = 0; j < LANES; ++j) {
                const Offer& o = own[j]->offer[rule[j]->last_roll][b];
                any = any || o.any;
                extra[j] = o.any ? o.extra : NONE;
            }
            if (!any) continue;
            const double* p = own[0]->pts->late[b];
            for (int i = 0; i < ROLLS; ++i) {
                const double points = p[i];
                Pair* r = lane_groups<LANES>(rest[i]);
                for (int j = 0; j < LANES / 2; ++j) r[j] = lane_max(r[j], lane_groups<LANES>(extra)[j] + points);
            }
        }
    }
    for (int roll = 1; roll <= 3; ++roll) {
        Pair off[LANES / 2] = {}, pent[LANES / 2] = {};
        const double* theirs[LANES];
        for (int j = 0; j < LANES; ++j) {
            const bool takes = roll >= rule[j]->first_roll && roll <= rule[j]->last_roll;
            const Offer& o = own[j]->offer[rule[j]->last_roll][pentoro];
            off[j / 2][j % 2] = takes ? 0.0 : NONE;
            pent[j / 2][j % 2] = takes && o.any ? o.extra : NONE;
            theirs[j] = (*without[j])[roll];
        }
        const double* p = points_of(*own[0], roll, pentoro);
        for (int i = 0; i < ROLLS; ++i) {
            const double points = p[i];
            const Pair* r = lane_groups<LANES>(rest[i]);
            Pair* out = lane_groups<LANES>(at_roll[roll][i]);
            for (int j = 0; j < LANES / 2; ++j) {
                const Pair other = {theirs[2 * j][i], theirs[2 * j + 1][i]};
                out[j] = lane_max(lane_max(other, r[j] + off[j]), pent[j] + points);
            }
        }
    }
}

// A next turn to value: after `points` go into cell k, its value into *value.
struct LookJob {
    int k, points;
    double* value;
};

// The next turns after entries whose column alone changes, LANES of them at
// a time, from `split` of the sheet as it is: each gets the sums it would
// get worked out on its own.
void next_turn_values(const SideView& s, const SplitOffers& split, const std::vector<LookJob>& jobs) {
    static thread_local NextSheet next[LANES];
    static thread_local Turn own[LANES];
    alignas(16) static thread_local Lanes at_roll[4][ROLLS];
    const Points* pts = &points_for(play_rules.pentoro_plus == 1);
    std::size_t q = 0;
    while (q < jobs.size()) {
        const LookJob* lane_job[LANES];
        int lanes = 0;
        for (; q < jobs.size() && lanes < LANES; ++q) {
            const LookJob& job = jobs[q];
            const int c = column_of(job.k);
            make_next(s, job.k, job.points, next[lanes]);
            own[lanes].pts = pts;
            clear_offers(own[lanes], s.mode);
            g_looking = true;
            const bool built = add_column(next[lanes].view, c, own[lanes]);
            g_looking = false;
            if (!built || (!split.any_without[c] && !any_offer(own[lanes]))) {
                *job.value = 0;
                continue;
            }
            lane_job[lanes++] = &job;
        }
        if (lanes == 0) continue;
        // Lanes left over repeat the first; their values are not used.
        const Turn* turn[LANES];
        const KindRule* rule[LANES];
        const RollValues* without[LANES];
        for (int j = 0; j < LANES; ++j) {
            const int lane = j < lanes ? j : 0;
            const int c = column_of(lane_job[lane]->k);
            turn[j] = &own[lane];
            rule[j] = &KIND_RULES[kind_of(s.mode, c)];
            without[j] = &split.without[c];
        }
        column_roll_values(turn, rule, without, at_roll);
        double value[LANES];
        turn_values<LANES>(&at_roll[0][0][0], value);
        for (int j = 0; j < lanes; ++j) *lane_job[j]->value = value[j];
    }
}

// Splits the sheet's offers by column; false when a table is missing.
bool split_offers(const SideView& s, SplitOffers& split) {
    static thread_local Turn own[SHEET_COLS];
    const Points* pts = &points_for(play_rules.pentoro_plus == 1);
    SideView first = s;
    first.roll = 1;
    g_looking = true;
    bool built = true;
    for (int c = 0; c < SHEET_COLS && built; ++c) {
        own[c].pts = pts;
        clear_offers(own[c], s.mode);
        built = add_column(first, c, own[c]);
    }
    for (int c = 0; c < SHEET_COLS && built; ++c) {
        Turn t;
        t.pts = pts;
        clear_offers(t, s.mode);
        for (int other = 0; other < SHEET_COLS; ++other)
            if (other != c) merge_offers(t, own[other]);
        split.any_without[c] = any_offer(t);
        roll_values(t, split.without[c]);
    }
    g_looking = false;
    return built;
}

// The next turn's values of one sheet, kept while the sheet stays as it is
// (the rolls of a turn, and the coach asking about the same roll): by cell
// and the points it takes, which change the column only in the upper rows.
struct NextTurnCache {
    std::int16_t sheet[SHEET_CELLS] = {};
    std::int32_t upper[SHEET_COLS] = {};
    int down_row = -99, up_row = -99, mode = -1, threshold = -1, plus = -1;
    double value[SHEET_CELLS][TABLE_SUMS];  // by cell and the column's upper sum after it
    bool known[SHEET_CELLS][TABLE_SUMS];
    double base;
    bool base_known;
    // Which entries are looked ahead for, and for the others the worst
    // difference among those of their category and points.
    bool plan_known;
    bool candidate[SHEET_CELLS][TABLE_SUMS];
    double worst[14][32];
    SplitOffers split;
    int split_state;  // 0 not made, 1 made, -1 a table missing
};

// What tells the sheets after an entry into cell k apart: the upper sum
// the column then has (capped where the tables stop), or 0 in the lower rows.
int next_key(const SideView& s, int k, int points) {
    if (!is_upper_row(row_of(k))) return 0;
    const int threshold = table_threshold();
    return std::min(threshold, upper_sum_of(s, column_of(k), threshold) + std::max(points, 0));
}

// The cache, emptied when the sheet is another than last asked.
NextTurnCache& next_turn_cache(const SideView& s) {
    static thread_local NextTurnCache cache;
    NextTurnCache& m = cache;
    bool same = std::equal(s.sheet, s.sheet + SHEET_CELLS, m.sheet) && s.down_row == m.down_row &&
                s.up_row == m.up_row && s.mode == m.mode && play_rules.bonus_threshold == m.threshold &&
                play_rules.pentoro_plus == m.plus;
    for (int c = 0; c < SHEET_COLS && same; ++c) same = s.totals[c][UPPER_SUM] == m.upper[c];
    if (!same) {
        std::copy(s.sheet, s.sheet + SHEET_CELLS, m.sheet);
        for (int c = 0; c < SHEET_COLS; ++c) m.upper[c] = s.totals[c][UPPER_SUM];
        m.down_row = s.down_row;
        m.up_row = s.up_row;
        m.mode = s.mode;
        m.threshold = play_rules.bonus_threshold;
        m.plus = play_rules.pentoro_plus;
        std::fill(&m.known[0][0], &m.known[0][0] + SHEET_CELLS * TABLE_SUMS, false);
        m.base_known = m.plan_known = false;
        m.split_state = 0;
    }
    return m;
}

// The next turn's value after `points` go into cell k (k -1: the sheet as it is).
double next_turn_cached(const SideView& s, int k, int points) {
    NextTurnCache& m = next_turn_cache(s);
    if (k < 0) {
        if (!m.base_known) {
            m.base = next_turn_value(s, -1, 0);
            m.base_known = true;
        }
        return m.base;
    }
    const int p = next_key(s, k, points);
    if (!m.known[k][p]) {
        m.value[k][p] = next_turn_value(s, k, points);
        m.known[k][p] = true;
    }
    return m.value[k][p];
}

// The entries looked ahead for, per category and points: the best few by
// weighted value among all columns, and among the columns open until the
// last roll (the offers of the third roll).  The others are taken to do no
// better than the worst of those looked at.
constexpr int LOOKAHEAD_CANDIDATES = 2;

void plan_lookahead(const SideView& s, NextTurnCache& m) {
    const int threshold = table_threshold();
    std::fill(&m.candidate[0][0], &m.candidate[0][0] + SHEET_CELLS * TABLE_SUMS, false);
    ColumnState col[SHEET_COLS];
    for (int c = 0; c < SHEET_COLS; ++c) {
        const ColumnKind kind = kind_of(s.mode, c);
        col[c] = ColumnState{strong_table(kind), column_mask(s, c), upper_sum_of(s, c, threshold), threshold,
                             weight_of(s.mode, kind)};
    }
    const double base = next_turn_cached(s, -1, 0);
    struct Pick {
        int bit, points, cell;
    };
    std::vector<Pick> picks;
    std::fill(&m.worst[0][0], &m.worst[0][0] + 14 * 32, 0.0);
    for (int b = 0; b < 14; ++b) {
        const int r = category_row(b);
        for (int k = 0; k <= (b < 6 ? 5 : 0); ++k) {
            const int points = b < 6 ? (b + 1) * k : 0;
            // Two lists of the best columns: all of them, and those of the last roll.
            int top[2][LOOKAHEAD_CANDIDATES];
            double gain[2][LOOKAHEAD_CANDIDATES];
            int n[2] = {0, 0};
            for (int c = 0; c < SHEET_COLS; ++c) {
                if (!open_in_turn(s, r, c) || !col[c].value) continue;
                const double g = entry_gain(col[c], b, points);
                for (int list = 0; list < 2; ++list) {
                    if (list == 1 && !takes(kind_of(s.mode, c), 3)) continue;
                    int at = n[list];
                    while (at > 0 && gain[list][at - 1] < g) --at;
                    if (at >= LOOKAHEAD_CANDIDATES) continue;
                    n[list] = std::min(n[list] + 1, LOOKAHEAD_CANDIDATES);
                    for (int j = n[list] - 1; j > at; --j) {
                        top[list][j] = top[list][j - 1];
                        gain[list][j] = gain[list][j - 1];
                    }
                    top[list][at] = c;
                    gain[list][at] = g;
                }
            }
            for (int list = 0; list < 2; ++list)
                for (int j = 0; j < n[list]; ++j) picks.push_back({b, points, cell_index(r, top[list][j])});
        }
    }
    // The next turns of the entries into one column alone, valued together.
    if (m.split_state == 0) m.split_state = split_offers(s, m.split) ? 1 : -1;
    std::vector<LookJob> jobs;
    for (const Pick& p : picks) {
        const int key = next_key(s, p.cell, p.points);
        if (m.split_state != 1 || m.known[p.cell][key] || !pointer_of_one_column(s.mode, column_of(p.cell))) continue;
        m.known[p.cell][key] = true;
        jobs.push_back({p.cell, p.points, &m.value[p.cell][key]});
    }
    next_turn_values(s, m.split, jobs);
    // Per category and points: the differences, and the worst of them.
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const Pick& p = picks[i];
        const bool first = i == 0 || picks[i - 1].bit != p.bit || picks[i - 1].points != p.points;
        const double d = next_turn_cached(s, p.cell, p.points) - base;
        m.candidate[p.cell][next_key(s, p.cell, p.points)] = true;
        m.worst[p.bit][p.points] = first ? d : std::min(m.worst[p.bit][p.points], d);
    }
    m.plan_known = true;
}

// What entering `points` into cell k does to the next turn, against the
// next turn of the sheet as it is: in seven-column play the weighted
// column values miss which cells the next dice will find open.
double lookahead_term(const SideView& s, int k, int points) {
    if (!strong_lookahead || s.mode == 0 || g_looking) return 0;
    NextTurnCache& m = next_turn_cache(s);
    if (!m.plan_known) plan_lookahead(s, m);
    const int b = category_bit(row_of(k));
    const int p = b < 6 ? std::clamp(points, 0, 31) : 0;
    return m.candidate[k][next_key(s, k, points)] ? next_turn_cached(s, k, points) - next_turn_cached(s, -1, 0)
                                                  : m.worst[b][p];
}

// Each cell the roll may take, by category and then by column (the order
// in which ties are settled), valued as its points plus the weighted change
// of its column's value.
void entry_options(const SideView& s, std::vector<StrongOption>& out) {
    std::int32_t sorted[5];
    std::copy(s.dice, s.dice + 5, sorted);
    std::sort(sorted, sorted + 5);
    const int threshold = table_threshold();
    for (int b = 0; b < 14; ++b) {
        const int r = category_row(b);
        for (int c = 0; c < SHEET_COLS; ++c) {
            const ColumnKind kind = kind_of(s.mode, c);
            if (!takes(kind, s.roll) || !open_in_turn(s, r, c)) continue;
            const ColumnState col{strong_table(kind), column_mask(s, c), upper_sum_of(s, c, threshold), threshold,
                                  weight_of(s.mode, kind)};
            const int points = score_category(r, sorted, s.roll);
            const int upper = b < 6 ? points : 0;
            out.push_back({cell_index(r, c), {},
                           entry_gain(col, b, upper) + (b < 6 ? 0 : points) + lookahead_term(s, cell_index(r, c), upper)});
        }
    }
}

}  // namespace

bool strong_lookahead = true;

double strong_turn_value(const SideView& s) { return next_turn_value(s, -1, 0); }

StrongChoice strong_choice(const SideView& s) {
    StrongChoice choice{-1, {}, NO_ENTRY};
    const int now = dice_set_of(s.dice, 5);
    if (now < 0 || s.roll < 1 || s.roll > 3) return choice;
    const int roll_now = now - FULL_ROLLS;
    Turn t;
    t.pts = &points_for(play_rules.pentoro_plus == 1);
    if (!build_offers(s, t)) return choice;

    int bit = -1;
    const double enter_now = enter_value(t, s.roll, roll_now, &bit);
    choice.value = enter_now;
    if (bit >= 0) choice.cell = cell_for(s, s.roll, bit, roll_now);
    if (s.roll == 3) return choice;

    std::vector<StrongOption> keeps;
    keep_options(t, s.roll, now, keeps);
    // The keep worth most among the sub-multisets of this roll; an entry
    // worth as much is preferred.
    const StrongOption* best_keep = nullptr;
    for (const StrongOption& o : keeps)
        if (!best_keep || o.value > best_keep->value) best_keep = &o;
    if (best_keep && (choice.cell < 0 || best_keep->value > enter_now)) {
        choice.cell = -1;
        choice.value = best_keep->value;
        std::copy(best_keep->kept, best_keep->kept + 7, choice.kept);
    }
    return choice;
}

std::vector<StrongOption> strong_options(const SideView& s) {
    std::vector<StrongOption> out;
    const int now = dice_set_of(s.dice, 5);
    if (now < 0 || s.roll < 1 || s.roll > 3) return out;
    Turn t;
    t.pts = &points_for(play_rules.pentoro_plus == 1);
    if (!build_offers(s, t)) return out;
    entry_options(s, out);
    if (s.roll < 3) keep_options(t, s.roll, now, out);
    return out;
}

double strong_sheet_value(const SideView& s) {
    const int threshold = table_threshold();
    double sum = 0;
    for (int c = 0; c < SHEET_COLS; ++c)
        sum += strong_table(kind_of(s.mode, c))[table_slot(column_mask(s, c), upper_sum_of(s, c, threshold), threshold)];
    return sum;
}

int strong_decide() {
    SideView s{cpu_sheet, cpu_col_totals, cpu_down_row, cpu_up_row, cpu_current_column, play_rules.column_mode,
               cpu_roll_count, {}};
    std::copy(eval_dice, eval_dice + 5, s.dice);
    const StrongChoice choice = strong_choice(s);
    if (choice.cell >= 0) return choice.cell;
    int need[7];
    std::copy(choice.kept, choice.kept + 7, need);
    for (int i = 0; i < 5; ++i) {
        const int f = eval_dice[i];
        const bool keep = f >= 1 && f <= 6 && need[f] > 0;
        if (keep) --need[f];
        cpu_held[i] = keep ? 1 : 0;
    }
    return -1;
}
