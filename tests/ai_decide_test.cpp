// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's decisions on small sheets: the rule lists of seven-column
// play (and of mode 2, built on them) and of single-column play, each case a
// roll, the cells open to the computer, and the cell chosen or the dice kept.
#include "tests/ai_sheet.h"

using Decide = CpuSheet;

namespace {

struct Open { int r, c; };

struct Case {
    const char* what;
    std::vector<int> dice;
    int roll;
    std::vector<Open> open;  // on a closed sheet
    int down_row, up_row;
    int expected;            // cell, or -1
    const char* kept;        // hold flags after the decision
};

}  // namespace

class DecideTable : public Decide {
protected:
    void run(const std::vector<Case>& cases, int mode, int entry_count = 0) {
        for (const Case& c : cases) {
            play_rules.column_mode = mode;
            cpu_entry_count = entry_count;
            close_all();
            for (Open o : c.open) open(o.r, o.c);
            cpu_down_row = c.down_row;
            cpu_up_row = c.up_row;
            roll_is(c.dice, c.roll);
            EXPECT_EQ(cpu_decide(), c.expected) << c.what;
            EXPECT_EQ(kept(), std::string(c.kept)) << c.what;
        }
    }
};

// Five of a kind: the first-roll column's "Pentoro" only after the first
// roll; later the up, down and free columns in that order.  A low five of a
// kind is not spent on "Chance" before the third roll.
TEST_F(DecideTable, FiveOfAKind) {
    const std::vector<Open> pentoro = {{14, 0}, {14, 1}, {14, 2}, {14, 4}};
    run({
        {"five 6s, roll 1", {6, 6, 6, 6, 6}, 1, pentoro, 14, 14, at(14, 0), "00000"},
        {"five 6s, roll 2, up column at 14", {6, 6, 6, 6, 6}, 2, pentoro, 14, 14, at(14, 2), "00000"},
        {"five 6s, roll 2, down column at 14", {6, 6, 6, 6, 6}, 2, pentoro, 14, 13, at(14, 1), "00000"},
        {"five 6s, roll 2, a free column", {6, 6, 6, 6, 6}, 2, pentoro, 13, 13, at(14, 4), "00000"},
        {"five 2s, roll 2, rows 14, 1, 8-11, 15 closed", {2, 2, 2, 2, 2}, 2,
         {{14, 0}, {1, 0}, {13, 4}, {12, 3}, {0, 5}}, 16, -1, -1, "00000"},
        {"five 2s, roll 3: the free straights", {2, 2, 2, 2, 2}, 3, {{13, 4}, {12, 3}, {0, 5}}, 16, -1, at(13, 4),
         "00000"},
        {"five 2s, roll 3, no straight: lowest upper", {2, 2, 2, 2, 2}, 3, {{0, 5}, {15, 1}}, 16, -1, at(0, 5), "00000"},
        {"five 3s, roll 1: 15 is not above 15", {3, 3, 3, 3, 3}, 1, {{15, 3}, {15, 1}}, 16, 12, -1, "00000"},
        {"five 4s, roll 1: Chance of a free column", {4, 4, 4, 4, 4}, 1, {{15, 3}}, 16, 12, at(15, 3), "00000"},
        {"five 4s: the face's row before the sets", {4, 4, 4, 4, 4}, 2, {{3, 5}, {10, 3}}, 16, -1, at(3, 5), "00000"},
    }, 1);
}

// Large straight: the up column's "Gr. Straße" first, even when the
// first-roll column's is open; then the third-roll placements by deviation.
TEST_F(DecideTable, LargeStraight) {
    run({
        {"up column at 13 beats the first-roll column", {1, 2, 3, 4, 5}, 1, {{13, 0}, {13, 2}}, 16, 13, at(13, 2),
         "00000"},
        {"first-roll column", {1, 2, 3, 4, 5}, 1, {{13, 0}, {13, 1}}, 13, 15, at(13, 0), "00000"},
        {"no straight open: a die for the up column, the highest for the sets", {2, 3, 4, 5, 6}, 2,
         {{3, 2}, {9, 5}}, 16, 3, -1, "00101"},
        {"roll 3: down column's Einer within the deviation", {1, 2, 3, 4, 5}, 3, {{0, 1}, {15, 3}}, 0, -1, at(0, 1),
         "00000"},
    }, 1);
    // deviation(1) = -3 is below -2 x 1 = -2: the Einer is not scratched there.
    cpu_col_totals[1][UPPER_DEVIATION] = -3;
    close_all();
    open(0, 1);
    open(15, 3);
    cpu_down_row = 0;
    roll_is({1, 2, 3, 4, 5}, 3);
    EXPECT_EQ(cpu_decide(), at(15, 3));
}

