// SPDX-License-Identifier: GPL-3.0-or-later
// The column values: the start values of each kind of column against figures
// from an independent solver, and end states small enough to work out by
// hand (a lone Chance, a lone first-roll Pentoro, a last Sechser deciding
// the bonus), which pin the roll levels, the Pentoro extra and the bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "game/game.h"

namespace {

struct StartCase {
    ColumnKind kind;
    int threshold;
    bool pentoro_plus;
    double expected;
};

class StartValue : public testing::TestWithParam<StartCase> {};

// Every category but the one of `row` filled.
int all_but(int row) { return FULL_MASK & ~(1 << category_bit(row)); }

double binomial_at_least(int n, double p, int k) {
    double sum = 0;
    for (int i = k; i <= n; ++i)
        sum += std::tgamma(n + 1) / (std::tgamma(i + 1) * std::tgamma(n - i + 1)) * std::pow(p, i) * std::pow(1 - p, n - i);
    return sum;
}

std::string case_name(const testing::TestParamInfo<StartCase>& i) {
    static const char* const kinds[] = {"free", "first_roll", "second_roll", "down", "up"};
    return std::string(kinds[i.param.kind]) + "_" + std::to_string(i.param.threshold) +
           (i.param.pentoro_plus ? "_extra" : "_plain");
}

}  // namespace

TEST_P(StartValue, MatchesTheIndependentFigureToTwoDecimals) {
    const StartCase c = GetParam();
    std::vector<float> v(TABLE_SIZE);
    solve_column(c.kind, c.threshold, c.pentoro_plus, v.data());
    EXPECT_NEAR(v[0], c.expected, 0.005);
}

// The free column's figures are checked ones; the first-roll and down
// column's were estimates of the same independent solver.
INSTANTIATE_TEST_SUITE_P(Kinds, StartValue,
                         testing::Values(StartCase{KIND_FREE, 63, true, 282.40}, StartCase{KIND_FREE, 64, true, 280.51},
                                         StartCase{KIND_FREE, 63, false, 275.01},
                                         StartCase{KIND_FIRST_ROLL, 63, true, 148.33},
                                         StartCase{KIND_DOWN, 63, true, 146.87}),
                         case_name);

// One die over three rolls, kept from 5 after the second and 4 after the
// first: 3.5, then 4.25, then 14/3; five dice make 70/3.
TEST(ColumnValues, LoneChanceByRollsAllowed) {
    std::vector<float> v(TABLE_SIZE);
    solve_column(KIND_SECOND_ROLL, 63, true, v.data());
    EXPECT_NEAR(v[table_slot(all_but(15), 0, 63)], 5 * 4.25, 1e-4) << "Chance, two rolls";
    solve_column(KIND_FREE, 63, true, v.data());
    EXPECT_NEAR(v[table_slot(all_but(15), 0, 63)], 70.0 / 3.0, 1e-4) << "Chance, three rolls";
    // Only the full column is worth nothing more.
    EXPECT_EQ(v[table_slot(FULL_MASK, 63, 63)], 0.0f);
}

TEST(ColumnValues, LastSechserDecidesTheBonus) {
    std::vector<float> v(TABLE_SIZE);
    solve_column(KIND_FREE, 63, true, v.data());
    // Sechser last: every six is kept, so each die shows six with 1 - (5/6)^3.
    const double p = 1 - std::pow(5.0 / 6.0, 3);
    const int sixes = all_but(5);
    EXPECT_NEAR(v[table_slot(sixes, 63, 63)], 30 * p, 1e-4) << "bonus already granted";
    EXPECT_NEAR(v[table_slot(sixes, 45, 63)], 30 * p + 35 * binomial_at_least(5, p, 3), 1e-4) << "three sixes reach 63";
    EXPECT_NEAR(v[table_slot(sixes, 44, 63)], 30 * p + 35 * binomial_at_least(5, p, 4), 1e-4) << "four sixes needed";
    solve_column(KIND_FREE, 64, true, v.data());
    EXPECT_NEAR(v[table_slot(sixes, 45, 64)], 30 * p + 35 * binomial_at_least(5, p, 4), 1e-4) << "threshold 64";

}

TEST(ColumnValues, FirstRollPentoroExtra) {
    std::vector<float> v(TABLE_SIZE);
    // A first-roll column with Pentoro left: five of a kind in one roll,
    // worth 50 + 5 x face + 30 with the extra, 50 without.
    solve_column(KIND_FIRST_ROLL, 63, true, v.data());
    EXPECT_NEAR(v[table_slot(all_but(14), 0, 63)], (6 * 80 + 5 * 21) / 7776.0, 1e-6);
    solve_column(KIND_FIRST_ROLL, 63, false, v.data());
    EXPECT_NEAR(v[table_slot(all_but(14), 0, 63)], 6 * 50 / 7776.0, 1e-6);
}

