// SPDX-License-Identifier: GPL-3.0-or-later
// The building blocks of the computer's decisions, each on a small sheet:
// which cell a candidate offers, where a group of equal dice goes by the
// columns' deviations, which die is kept for the upper section, the scratch
// and lower-row searches, the keeps for the sets and the hold patterns.
#include "tests/ai_sheet.h"

using Blocks = CpuSheet;

// Each candidate offers only what the column rules allow right now.
TEST_F(Blocks, CandidatesFollowTheColumnRules) {
    cpu_down_row = 3;
    cpu_up_row = 12;
    struct Case { const char* what; int mode, roll; int (*candidate)(int); int row, expected; } cases[] = {
        {"first-roll column after roll 1", 1, 1, first_roll_cell, 4, at(4, 0)},
        {"first-roll column after roll 2", 1, 2, first_roll_cell, 4, NO_CELL},
        {"second-roll column in mode 1", 1, 1, second_roll_cell, 4, NO_CELL},
        {"second-roll column, mode 2, roll 2", 2, 2, second_roll_cell, 4, at(4, 3)},
        {"second-roll column, mode 2, roll 3", 2, 3, second_roll_cell, 4, NO_CELL},
        {"down column at its pointer", 1, 3, down_cell, 3, at(3, 1)},
        {"down column off its pointer", 1, 1, down_cell, 4, NO_CELL},
        {"up column at its pointer", 1, 2, up_cell, 12, at(12, 2)},
        {"up column off its pointer", 1, 2, up_cell, 13, NO_CELL},
        {"free column 3 in mode 1", 1, 3, free_cell, 4, at(4, 3)},
        {"free columns start at 4 in mode 2", 2, 1, free_cell, 4, at(4, 4)},
    };
    for (const Case& c : cases) {
        play_rules.column_mode = c.mode;
        cpu_roll_count = c.roll;
        EXPECT_EQ(c.candidate(c.row), c.expected) << c.what;
    }
    cpu_sheet[at(3, 1)] = 12;
    EXPECT_EQ(down_cell(3), NO_CELL) << "a filled cell is never offered";
}

// A pair of 4s (dice 2 and 3 of 1, 2, 4, 4, 6) with "Vierer" open in every
// free column: the column is chosen by how its deviation covers the cost.
TEST_F(Blocks, PlaceUpperGroupChoosesTheColumnByDeviation) {
    struct Case {
        const char* what;
        int devs[4];
        int down_row, dev1, up_row, dev2, q, expected;
    } cases[] = {
        {"smallest surplus wins", {-2, 9, 5, 6}, 16, 0, -1, 0, PLACE_SAFE, at(3, 5)},
        {"tie goes to the lower column", {6, 5, 5, 9}, 16, 0, -1, 0, PLACE_SAFE, at(3, 4)},
        {"surplus above five", {-2, 20, -1, 0}, 16, 0, -1, 0, PLACE_SAFE, at(3, 4)},
        {"down column when its deviation pays", {4, 4, 4, 4}, 3, 4, -1, 0, PLACE_SAFE, at(3, 1)},
        {"down column short of the cost", {4, 9, 9, 9}, 3, 3, -1, 0, PLACE_SAFE, at(3, 3)},
        {"up column when its deviation pays", {4, 4, 4, 4}, 16, 0, 3, 7, PLACE_SAFE, at(3, 2)},
        {"no safe column", {-2, 0, -1, 0}, 16, 0, -1, 0, PLACE_SAFE, GROUP_NOT_PLACED},
        {"any: a column with surplus", {-2, 1, -1, 3}, 16, 0, -1, 0, PLACE_ANY, at(3, 4)},
        {"any: a column on par", {-2, 0, -1, 0}, 16, 0, -1, 0, PLACE_ANY, at(3, 4)},
        {"down column below par is passed over", {-2, 0, -1, 0}, 3, -9, -1, 0, PLACE_ANY, at(3, 4)},
    };
    for (const Case& c : cases) {
        close_all();
        open_row(3, {3, 4, 5, 6});
        devs({c.devs[0], c.devs[1], c.devs[2], c.devs[3]});
        cpu_down_row = c.down_row;
        cpu_up_row = c.up_row;
        if (c.down_row == 3) open(3, 1);
        if (c.up_row == 3) open(3, 2);
        cpu_col_totals[1][UPPER_DEVIATION] = c.dev1;
        cpu_col_totals[2][UPPER_DEVIATION] = c.dev2;
        roll_is({1, 2, 4, 4, 6}, 3);
        EXPECT_EQ(place_upper_group(2, c.q), c.expected) << c.what;
        EXPECT_EQ(kept(), "00000") << c.what;
    }
}

