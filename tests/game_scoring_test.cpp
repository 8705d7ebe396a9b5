// SPDX-License-Identifier: GPL-3.0-or-later
// The points of every category for rolls that sit on each category's edges,
// the Pentoro setting, the dice order, and the bonus threshold.
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"

using Scoring = Morvadel;

namespace {
// Rows in sheet order: Einer..Sechser, 2 Paar, 3er, 4er, FullHouse, Kl., Gr., Pentoro, Chance.
constexpr int ROWS[14] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};

struct Roll {
    std::int32_t dice[5];
    int points[14];  // per ROWS entry, Pentoro without the setting
};

// One line per roll; each names the edge it guards.
const Roll ROLLS[] = {
    // 1  2  3  4   5   6 |2P 3P 4P  FH  Kl  Gr  Pe  Ch
    {{2, 2, 5, 5, 5}, {0, 4, 0, 0, 15, 0, 19, 19, 0, 25, 0, 0, 0, 19}},   // full house
    {{1, 4, 4, 4, 4}, {1, 0, 0, 16, 0, 0, 17, 17, 17, 0, 0, 0, 0, 17}},   // four of a kind is two pairs
    {{6, 6, 6, 6, 6}, {0, 0, 0, 0, 0, 30, 30, 30, 30, 25, 0, 0, 50, 30}}, // five of a kind everywhere
    {{1, 1, 1, 1, 1}, {5, 0, 0, 0, 0, 0, 5, 5, 5, 25, 0, 0, 50, 5}},
    {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 0, 30, 0, 0, 16}},     // small straight, low end
    {{1, 3, 4, 5, 6}, {1, 0, 3, 4, 5, 6, 0, 0, 0, 0, 30, 0, 0, 19}},     // small straight, high end
    {{2, 3, 3, 4, 5}, {0, 2, 6, 4, 5, 0, 0, 0, 0, 0, 30, 0, 0, 17}},     // pair inside the straight
    {{1, 1, 2, 3, 4}, {2, 2, 3, 4, 0, 0, 0, 0, 0, 0, 30, 0, 0, 11}},     // pair below the straight
    {{3, 4, 5, 6, 6}, {0, 0, 3, 4, 5, 12, 0, 0, 0, 0, 30, 0, 0, 24}},    // pair on top of it
    {{1, 2, 4, 5, 6}, {1, 2, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 18}},      // a gap: no straight
    {{2, 3, 4, 5, 6}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 30, 40, 0, 20}},    // large straight is small too
    {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 30, 40, 0, 15}},
    {{1, 1, 2, 2, 3}, {2, 4, 3, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 9}},       // two pairs, odd die last
    {{1, 2, 2, 3, 3}, {1, 4, 6, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 11}},     // two pairs, odd die first
    {{1, 1, 2, 3, 3}, {2, 2, 6, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 10}},     // two pairs around the odd die
    {{2, 2, 2, 3, 4}, {0, 6, 3, 4, 0, 0, 0, 13, 0, 0, 0, 0, 0, 13}},     // three low: no pairs, no house
    {{1, 3, 3, 3, 6}, {1, 0, 9, 0, 0, 6, 0, 16, 0, 0, 0, 0, 0, 16}},     // three in the middle
    {{1, 2, 5, 5, 5}, {1, 2, 0, 0, 15, 0, 0, 18, 0, 0, 0, 0, 0, 18}},    // three high
    {{1, 1, 1, 2, 2}, {3, 4, 0, 0, 0, 0, 7, 7, 0, 25, 0, 0, 0, 7}},      // full house, three low
    {{3, 3, 3, 3, 5}, {0, 0, 12, 0, 5, 0, 17, 17, 17, 0, 0, 0, 0, 17}},  // four low
};
}  // namespace

TEST_F(Scoring, EveryRowOfEveryRoll) {
    play_rules.pentoro_plus = 0;
    for (const Roll& r : ROLLS) {
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(score_category(ROWS[i], r.dice, 1), r.points[i])
                << "dice " << r.dice[0] << r.dice[1] << r.dice[2] << r.dice[3] << r.dice[4]
                << " row " << ROWS[i];
        }
    }
}