// Two pairs: a sum above 21 goes into the first-roll column's "2 Paar"; at 21
// the pairs are kept while "2 Paar" or "FullHouse" is open.
TEST_F(DecideTable, TwoPairs) {
    run({
        {"5 5 6 6 1: sum 23", {5, 5, 6, 6, 1}, 1, {{8, 0}, {8, 3}}, 16, -1, at(8, 0), "00000"},
        {"5 5 4 4 3: sum 21, 2 Paar open", {5, 5, 4, 4, 3}, 1, {{8, 0}, {8, 3}}, 16, -1, -1, "01111"},
        {"5 5 4 4 3: FullHouse at the up pointer", {5, 5, 4, 4, 3}, 1, {{8, 0}, {11, 2}}, 16, 11, -1, "01111"},
        {"no set open: first-roll 2 Paar", {5, 5, 4, 4, 3}, 1, {{8, 0}, {3, 4}}, 16, -1, at(8, 0), "00000"},
        {"higher pair kept for its upper row", {2, 2, 5, 5, 6}, 2, {{4, 4}, {1, 4}}, 16, -1, -1, "00110"},
        {"third roll: up column's Chance first", {2, 2, 5, 5, 6}, 3, {{15, 2}, {4, 4}}, 16, 15, at(15, 2), "00000"},
    }, 1);
}

// Two pairs with no group placed and no set row open: a die kept for the upper
// section ends the decision (roll again); "Chance" is entered only when no die
// could be kept.
TEST_F(DecideTable, TwoPairsKeptDieEndsTheDecision) {
    run({
        {"the 5 kept for Fünfer, no Chance", {1, 1, 3, 3, 5}, 1, {{4, 4}, {15, 3}}, 16, -1, -1, "00001"},
        {"second roll: the same", {1, 1, 3, 3, 5}, 2, {{4, 4}, {15, 3}}, 16, -1, -1, "00001"},
        {"nothing to keep: Chance", {1, 1, 3, 3, 5}, 1, {{15, 3}}, 16, -1, at(15, 3), "00000"},
    }, 1);
}

// Three of a kind with its own row and the set rows closed: one of the two
// other dice is drawn and kept if its row is open in a free column.
TEST_F(Decide, ThreeOfAKindKeepsARandomOtherDie) {
    for (int seed = 1; seed <= 30; ++seed) {
        hl::seed(seed);
        draws().clear();
        close_all();
        open(4, 3);   // Fünfer
        open(15, 5);  // Chance
        roll_is({2, 2, 2, 5, 6}, 1);  // variant 0: the other dice are 3 and 4
        const int choice = cpu_decide();
        ASSERT_EQ(draws().size(), 1u);
        const int other = 3 + draws()[0].second;
        if (other == 3) {
            EXPECT_EQ(choice, -1) << seed;
            EXPECT_EQ(kept(), "00010") << seed;
        } else {
            EXPECT_EQ(choice, at(15, 5)) << "Sechser closed: Chance at once";
            EXPECT_EQ(kept(), "00000") << seed;
        }
    }
}

// Class 7: more than 30 turns done and the up column waiting for its large
// straight: a roll outside classes 1-6 scratches it at once.
TEST_F(DecideTable, LateLargeStraightScratch) {
    const std::vector<Open> open = {{13, 2}, {8, 3}, {9, 3}};
    run({
        {"two pairs scratch Gr. Straße", {1, 1, 3, 3, 5}, 1, open, 16, 13, at(13, 2), "00000"},
        {"one pair too", {1, 1, 3, 4, 6}, 2, open, 16, 13, at(13, 2), "00000"},
        {"a three of a kind does not", {3, 3, 3, 4, 6}, 1, open, 16, 13, -1, "11100"},
    }, 1, 31);
    run({{"at 30 turns not yet", {1, 1, 3, 3, 5}, 1, open, 16, 13, -1, "11110"}}, 1, 30);
}

