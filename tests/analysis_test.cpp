// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking of a roll's choices: exactly the cells a click would take,
// with the points their previews name, sorted best first with the loss
// against the best, topped by the strong player's own choice; and before the
// first roll the sheet's expectation, which in single-column play is the
// mean of the best choice over every first roll.
#include <cmath>
#include <set>

#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

struct Situation {
    const char* what;
    int mode;
    std::vector<std::pair<std::vector<int>, std::pair<int, int>>> before;  // earlier turns: dice, cell (row, column)
    std::vector<std::vector<int>> rolls;  // this turn's rolls (faces of the free dice)
};

// Whole turns of one roll each, entered where given, then the rolls of the
// turn under test; nothing is held, so every roll gives five new faces.
const Situation SITUATIONS[] = {
    {"single column, first roll", 0, {}, {{2, 3, 3, 5, 6}}},
    {"single column, third roll", 0, {{{6, 6, 6, 2, 1}, {5, 0}}}, {{1, 2, 3, 4, 4}, {5, 5, 2, 2, 1}, {3, 3, 3, 3, 6}}},
    {"seven columns, first roll", 1, {}, {{4, 4, 4, 4, 1}}},
    {"seven columns, pointers moved", 1, {{{1, 1, 1, 2, 3}, {0, 1}}, {{6, 6, 5, 5, 5}, {15, 2}}},
     {{1, 1, 2, 5, 6}, {2, 2, 2, 6, 6}}},
    {"seven columns, first-roll column closed", 1, {}, {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 5}}},
    {"second-roll column, third roll", 2, {{{2, 2, 2, 2, 5}, {1, 3}}}, {{1, 3, 4, 5, 6}, {6, 6, 6, 1, 2}, {1, 2, 3, 4, 5}}},
};

bool same_keep(const int* a, const int* b) { return std::equal(a + 1, a + 7, b + 1); }

}  // namespace

class Ranking : public GameTest {
protected:
    void play_to(const Situation& s) {
        program_reset();
        start_game(s.mode, OPT_PENTORO);
        tables_for(s.mode);
        for (const auto& [faces, cell] : s.before) {
            roll(faces);
            enter(cell.first, cell.second);
        }
        for (const auto& faces : s.rolls) roll(faces);
    }
};

TEST_F(Ranking, ListsTheOpenCellsWithTheirPreviewsBestFirst) {
    for (const Situation& s : SITUATIONS) {
        play_to(s);
        ASSERT_EQ(roll_count, static_cast<int>(s.rolls.size())) << s.what;
        const Analysis a = analyse_side(player_side_view());
        ASSERT_TRUE(a.ready) << s.what;

        std::set<int> listed, allowed;
        int keeps = 0;
        for (const AnalysisChoice& c : a.choices) {
            if (c.cell < 0) {
                ++keeps;
                continue;
            }
            EXPECT_TRUE(listed.insert(c.cell).second) << s.what << ": cell " << c.cell << " twice";
            const std::string preview = cell_preview(c.cell);
            EXPECT_NE(preview.find(": " + std::to_string(c.points) + " Punkt"), std::string::npos)
                << s.what << ": cell " << c.cell << " " << c.points << " against " << preview;
        }
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (entry_allowed(k)) allowed.insert(k);
        EXPECT_EQ(listed, allowed) << s.what;
        // Keeps only while another roll is allowed, and the best few of them.
        EXPECT_EQ(keeps, roll_count < 3 ? ANALYSIS_KEEPS : 0) << s.what;
        if (roll_count == 3) {
            EXPECT_TRUE(a.keeps.empty()) << s.what;
        }

        for (std::size_t i = 0; i < a.choices.size(); ++i) {
            if (i > 0) {
                EXPECT_LE(a.choices[i].value, a.choices[i - 1].value) << s.what << " at " << i;
            }
            EXPECT_NEAR(a.choices[i].loss, a.choices.front().value - a.choices[i].value, 1e-9) << s.what;
        }
        EXPECT_EQ(a.choices.front().loss, 0.0) << s.what;

        // The top of the list is what the strong player does, worth as much.
        const SideView side = player_side_view();
        const StrongChoice best = strong_choice(side);
        const AnalysisChoice& top = a.choices.front();
        EXPECT_EQ(top.cell, best.cell) << s.what;
        if (best.cell < 0) {
            EXPECT_TRUE(same_keep(top.kept, best.kept)) << s.what;
        }
        EXPECT_NEAR(top.value, strong_sheet_value(side) + best.value, 1e-9) << s.what;
    }
}

// Every keep of the roll is known, also the ones not listed, and a keep of
// dice the roll does not show is none.
TEST_F(Ranking, FindsEveryKeepOfTheRoll) {
    play_to(SITUATIONS[0]);  // 2 3 3 5 6: 2 x 3 x 2 x 2 = 24 keeps
    const Analysis a = analyse_side(player_side_view());
    EXPECT_EQ(a.keeps.size(), 24u);
    const int threes[7] = {0, 0, 0, 2, 0, 0, 0}, fours[7] = {0, 0, 0, 0, 1, 0, 0};
    ASSERT_NE(analysis_find_keep(a, threes), nullptr);
    EXPECT_EQ(analysis_find_keep(a, fours), nullptr);
    EXPECT_EQ(analysis_choice_text(*analysis_find_keep(a, threes)), "Halten: 3 3");
    EXPECT_EQ(analysis_find_cell(a, cell_index(ROW_CHANCE, 1)), nullptr) << "another column is played";
    ASSERT_NE(analysis_find_cell(a, cell_index(ROW_CHANCE, 0)), nullptr);
    EXPECT_EQ(analysis_find_cell(a, cell_index(ROW_CHANCE, 0))->points, 19);
}

// In single-column play the column values are exact expectations: the
// sheet's worth before a roll is the mean, over the 252 first rolls, of the
// best choice's worth after it.
TEST_F(Ranking, SheetValueIsTheMeanOfTheBestFirstRollChoice) {
    start_game(0, OPT_PENTORO);
    tables_for(0);
    // A column half played: the upper rows entered, a bonus still open.
    for (int r = ROW_ONES; r <= ROW_SIXES; ++r) {
        std::vector<int> faces(5, r + 1);
        faces[3] = faces[4] = r == ROW_ONES ? 2 : 1;
        roll(faces);
        enter(r, 0);
    }
    SideView side = player_side_view();
    const Analysis before = analyse_side(side);
    ASSERT_TRUE(before.ready);
    EXPECT_TRUE(before.choices.empty());
    side.roll = 1;
    double mean = 0;
    for (int i = 0; i < ROLLS; ++i) {
        const DiceSet& d = dice_sets()[FULL_ROLLS + i];
        std::copy(d.faces, d.faces + 5, side.dice);
        const Analysis after = analyse_side(side);
        ASSERT_FALSE(after.choices.empty());
        mean += d.chance * after.choices.front().value;
    }
    EXPECT_NEAR(mean, before.sheet_value, 1e-3);
}

TEST(AnalysisNumber, OneDecimalTheGermanWay) {
    const std::pair<double, const char*> cases[] = {
        {23.44, "23,4"}, {-3.36, "−3,4"}, {-0.04, "0,0"}, {0.0, "0,0"}, {1999.95, "2000,0"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(analysis_number(v), text) << v;
}