// The order the dice are shown in (descending after sort2, anything without
// presorting) must not change a single value.
TEST_F(Scoring, AnyOrderScoresLikeAscending) {
    for (const Roll& r : ROLLS) {
        std::int32_t reversed[5] = {r.dice[4], r.dice[3], r.dice[2], r.dice[1], r.dice[0]};
        std::int32_t shuffled[5] = {r.dice[2], r.dice[4], r.dice[0], r.dice[3], r.dice[1]};
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(score_category(ROWS[i], reversed, 2), r.points[i]) << "reversed, row " << ROWS[i];
            EXPECT_EQ(score_category(ROWS[i], shuffled, 2), r.points[i]) << "shuffled, row " << ROWS[i];
        }
    }
}

TEST_F(Scoring, PentoroWithAndWithoutTheSetting) {
    struct Case { int face; int plus; int rolls; int points; } cases[] = {
        {2, 0, 1, 50}, {2, 0, 3, 50}, {6, 0, 1, 50},
        {2, 1, 1, 90}, {2, 1, 2, 60}, {2, 1, 3, 60},
        {6, 1, 1, 110}, {6, 1, 2, 80}, {1, 1, 1, 85}, {1, 1, 3, 55},
    };
    for (const Case& c : cases) {
        play_rules.pentoro_plus = c.plus;
        const std::int32_t five[5] = {c.face, c.face, c.face, c.face, c.face};
        EXPECT_EQ(score_category(ROW_PENTORO, five, c.rolls), c.points)
            << "face " << c.face << " plus " << c.plus << " rolls " << c.rolls;
        // The setting changes nothing but Pentoro.
        EXPECT_EQ(score_category(ROW_CHANCE, five, c.rolls), 5 * c.face);
        const std::int32_t four[5] = {c.face, c.face, c.face, c.face, c.face == 6 ? 5 : 6};
        EXPECT_EQ(score_category(ROW_PENTORO, four, c.rolls), 0);
    }
}

// Dice that were never rolled (0) or that a damaged saved game might carry
// score nothing rather than something a real roll could never give.
TEST_F(Scoring, FacesOutsideOneToSixScoreNothing) {
    const std::int32_t zeros[5] = {0, 0, 0, 0, 0};
    const std::int32_t wild[5] = {7, 7, 7, 7, 7};
    const std::int32_t huge[5] = {2147483647, 2147483647, 2147483647, 2147483647, 2147483647};
    for (int row : ROWS) {
        EXPECT_EQ(score_category(row, zeros, 1), 0) << row;
        EXPECT_EQ(score_category(row, wild, 1), 0) << row;
        EXPECT_EQ(score_category(row, huge, 1), 0) << row;
    }
    const std::int32_t fine[5] = {1, 2, 3, 4, 5};
    for (int row : {6, 7, 16, 17, -1, 18, 200}) EXPECT_EQ(score_category(row, fine, 1), 0) << row;
}

TEST_F(Scoring, BonusThresholdAndDeviation) {
    struct Case { int threshold; int upper_sum; bool reached; } cases[] = {
        {63, 63, true}, {63, 62, false}, {63, 64, true},
        {64, 64, true}, {64, 63, false}, {64, 0, false},
    };
    for (const Case& c : cases) {
        play_rules.bonus_threshold = c.threshold;
        EXPECT_EQ(bonus_reached(c.upper_sum), c.reached) << c.threshold << " " << c.upper_sum;
    }
    // On course (every row at par) is 0 with 63 and one short with 64.
    play_rules.bonus_threshold = 63;
    EXPECT_EQ(bonus_deviation(0), 0);
    EXPECT_EQ(bonus_deviation(-4), -4);
    EXPECT_EQ(bonus_deviation(5), 5);
    play_rules.bonus_threshold = 64;
    EXPECT_EQ(bonus_deviation(0), -1);
    EXPECT_EQ(bonus_deviation(1), 0);

    EXPECT_EQ(upper_deviation(3, 12), 0);    // three fours in Vierer
    EXPECT_EQ(upper_deviation(3, 20), 8);
    EXPECT_EQ(upper_deviation(0, 0), -3);    // a zero entry in Einer
    EXPECT_EQ(upper_deviation(5, 0), -18);
}