// With every open column below par, PLACE_ANY spreads the group at random:
// the cell is the first drawn column whose row is empty.
TEST_F(Blocks, PlaceAnyFallsBackToARandomFreeColumn) {
    for (int seed = 1; seed <= 20; ++seed) {
        hl::seed(seed);
        draws().clear();
        close_all();
        open_row(3, {5, 6});
        devs({-3, -3, -3, -3});
        roll_is({1, 2, 4, 4, 6}, 3);
        const int cell = place_upper_group(2, PLACE_ANY);
        ASSERT_FALSE(draws().empty()) << seed;
        for (std::size_t i = 0; i + 1 < draws().size(); ++i) EXPECT_LT(draws()[i].second, 2) << seed;
        EXPECT_EQ(draws().back().first, 4);
        if (draws().back().second >= 2) EXPECT_EQ(cell, at(3, 3 + draws().back().second)) << seed;
        else EXPECT_EQ(cell, at(3, 5)) << "ten misses: the first free column with the row open";
    }
}

// Ones and twos may go below par into a free column that still has a high
// row open; ten misses and the group is not placed.
TEST_F(Blocks, SafeOnesGoToARandomColumnWithHighRowsOpen) {
    bool placed = false, missed = false;
    for (int seed = 1; seed <= 500 && !(placed && missed); ++seed) {
        hl::seed(seed);
        draws().clear();
        close_all();
        open_row(0, {3, 4, 5, 6});
        open(4, 5);  // only column 5 still has "Fünfer" to come
        devs({0, 0, 0, 0});
        roll_is({1, 1, 3, 5, 6}, 3);
        const int cell = place_upper_group(0, PLACE_SAFE);
        int hits = 0;
        for (auto [n, r] : draws()) {
            EXPECT_EQ(n, 4);
            if (r == 2) ++hits;
        }
        if (cell == GROUP_NOT_PLACED) {
            missed = true;
            EXPECT_EQ(draws().size(), 10u) << seed;
            EXPECT_EQ(hits, 0) << seed;
        } else {
            placed = true;
            EXPECT_EQ(cell, at(0, 5)) << seed;
            EXPECT_EQ(draws().back().second, 2) << seed;
            EXPECT_EQ(hits, 1) << seed;
        }
    }
    EXPECT_TRUE(placed && missed);

    // No free column with a high row open: always ten draws, never placed.
    close_all();
    open_row(0, {3, 4, 5, 6});
    draws().clear();
    roll_is({1, 1, 3, 5, 6}, 3);
    EXPECT_EQ(place_upper_group(0, PLACE_SAFE), GROUP_NOT_PLACED);
    EXPECT_EQ(draws().size(), 10u);
}