// The down column fills Einer first, the up column Chance first: a state of
// one order is no state of the other.
TEST(ColumnValues, PointerColumnsFollowTheirOrder) {
    std::vector<float> down(TABLE_SIZE), up(TABLE_SIZE);
    solve_column(KIND_DOWN, 63, true, down.data());
    solve_column(KIND_UP, 63, true, up.data());
    const int chance_left = all_but(15), einer_left = all_but(0);
    EXPECT_NEAR(down[table_slot(chance_left, 63, 63)], 70.0 / 3.0, 1e-4);
    EXPECT_EQ(up[table_slot(chance_left, 63, 63)], 0.0f);
    EXPECT_NEAR(up[table_slot(einer_left, 63, 63)], 5 * (1 - std::pow(5.0 / 6.0, 3)), 1e-4);
    EXPECT_EQ(down[table_slot(einer_left, 63, 63)], 0.0f);
}

// Every table of the default rules against figures taken from the solver as
// it stood before it was made fast (double arithmetic, one state at a time):
// the states of value 0 exactly, two sums over the whole table and eight
// values along it within float rounding.  One kind per test, so that each
// process computes one table; the file it makes is checked too.
namespace {

struct Fingerprint {
    ColumnKind kind;
    int nonzero;
    double sum, weighted;
    struct { int slot; double value; } sample[8];
    std::size_t file_budget;  // the cache file's bytes at most: 3 MB for the five
};

const Fingerprint EARLIER[] = {
    {KIND_FREE, 715200, 84546049.335, 42226779.825,
     {{66555, 79.5370}, {199667, 55.9314}, {332779, 67.7902}, {465891, 47.5206},
      {599003, 49.1797}, {732115, 28.0225}, {865227, 36.2456}, {998339, 18.4633}},
     1'040'000},
    {KIND_FIRST_ROLL, 715200, 41879204.950, 20916886.750,
     {{66555, 36.7858}, {199667, 31.1103}, {332779, 32.0006}, {465891, 26.2271},
      {599003, 13.3265}, {732115, 8.6317}, {865227, 9.1488}, {998339, 4.6296}},
     930'000},
    {KIND_SECOND_ROLL, 715200, 66094100.584, 33011201.319,
     {{66555, 61.1040}, {199667, 46.5465}, {332779, 52.1382}, {465891, 39.6634},
      {599003, 33.0428}, {732115, 20.2077}, {865227, 23.7467}, {998339, 12.3536}},
     1'010'000},
    {KIND_DOWN, 681, 51646.675, 25683.177,
     {{474, 136.7456}, {2037, 113.7447}, {4138, 101.1058}, {16575, 70.1860},
      {33236, 64.5747}, {66537, 55.4211}, {133118, 36.9578}, {532435, 23.3333}},
     10'000},
    {KIND_UP, 236, 4081.974, 1942.582,
     {{1062910, 47.4045}, {1063959, 33.0255}, {1064465, 12.6389}, {1064494, 41.9715},
      {1064721, 6.3194}, {1064750, 6.5266}, {1064846, 2.1065}, {1064875, 2.1065}},
     10'000},
};

class EarlierTable : public testing::TestWithParam<Fingerprint> {};

std::string fingerprint_name(const testing::TestParamInfo<Fingerprint>& i) {
    static const char* const kinds[] = {"free", "first_roll", "second_roll", "down", "up"};
    return kinds[i.param.kind];
}

}  // namespace

TEST_P(EarlierTable, SameValuesWithinFloatRounding) {
    const Fingerprint f = GetParam();
    std::vector<float> v(TABLE_SIZE);
    solve_column(f.kind, 63, true, v.data());
    double sum = 0, weighted = 0;
    int nonzero = 0;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(TABLE_SIZE); ++i) {
        sum += v[i];
        // Weights in [0, 1) that no two neighbouring slots share.
        weighted += v[i] * static_cast<double>((i * 2654435761u >> 22) & 1023) / 1024.0;
        if (v[i] != 0) ++nonzero;
    }
    EXPECT_EQ(nonzero, f.nonzero);
    EXPECT_NEAR(sum, f.sum, 1e-5 * f.sum);
    EXPECT_NEAR(weighted, f.weighted, 1e-5 * f.weighted);
    for (const auto& s : f.sample) EXPECT_NEAR(v[static_cast<std::size_t>(s.slot)], s.value, 1e-3) << s.slot;

    // The cache keeps the table as it is, in little room: the files of a
    // column mode, at most all five, fit in 3 MB.
    const std::vector<std::uint8_t> file = table_encode(f.kind, 63, true, v.data());
    EXPECT_LE(file.size(), f.file_budget);
    std::vector<float> back;
    ASSERT_TRUE(table_decode(file, f.kind, 63, true, back));
    EXPECT_TRUE(back == v) << "read back, the table differs";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EarlierTable, testing::ValuesIn(EARLIER), fingerprint_name);
