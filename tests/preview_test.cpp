// SPDX-License-Identifier: GPL-3.0-or-later
// Cell previews of the player's sheet: the tooltip of an empty cell names its
// points for the dice or the column rule that closes it, a frame marks the
// cells a click would take, and both follow rolls, entries, undo and the
// computer's turn.  Each case then clicks the cell: the entry must agree.
#include <string>
#include <vector>

#include "tests/game_play.h"

namespace {

std::string tip(int k) { return pf::get_str(pf::ctl("OU", k), pf::T_TOOLTIP); }
bool framed(int k) { return pf::get("OU", k, pf::P_OUTLINE) == COLOUR_ACCEPTS; }

int framed_count() {
    int n = 0;
    for (int k = 0; k < SHEET_CELLS; ++k) n += framed(k);
    return n;
}
int tipped_count() {
    int n = 0;
    for (int k = 0; k < SHEET_CELLS; ++k) n += !tip(k).empty();
    return n;
}

}  // namespace

using Preview = GameTest;

struct PreviewCase {
    const char* what;
    int mode, options;
    std::vector<std::vector<int>> rolls;  // five faces per roll, nothing held
    int row, col;
    const char* tip;
    bool accepts;
    const char* entered;  // what the cell shows after the click ("" = refused)
};

const PreviewCase PREVIEW_CASES[] = {
    {"Chance in a free column", 1, 0, {{1, 2, 3, 4, 6}}, 15, 3, "Chance: 16 Punkte", true, "16"},
    {"one point is singular", 1, 0, {{1, 2, 3, 4, 6}}, 0, 4, "Einer: 1 Punkt", true, "1"},
    {"a category the dice miss is struck out", 1, 0, {{1, 2, 3, 4, 6}}, 9, 5, "3er Pasch: 0 Punkte (gestrichen)", true, "-"},
    {"first-roll column after the first roll", 1, 0, {{1, 2, 3, 4, 6}}, 15, 0, "Chance: 16 Punkte", true, "16"},
    {"first-roll column after the second roll", 1, 0, {{1, 1, 1, 1, 1}, {1, 2, 3, 4, 6}}, 15, 0,
     "Spalte 1. Wf: nur nach dem ersten Wurf", false, ""},
    {"down column below its pointer", 1, 0, {{1, 2, 3, 4, 6}}, 1, 1, "Spalte Ab: als Nächstes Einer", false, ""},
    {"down column at its pointer", 1, 0, {{1, 2, 3, 4, 6}}, 0, 1, "Einer: 1 Punkt", true, "1"},
    {"up column above its pointer", 1, 0, {{1, 2, 3, 4, 6}}, 14, 2, "Spalte Auf: als Nächstes Chance", false, ""},
    {"Pentoro with the first roll, extras on", 1, OPT_PENTORO, {{6, 6, 6, 6, 6}}, 14, 3,
     "Pentoro: 110 Punkte (davon 30 für den ersten Wurf)", true, "110"},
    {"Pentoro after the second roll, extras on", 1, OPT_PENTORO, {{1, 2, 3, 4, 5}, {6, 6, 6, 6, 6}}, 14, 3,
     "Pentoro: 80 Punkte", true, "80"},
    {"Pentoro without the extras", 1, 0, {{6, 6, 6, 6, 6}}, 14, 3, "Pentoro: 50 Punkte", true, "50"},
    {"mode 2: second-roll column after the second roll", 2, 0, {{1, 1, 1, 1, 2}, {1, 2, 3, 4, 6}}, 15, 3,
     "Chance: 16 Punkte", true, "16"},
    {"mode 2: second-roll column after the third roll", 2, 0, {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 2, 3, 4, 6}},
     15, 3, "Spalte 2. Wf: nur bis zum zweiten Wurf", false, ""},
    {"mode 1: the fourth column is free after the third roll", 1, 0,
     {{1, 1, 1, 1, 2}, {1, 1, 1, 2, 2}, {1, 2, 3, 4, 6}}, 15, 3, "Chance: 16 Punkte", true, "16"},
    {"single columns: another column", 0, 0, {{1, 2, 3, 4, 6}}, 15, 2, "Einzelne Spalten: gespielt wird Spalte 1", false, ""},
    {"single columns: the column played", 0, 0, {{1, 2, 3, 4, 6}}, 10, 0, "4er Pasch: 0 Punkte (gestrichen)", true, "-"},
};

TEST_F(Preview, TooltipFrameAndEntryAgree) {
    for (const PreviewCase& c : PREVIEW_CASES) {
        SCOPED_TRACE(c.what);
        program_reset();
        start_game(c.mode, c.options);
        for (const std::vector<int>& faces : c.rolls) roll(faces);
        const int k = cell_index(c.row, c.col);
        EXPECT_EQ(tip(k), c.tip);
        EXPECT_EQ(cell_preview(k), c.tip);
        EXPECT_EQ(framed(k), c.accepts);
        enter(c.row, c.col);
        EXPECT_EQ(cell(c.row, c.col), c.entered);
        EXPECT_EQ(has_rolled, c.accepts ? 0 : 1) << "a refused click leaves the turn as it was";
    }
}