// In keep mode the group is kept wherever its row is open for a later roll,
// and a cell is never returned.
TEST_F(Blocks, PlaceUpperGroupKeepModeKeepsOrGivesUp) {
    struct Case { const char* what; int r, c, down_row, up_row; int expected; const char* kept; } cases[] = {
        {"a free column", 3, 6, 16, -1, -1, "00110"},
        {"the down column at its pointer", 3, 1, 3, -1, -1, "00110"},
        {"the up column at its pointer", 3, 2, 16, 3, -1, "00110"},
        {"the down column off its pointer", 3, 1, 2, -1, GROUP_NOT_PLACED, "00000"},
        {"only the first-roll column", 3, 0, 16, -1, GROUP_NOT_PLACED, "00000"},
    };
    for (const Case& c : cases) {
        only_open({{c.r, c.c}}, c.down_row, c.up_row);
        roll_is({1, 2, 4, 4, 6}, 1);
        EXPECT_EQ(place_upper_group(2, 3), c.expected) << c.what;
        EXPECT_EQ(kept(), c.kept) << c.what;
    }
}

// One die for the upper section: the up column from the highest die down,
// the down column from the lowest die up, then the highest open free face.
TEST_F(Blocks, KeepDieForUpper) {
    struct Case { const char* what; std::vector<std::pair<int, int>> open; int down_row, up_row; const char* kept; } cases[] = {
        {"up column's Fünfer before a free Sechser", {{4, 2}, {5, 3}}, 16, 4, "00010"},
        {"down column's Zweier before a free Sechser", {{1, 1}, {5, 3}}, 1, -1, "01000"},
        {"up before down", {{1, 1}, {2, 2}}, 1, 2, "00100"},
        {"highest open free face", {{2, 4}, {4, 6}}, 16, -1, "00010"},
        {"nothing open", {}, 16, -1, "00000"},
    };
    for (const Case& c : cases) {
        only_open(c.open, c.down_row, c.up_row);
        roll_is({1, 2, 3, 5, 6}, 1);
        EXPECT_EQ(keep_die_for_upper(), -1) << c.what;
        EXPECT_EQ(kept(), c.kept) << c.what;
    }
}

// The searches that end a third roll: a face of the dice, the lowest upper
// row to scratch, a lower row outside the first-roll column.
TEST_F(Blocks, UpperAndLowerSearches) {
    struct Case { const char* what; int (*search)(); std::vector<std::pair<int, int>> open; int down_row, up_row, expected; } cases[] = {
        {"lowest upper: up column before down", enter_lowest_upper, {{3, 2}, {0, 1}}, 0, 3, at(3, 2)},
        {"lowest upper: free columns first", enter_lowest_upper, {{4, 5}, {1, 6}, {0, 1}}, 0, -1, at(1, 6)},
        {"lowest upper: nothing open", enter_lowest_upper, {{0, 0}}, 16, -1, -1},
        {"face of dice: highest face in a free column", enter_face_of_dice, {{0, 3}, {4, 6}}, 16, -1, at(4, 6)},
        {"face of dice: free before up", enter_face_of_dice, {{0, 3}, {5, 2}}, 16, 5, at(0, 3)},
        {"face of dice: no face open", enter_face_of_dice, {{3, 3}}, 16, -1, -1},
        {"Chance only in the first-roll column", [] { return find_lower_cell(15); }, {{15, 0}}, 16, -1, -1},
        {"Chance: up, down, free", [] { return find_lower_cell(15); }, {{15, 1}, {15, 2}, {15, 3}}, 15, 15, at(15, 2)},
        {"Chance: down before free", [] { return find_lower_cell(15); }, {{15, 1}, {15, 4}}, 15, 14, at(15, 1)},
    };
    for (const Case& c : cases) {
        only_open(c.open, c.down_row, c.up_row);
        roll_is({1, 2, 3, 5, 6}, 3);
        EXPECT_EQ(c.search(), c.expected) << c.what;
    }
}