// Four of a kind, full house and small straight on their main paths.
TEST_F(DecideTable, FourFullSmall) {
    run({
        {"four 5s, first-roll Fünfer", {5, 5, 5, 5, 2}, 1, {{4, 0}, {4, 3}}, 16, -1, at(4, 0), "00000"},
        {"four 5s, roll 2: kept for a free Fünfer", {5, 5, 5, 5, 2}, 2, {{4, 0}, {4, 3}}, 16, -1, -1, "01111"},
        {"full house, first-roll Dreier", {3, 3, 3, 6, 6}, 1, {{2, 0}, {11, 0}}, 16, -1, at(2, 0), "00000"},
        {"full house, up column's FullHouse", {3, 3, 3, 6, 6}, 2, {{11, 2}, {2, 3}}, 16, 11, at(11, 2), "00000"},
        {"full house, roll 2: the three kept for Dreier", {3, 3, 3, 6, 6}, 2, {{2, 3}}, 16, -1, -1, "11100"},
        {"small straight, run kept for a free Gr. Straße", {1, 2, 3, 4, 6}, 1, {{13, 5}}, 16, -1, -1, "11110"},
        {"small straight, up column's Kl. Straße", {1, 2, 3, 4, 6}, 2, {{12, 2}, {13, 5}}, 16, 12, at(12, 2), "00000"},
        {"1 2 3 4 6 on roll 3: the 1 goes up", {1, 2, 3, 4, 6}, 3, {{0, 3}, {5, 3}}, 16, -1, at(0, 3), "00000"},
    }, 1);

    // Four 2s on the third roll: the column whose deviation the extra 2 evens
    // out exactly comes first, then one below par by less, then one on par.
    struct Dev { int devs[4]; int expected; } by_dev[] = {
        {{0, -2, -1, 0}, at(1, 4)},
        {{0, 3, -1, 0}, at(1, 5)},
        {{5, 0, 3, 0}, at(1, 4)},
    };
    for (const Dev& c : by_dev) {
        close_all();
        open_row(1, {3, 4, 5, 6});
        devs({c.devs[0], c.devs[1], c.devs[2], c.devs[3]});
        roll_is({2, 2, 2, 2, 6}, 3);
        EXPECT_EQ(cpu_decide(), c.expected) << c.devs[0] << " " << c.devs[1] << " " << c.devs[2] << " " << c.devs[3];
    }
}

// Mode 2: column 3 is the second-roll column, tried right after each
// first-roll cell, and the free columns are 4 to 6.
TEST_F(DecideTable, ModeTwoColumns) {
    run({
        {"five 6s, roll 2: second-roll Pentoro before the up column", {6, 6, 6, 6, 6}, 2, {{14, 3}, {14, 2}}, 16,
         14, at(14, 3), "00000"},
        {"five 6s, roll 3: column 3 closed now", {6, 6, 6, 6, 6}, 3, {{14, 3}, {14, 2}}, 16, 14, at(14, 2), "00000"},
        {"four 5s, roll 2: second-roll Fünfer", {5, 5, 5, 5, 2}, 2, {{4, 3}, {4, 5}}, 16, -1, at(4, 3), "00000"},
        {"roll 3: a free cell is never in column 3", {1, 2, 4, 5, 6}, 3, {{5, 3}, {5, 6}}, 16, -1, at(5, 6), "00000"},
        {"roll 3, only column 3 open: nothing", {1, 2, 4, 5, 6}, 3, {{5, 3}}, 16, -1, -1, "00000"},
    }, 2);
}

// Single-column play: only rows of the current column, no pointers, no
// deviations, no random draws.
TEST_F(DecideTable, SingleColumn) {
    cpu_current_column = 2;
    const int K = 2;
    auto rows = [&](std::initializer_list<int> list) {
        std::vector<Open> v;
        for (int r : list) v.push_back({r, K});
        return v;
    };
    run({
        {"full house at once", {2, 2, 5, 5, 5}, 1, rows({11, 9}), 16, -1, at(11, K), "00000"},
        {"four of a kind kept even with 4er Pasch open", {3, 3, 3, 3, 6}, 1, rows({10, 14}), 16, -1, -1, "11110"},
        {"2 2 5 5 6: the 5s kept for Fünfer and Pentoro", {2, 2, 5, 5, 6}, 1, rows({4, 14}), 16, -1, -1, "00110"},
        {"2 2 3 5 5: the 5s, then the highest open die", {2, 2, 3, 5, 5}, 1, rows({4}), 16, -1, -1, "00011"},
        {"2 2 3 5 5, Fünfer filled: the 2s", {2, 2, 3, 5, 5}, 1, rows({1}), 16, -1, -1, "11000"},
        {"two pairs, upper rows filled: Chance", {2, 2, 3, 5, 5}, 2, rows({15, 0}), 16, -1, at(15, K), "00000"},
        {"no pattern on roll 3: always -1", {1, 2, 4, 5, 6}, 3, rows({0, 15, 8}), 16, -1, -1, "10000"},
        {"five 6s on roll 3, nothing fitting open", {6, 6, 6, 6, 6}, 3, rows({}), 16, -1, -1, "00000"},
        {"small straight on roll 3: Chance first", {1, 2, 3, 4, 6}, 3, rows({15, 0}), 16, -1, at(15, K), "00000"},
        {"a pair on roll 3: its upper row", {1, 3, 3, 5, 6}, 3, rows({2, 15}), 16, -1, at(2, K), "00000"},
        {"only other columns open", {2, 2, 5, 5, 5}, 1, {{11, 3}}, 16, -1, -1, "00000"},
    }, 0);
}