// The frame marks exactly the cells a click takes: after the first roll of
// mode 1 the four free columns, the first-roll column and one cell each of
// the down and up columns; after the second roll the first-roll column closes.
TEST_F(Preview, FramesCountTheOpenCells) {
    start_game(1, 0);
    EXPECT_EQ(framed_count(), 0);
    EXPECT_EQ(tipped_count(), 0) << "nothing to preview before the first roll";
    roll({2, 2, 3, 3, 5});
    EXPECT_EQ(framed_count(), 4 * 14 + 14 + 1 + 1);
    EXPECT_EQ(tipped_count(), 98) << "every empty category cell explains itself";
    EXPECT_EQ(tip(cell_index(ROW_UPPER_SUM, 3)), "") << "sum rows take no entry";
    roll({2, 2, 3, 3, 5});
    EXPECT_EQ(framed_count(), 4 * 14 + 1 + 1);
}

// Roll, hold, second roll, entry, undo, a new game: the previews follow.
TEST_F(Preview, FollowTheTurn) {
    start_game(1, OPT_UNDO);
    const int chance3 = cell_index(ROW_CHANCE, 3), chance0 = cell_index(ROW_CHANCE, 0);
    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(tip(chance3), "Chance: 16 Punkte");
    hl::mousedown("Wok", 4, pf::MOUSE_LEFT);
    EXPECT_EQ(tip(chance3), "Chance: 16 Punkte") << "holding changes no points";
    hl::script_dice({6, 6, 6, 6});
    hl::click("Wurf1");
    EXPECT_EQ(tip(chance3), "Chance: 30 Punkte");
    EXPECT_EQ(tip(chance0), "Spalte 1. Wf: nur nach dem ersten Wurf");

    enter(ROW_PENTORO, 4);
    EXPECT_EQ(framed_count(), 0) << "the dice are gone, and the previews with them";
    EXPECT_EQ(tipped_count(), 0);

    // Undo brings the dice back for an entry that counts as no roll at all:
    // the first-roll column is open again and Pentoro's cell is empty.
    hl::menu(MI_UNDO);
    EXPECT_EQ(tip(cell_index(ROW_PENTORO, 4)), "Pentoro: 50 Punkte");
    EXPECT_EQ(tip(chance0), "Chance: 30 Punkte");
    EXPECT_TRUE(framed(chance0));
    enter(ROW_CHANCE, 0);
    EXPECT_EQ(cell(ROW_CHANCE, 0), "30");
    EXPECT_EQ(framed_count(), 0);

    roll({1, 1, 1, 1, 1});
    EXPECT_GT(framed_count(), 0);
    hl::menu(MI_NEW);
    EXPECT_EQ(framed_count(), 0);
    EXPECT_EQ(tipped_count(), 0);
}

// While the computer plays, the player's sheet shows no preview: the entry
// cleared them before its turn began, and the next roll brings them back.
TEST_F(Preview, NoneDuringTheComputersTurn) {
    start_game(1, 0, true);
    static int seen_frames, seen_tips, pauses;
    seen_frames = seen_tips = pauses = 0;
    hl::during_pause([] {
        ++pauses;
        seen_frames += framed_count();
        seen_tips += tipped_count();
    });
    roll({1, 2, 3, 4, 6});
    enter(ROW_CHANCE, 3);
    EXPECT_GE(pauses, 2);
    EXPECT_EQ(seen_frames, 0);
    EXPECT_EQ(seen_tips, 0);
    roll({1, 2, 3, 4, 6});
    EXPECT_GT(framed_count(), 0);
}

// The entry and the previews ask one column-rule check: change it, and the
// tooltip, the frame and the click all change together.
TEST_F(Preview, OneRuleCheckForEntryAndPreview) {
    start_game(1, 0);
    roll({1, 2, 3, 4, 6});
    const int chance3 = cell_index(ROW_CHANCE, 3), fives1 = cell_index(4, 1);
    ASSERT_TRUE(framed(chance3));
    ASSERT_FALSE(framed(fives1));

    player_column_rule = [](int k) { return column_of(k) == 3 ? RULE_UP_NEXT : RULE_OPEN; };
    refresh_previews();
    EXPECT_EQ(tip(chance3), "Spalte 4. Sp.: als Nächstes Chance");
    EXPECT_FALSE(framed(chance3));
    EXPECT_EQ(tip(fives1), "Fünfer: 0 Punkte (gestrichen)");
    EXPECT_TRUE(framed(fives1));
    enter(ROW_CHANCE, 3);
    EXPECT_EQ(cell(ROW_CHANCE, 3), "") << "the changed rule refuses the click as well";
    enter(4, 1);
    EXPECT_EQ(cell(4, 1), "-") << "and takes the click it now allows";

    player_column_rule = player_rule_now;
}