// Keeping for "3er Pasch", "4er Pasch" or "Pentoro" needs one of them open
// for a later roll.
TEST_F(Blocks, KeepForSets) {
    close_all();
    cpu_down_row = 8;
    cpu_up_row = 15;
    open(15, 2);
    open(8, 1);
    open_row(9, {0});
    roll_is({2, 2, 2, 5, 5}, 1);
    EXPECT_EQ(keep_for_sets(3, 4), 0);
    EXPECT_EQ(kept(), "00000");

    cpu_down_row = 9;
    open(9, 1);
    EXPECT_EQ(keep_for_sets(3, 4), -1);
    EXPECT_EQ(kept(), "00011");

    roll_is({2, 2, 2, 5, 5}, 1);
    close(9, 1);
    open(14, 6);
    EXPECT_EQ(keep_for_sets(-1, 0), -1);
    EXPECT_EQ(kept(), "11100") << "the three of the full house";
}

// The hold patterns on the dice they are made for, and the variants that
// name the positions.
TEST_F(Blocks, HoldPatternsAndVariants) {
    struct Case { const char* what; std::vector<int> dice; void (*keep)(); const char* kept; } cases[] = {
        {"four, odd die high", {2, 2, 2, 2, 5}, keep_four, "11110"},
        {"four, odd die low", {1, 5, 5, 5, 5}, keep_four, "01111"},
        {"three of a full house, low", {3, 3, 3, 6, 6}, keep_three_end, "11100"},
        {"three of a full house, high", {2, 2, 6, 6, 6}, keep_three_end, "00111"},
        {"run variant 0", {1, 2, 3, 4, 6}, [] { keep_run(run_variant()); }, "11110"},
        {"run variant 1", {1, 1, 2, 3, 4}, [] { keep_run(run_variant()); }, "10111"},
        {"run variant 2", {1, 2, 3, 3, 4}, [] { keep_run(run_variant()); }, "11011"},
        {"run variant 3's dice", {1, 2, 3, 4, 4}, [] { keep_run(3); }, "11101"},
        {"run variant 4", {1, 3, 4, 5, 6}, [] { keep_run(run_variant()); }, "01111"},
        {"triple variant 0", {4, 4, 4, 5, 6}, [] { keep_three(triple_variant()); }, "11100"},
        {"triple variant 1", {1, 4, 4, 4, 6}, [] { keep_three(triple_variant()); }, "01110"},
        {"triple variant 2", {1, 2, 4, 4, 4}, [] { keep_three(triple_variant()); }, "00111"},
        {"pairs variant 0", {2, 2, 5, 5, 6}, [] { keep_two_pairs(pairs_variant()); }, "11110"},
        {"pairs variant 1", {2, 2, 3, 5, 5}, [] { keep_two_pairs(pairs_variant()); }, "11011"},
        {"pairs variant 2", {1, 5, 5, 6, 6}, [] { keep_two_pairs(pairs_variant()); }, "01111"},
    };
    for (const Case& c : cases) {
        roll_is(c.dice, 1);
        c.keep();
        EXPECT_EQ(kept(), c.kept) << c.what;
    }

    // The patterns are tested in order: the first that holds names the roll.
    struct Pat { std::vector<int> dice; DicePattern expected; } patterns[] = {
        {{3, 3, 3, 3, 3}, PAT_FIVE},   {{2, 3, 4, 5, 6}, PAT_LARGE},     {{1, 1, 1, 1, 2}, PAT_FOUR},
        {{2, 2, 5, 5, 5}, PAT_FULL},   {{1, 2, 3, 4, 4}, PAT_SMALL},     {{2, 3, 3, 3, 6}, PAT_THREE},
        {{1, 1, 4, 6, 6}, PAT_TWO_PAIRS}, {{1, 2, 4, 6, 6}, PAT_PAIR}, {{1, 2, 4, 5, 6}, PAT_NONE},
    };
    for (const Pat& p : patterns) {
        roll_is(p.dice, 1);
        EXPECT_EQ(dice_pattern(), p.expected) << p.dice[0] << p.dice[1] << p.dice[2] << p.dice[3] << p.dice[4];
    }
}
