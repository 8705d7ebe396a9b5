// The column values: by dynamic programming over a column's states, from the
// full column back to the empty one, the expected points still to come when
// the column is played on its own, each turn optimally (the dice to keep
// after each roll and the category to enter).  Kinds differ in the rolls a
// turn may use and in which categories may take the entry.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "ai/ai.h"
#include "game/game.h"

namespace {

constexpr double NOTHING = -std::numeric_limits<double>::infinity();

// The fill orders of the down and the up column, as category bits.
constexpr int DOWN_BITS[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int UP_BITS[14] = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// The bit a pointer column takes next in state mask, or -1 when mask is not
// a state of its order.
int next_in_order(const int (&order)[14], int mask) {
    int prefix = 0;
    for (int i = 0; i < 14; ++i) {
        if (mask == prefix) return order[i];
        prefix |= 1 << order[i];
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

struct Solver {
    ColumnKind kind;
    int threshold;
    bool plus;
    float* value;
    const std::atomic<bool>* stop;
    int rolls;                            // rolls a turn of this kind may use
    std::vector<double> points;           // [bit][roll]: points at a later roll
    std::vector<double> pentoro_first;    // [roll]: Pentoro points at the first roll
    double late[ROLLS], first[ROLLS], w[ROLLS], keep[DICE_SETS], best[DICE_SETS];

    double at(int mask, int u) const { return value[table_slot(mask, u, threshold)]; }

    // Adds to late[] and first[] what entering into bit b is worth.
    void offer(int mask, int u, int b) {
        const DiceSet* s = dice_sets();
        const int next = mask | 1 << b;
        if (b < 6) {
            const int face = b + 1;
            double gain[6];
            for (int k = 0; k <= 5; ++k) {
                const int pts = face * k;
                const int bonus = u < threshold && u + pts >= threshold ? BONUS_POINTS : 0;
                gain[k] = pts + bonus + at(next, std::min(threshold, u + pts));
            }
            for (int i = 0; i < ROLLS; ++i) {
                const double g = gain[s[FULL_ROLLS + i].count[face]];
                late[i] = std::max(late[i], g);
                first[i] = std::max(first[i], g);
            }
            return;
        }
        const double rest = at(next, u);
        const double* p = &points[static_cast<std::size_t>(b) * ROLLS];
        const bool pentoro = category_row(b) == ROW_PENTORO;
        for (int i = 0; i < ROLLS; ++i) {
            late[i] = std::max(late[i], p[i] + rest);
            first[i] = std::max(first[i], (pentoro ? pentoro_first[static_cast<std::size_t>(i)] : p[i]) + rest);
        }
    }

    // The turn from state (mask, u) with the entry limited to `allowed` bits.
    double turn_value(int mask, int u, int allowed) {
        std::fill(late, late + ROLLS, NOTHING);
        std::fill(first, first + ROLLS, NOTHING);
        for (int b = 0; b < 14; ++b)
            if (allowed & (1 << b)) offer(mask, u, b);
        std::copy(rolls == 1 ? first : late, (rolls == 1 ? first : late) + ROLLS, w);
        for (int level = rolls - 1; level >= 1; --level) {
            keep_values(w, keep);
            best_keeps(keep, best);
            const double* enter = level == 1 ? first : late;
            for (int i = 0; i < ROLLS; ++i) w[i] = std::max(enter[i], best[FULL_ROLLS + i]);
        }
        keep_values(w, keep);
        return keep[0];
    }

    void run() {
        std::fill(value, value + TABLE_SIZE, 0.0f);
        const auto reach = reachable_sums(threshold);
        for (int mask = FULL_MASK - 1; mask >= 0; --mask) {
            if (stop && stop->load(std::memory_order_relaxed)) return;
            int allowed = FULL_MASK & ~mask;
            if (kind == KIND_DOWN || kind == KIND_UP) {
                const int b = next_in_order(kind == KIND_DOWN ? DOWN_BITS : UP_BITS, mask);
                if (b < 0) continue;
                allowed = 1 << b;
            }
            for (int u = 0; u <= threshold; ++u)
                if (reach[static_cast<std::size_t>(mask & 63)][static_cast<std::size_t>(u)])
                    value[table_slot(mask, u, threshold)] = static_cast<float>(turn_value(mask, u, allowed));
        }
    }
};

}  // namespace

int set_points(int b, int roll, int roll_number, bool pentoro_plus) {
    const DiceSet& d = dice_sets()[FULL_ROLLS + roll];
    const int row = category_row(b);
    // The Pentoro extra is a rule setting; score it from the arguments so that
    // tables for other settings can be computed while the game runs.
    if (row == ROW_PENTORO) {
        if (d.count[d.faces[0]] != 5) return 0;
        if (!pentoro_plus) return 50;
        return 50 + 5 * d.faces[0] + (roll_number == 1 ? 30 : 0);
    }
    std::int32_t faces[5];
    std::copy(d.faces, d.faces + 5, faces);
    return score_category(row, faces, roll_number);
}

void solve_column(ColumnKind kind, int threshold, bool pentoro_plus, float* value, const std::atomic<bool>* stop,
                  int /*threads*/) {
    threshold = std::clamp(threshold, 0, TABLE_SUMS - 1);
    Solver s{kind, threshold, pentoro_plus, value, stop, 3, {}, {}, {}, {}, {}, {}, {}};
    s.rolls = kind == KIND_FIRST_ROLL ? 1 : kind == KIND_SECOND_ROLL ? 2 : 3;
    s.points.resize(14 * ROLLS);
    s.pentoro_first.resize(ROLLS);
    for (int b = 0; b < 14; ++b)
        for (int i = 0; i < ROLLS; ++i)
            s.points[static_cast<std::size_t>(b * ROLLS + i)] = set_points(b, i, 2, pentoro_plus);
    for (int i = 0; i < ROLLS; ++i) s.pentoro_first[static_cast<std::size_t>(i)] = set_points(category_bit(ROW_PENTORO), i, 1, pentoro_plus);
    s.run();
}
