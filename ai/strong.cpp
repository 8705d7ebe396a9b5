// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's decision: one turn's expectation computed afresh after
// each roll from the column values.  Each allowed cell offers points plus the
// change of its column's value; the turn's later rolls are folded in over all
// 252 rolls, and the roll's own choice is the best entry or the best keep.
#include <algorithm>
#include <array>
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

// Fills the offers of every open cell; false when a table is missing.
bool build_offers(const SideView& s, Turn& t) {
    const int threshold = table_threshold();
    for (auto& by_roll : t.offer)
        for (Offer& o : by_roll) o.any = false;
    for (int c = 0; c < SHEET_COLS; ++c) {
        const ColumnKind kind = kind_of(s.mode, c);
        const int mask = column_mask(s, c);
        bool wanted = false;
        for (int b = 0; b < 14 && !wanted; ++b) wanted = open_in_turn(s, category_row(b), c);
        if (!wanted) continue;
        const float* v = strong_table(kind);
        if (!v) return false;
        const ColumnState col{v, mask, upper_sum_of(s, c, threshold), threshold, weight_of(s.mode, kind)};
        for (int b = 0; b < 14; ++b) {
            const int r = category_row(b);
            if (!open_in_turn(s, r, c)) continue;
            Offer o{};
            o.any = true;
            if (b < 6)
                for (int k = 0; k <= 5; ++k) o.by_count[k] = entry_gain(col, b, (b + 1) * k);
            else
                o.extra = entry_gain(col, b, 0);
            for (int roll = KIND_RULES[kind].first_roll; roll <= KIND_RULES[kind].last_roll; ++roll) {
                Offer& best = t.offer[roll][b];
                if (!best.any) {
                    best = o;
                } else if (b < 6) {
                    // Upper offers of different columns differ by count: the best per count.
                    for (int k = 0; k <= 5; ++k) best.by_count[k] = std::max(best.by_count[k], o.by_count[k]);
                } else {
                    best.extra = std::max(best.extra, o.extra);
                }
            }
        }
    }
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
        const double g = entry_gain(col, bit, bit < 6 ? (bit + 1) * d.count[bit + 1] : 0);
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

}  // namespace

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
    std::int32_t sorted[5];
    std::copy(s.dice, s.dice + 5, sorted);
    std::sort(sorted, sorted + 5);
    const int threshold = table_threshold();
    // Each open cell on its own, by category and then by column: the order
    // in which strong_choice settles ties.
    for (int b = 0; b < 14; ++b) {
        const int r = category_row(b);
        for (int c = 0; c < SHEET_COLS; ++c) {
            const ColumnKind kind = kind_of(s.mode, c);
            if (!takes(kind, s.roll) || !open_in_turn(s, r, c)) continue;
            const ColumnState col{strong_table(kind), column_mask(s, c), upper_sum_of(s, c, threshold), threshold,
                                  weight_of(s.mode, kind)};
            const int points = score_category(r, sorted, s.roll);
            StrongOption o{cell_index(r, c), {}, entry_gain(col, b, b < 6 ? points : 0) + (b < 6 ? 0 : points)};
            out.push_back(o);
        }
    }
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
