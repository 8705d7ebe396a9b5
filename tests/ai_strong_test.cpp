// SPDX-License-Identifier: GPL-3.0-or-later
// The strong player's decisions on small sheets: the keeps that the roll
// levels call for, entries whose worth lies in the column value rather than
// the points, and the column rules of each mode, which it must keep even
// when a forbidden cell would score more.
#include "tests/ai_sheet.h"

namespace {

struct Case {
    const char* what;
    std::vector<int> dice;
    int roll;
    std::vector<std::pair<int, int>> open;  // on a closed sheet
    int down_row, up_row, current_column;
    int expected;       // cell, or -1
    const char* kept;   // hold flags after the decision
};

}  // namespace

class Strong : public CpuSheet {
protected:
    void run(const std::vector<Case>& cases, int mode) {
        play_rules.column_mode = mode;
        tables_for(mode);
        for (const Case& c : cases) {
            only_open(c.open, c.down_row, c.up_row);
            cpu_current_column = c.current_column;
            roll_is(c.dice, c.roll);
            std::fill(cpu_held, cpu_held + 5, 1);  // a release must show
            EXPECT_EQ(strong_decide(), c.expected) << c.what;
            if (c.expected < 0) {
                EXPECT_EQ(kept(), std::string(c.kept)) << c.what;
            }
        }
    }
};

TEST_F(Strong, SingleColumnPlay) {
    run({
            // Chance alone: keep what beats the re-roll's worth, 4.25 with
            // two rolls left and 3.5 with one.
            {"chance, first roll", {1, 1, 2, 6, 6}, 1, {{15, 0}}, 16, -1, 0, -1, "00011"},
            {"chance, second roll", {1, 4, 5, 6, 6}, 2, {{15, 0}}, 16, -1, 0, -1, "01111"},
            {"chance, third roll", {1, 1, 1, 1, 2}, 3, {{15, 0}}, 16, -1, 0, at(15, 0), ""},
            {"pentoro: keep the three", {3, 3, 3, 5, 6}, 1, {{14, 0}}, 16, -1, 0, -1, "11100"},
            {"large straight taken at once", {1, 2, 3, 4, 5}, 1, {{13, 0}, {15, 0}}, 16, -1, 0, at(13, 0), ""},
            // Only the current column: column 0's open Chance would score 29.
            {"current column only", {5, 6, 6, 6, 6}, 3, {{15, 0}, {0, 2}}, 16, -1, 2, at(0, 2), ""},
        },
        0);
}

TEST_F(Strong, SevenColumnRules) {
    run({
            // Only the first-roll column left: the entry must come now.  Chance
            // would score 7, but a later Chance is worth 17.5 on its first
            // roll against 1.23 for a large straight, so the straight goes.
            {"first-roll column at once", {1, 1, 1, 2, 2}, 1, {{13, 0}, {15, 0}}, 16, -1, 0, at(13, 0), ""},
            // Down column at row 3: four fives may not go to row 4.
            {"down pointer", {1, 5, 5, 5, 5}, 3, {{3, 1}, {4, 1}}, 3, -1, 0, at(3, 1), ""},
            {"up pointer", {2, 2, 2, 2, 2}, 3, {{14, 2}, {15, 2}}, 16, 15, 0, at(15, 2), ""},
            // First-roll column closed after the first roll: the free column's
            // Chance takes the five of a kind.
            {"first-roll column closed", {6, 6, 6, 6, 6}, 2, {{14, 0}, {15, 3}}, 16, -1, 0, at(15, 3), ""},
        },
        1);
}

TEST_F(Strong, SecondRollColumn) {
    run({
            {"last chance for column 3", {1, 1, 1, 1, 2}, 2, {{15, 3}}, 16, -1, 0, at(15, 3), ""},
            {"column 3 closed after the second roll", {6, 6, 6, 6, 6}, 3, {{15, 3}}, 16, -1, 0, -1, "00000"},
            {"free column 4 after the third", {6, 6, 6, 6, 6}, 3, {{15, 3}, {15, 4}}, 16, -1, 0, at(15, 4), ""},
        },
        2);
}
