// SPDX-License-Identifier: GPL-3.0-or-later
// Entering a score: which clicks each column mode takes, the cell texts with
// and without the plus/minus display, the bonus cell, completed sections, the
// pointers, the markers, zero entries and the confirmation question.
#include "tests/game_play.h"

using Enter = GameTest;

namespace {
// A zero entry is stored as ZERO_ENTRY, not as EMPTY_CELL, so a row given up for no points counts
// as filled too.
bool filled(int row, int col) { return sheet[cell_index(row, col)] != EMPTY_CELL; }
}  // namespace

// Sets up each click directly instead of playing up to it: row pointers and current column are
// written into a fresh game, the dice are rolled the stated number of times, and one click is
// tried.
TEST_F(Enter, WhichCellsTakeTheDice) {
    // "rolls" is the number of rolls before the click, "down" and "up" are the rows the two
    // ordered columns have reached, and "column" matters in mode 0, where the current column alone
    // takes entries.
    struct Case {
        const char* what;
        int mode, rolls, down, up, column, row, col;
        bool taken;
    } cases[] = {
        {"first-roll column after roll 1", 1, 1, 0, 15, 0, 4, 0, true},
        {"first-roll column after roll 2", 1, 2, 0, 15, 0, 4, 0, false},
        {"first-roll column, mode 2, roll 2", 2, 2, 0, 15, 0, 4, 0, false},
        {"second-roll column after roll 2", 2, 2, 0, 15, 0, 9, 3, true},
        {"second-roll column after roll 3", 2, 3, 0, 15, 0, 9, 3, false},
        {"mode 1 column 3 is free", 1, 3, 0, 15, 0, 9, 3, true},
        {"down column at its row", 1, 1, 0, 15, 0, 0, 1, true},
        {"down column below its row", 1, 1, 0, 15, 0, 1, 1, false},
        {"down column at row 8", 1, 2, 8, 15, 0, 8, 1, true},
        {"down column row 9 while at 8", 1, 2, 8, 15, 0, 9, 1, false},
        {"up column starts at Chance", 1, 3, 0, 15, 0, 15, 2, true},
        {"up column above its row", 1, 3, 0, 15, 0, 14, 2, false},
        {"up column top row at first", 1, 1, 0, 15, 0, 0, 2, false},
        {"up column at row 5", 1, 1, 0, 5, 0, 5, 2, true},
        {"free column, any row", 2, 3, 0, 15, 0, 12, 5, true},
        {"mode 0, the current column", 0, 3, 0, 15, 2, 3, 2, true},
        {"mode 0, column before", 0, 1, 0, 15, 2, 3, 1, false},
        {"mode 0, column after", 0, 1, 0, 15, 2, 3, 3, false},
        {"mode 0, column 0 is no first-roll column", 0, 3, 0, 15, 0, 0, 0, true},
        {"mode 0, column 1 has no row order", 0, 1, 0, 15, 1, 15, 1, true},
        {"mode 0, column 2 has no row order", 0, 1, 0, 15, 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start_game(c.mode, OPT_PLUSMINUS);
        // The three assignments must follow the start and precede the click: they stand in for the
        // earlier entries that would have moved the pointers, while entry_count still begins at 0.
        down_row = c.down;
        up_row = c.up;
        current_column = c.column;
        // Nothing is held between the rolls, so each one needs five faces. The faces stay the
        // same, which leaves the number of rolls as the only difference between the cases of one
        // column.
        for (int r = 0; r < c.rolls; ++r) roll({3, 3, 3, 2, 2});
        enter(c.row, c.col);
        EXPECT_EQ(filled(c.row, c.col), c.taken);
        EXPECT_EQ(entry_count, c.taken ? 1 : 0);
    }
}

// Goes through the reasons for a refusal one at a time, then makes the same click under normal
// conditions to show that nothing else was in its way.
TEST_F(Enter, RefusedClicksChangeNothing) {
    start_game(1, OPT_PLUSMINUS);
    enter(0, 4);  // no roll yet
    EXPECT_FALSE(filled(0, 4));

    roll({1, 1, 2, 2, 3});
    std::int16_t before[SHEET_CELLS];
    std::copy(sheet, sheet + SHEET_CELLS, before);
    // Sums, bonus, lower sum and totals never take a click.
    for (int k = 42; k <= 55; ++k) OU_Click(k);
    // With seven cells to a row, 112 is the start of row 16. The two loops therefore leave out 56
    // to 111, the enterable rows 8 to 15.
    for (int k = 112; k < SHEET_CELLS; ++k) OU_Click(k);
    // One index before the sheet and one past its end: the click handler must turn both away
    // without touching a cell.
    OU_Click(-1);
    OU_Click(SHEET_CELLS);
    EXPECT_TRUE(std::equal(sheet, sheet + SHEET_CELLS, before));
    EXPECT_EQ(pf::get_text("OU", 42), "");

    // Each flag blocks the entry by itself, so the first is put back before the second is changed.
    cpu_turn_active = 1;
    enter(0, 4);
    EXPECT_FALSE(filled(0, 4));
    cpu_turn_active = 0;
    game_active = 0;
    enter(0, 4);
    EXPECT_FALSE(filled(0, 4));
    game_active = 1;
    enter(0, 4);
    // Two ones make 2 points against a par of 3, hence "-1".
    EXPECT_EQ(cell(0, 4), "-1");

    // A filled cell keeps its value.
    roll({1, 1, 1, 1, 2});
    // Four ones would now be worth 4. The stored 2 and the unchanged entry count show that the
    // second click was dropped.
    enter(0, 4);
    EXPECT_EQ(sheet[cell_index(0, 4)], 2);
    EXPECT_EQ(entry_count, 1);
}

// Par for an upper row is three times its face: 12 for the fours in row 3. Two fours give 8 and
// "-4", four give 16 and "+4", and exactly par is shown as "X". The sheet stores the points
// whatever the display option.
TEST_F(Enter, UpperCellTexts) {
    struct Case {
        std::vector<int> dice;
        int row, options;
        const char* text;
        int stored;
        const char* bonus;
    } cases[] = {
        {{4, 4, 4, 1, 2}, 3, OPT_PLUSMINUS, "X", 12, ""},
        {{4, 4, 1, 2, 3}, 3, OPT_PLUSMINUS, "-4", 8, "-4"},
        {{4, 4, 4, 4, 1}, 3, OPT_PLUSMINUS, "+4", 16, "+4"},
        {{2, 3, 4, 5, 6}, 0, OPT_PLUSMINUS, "-3", ZERO_ENTRY, "-3"},
        {{2, 3, 4, 5, 6}, 0, 0, "-", ZERO_ENTRY, ""},
        {{4, 4, 4, 4, 1}, 3, 0, "16", 16, ""},
        // Threshold 64: one point short of the bonus even on par.
        {{4, 4, 4, 1, 2}, 3, OPT_PLUSMINUS | OPT_BONUS64, "X", 12, "-1"},
        {{4, 4, 4, 1, 2}, 3, OPT_BONUS64, "12", 12, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + " text " + c.text);
        program_reset();
        start_game(1, c.options);
        roll(c.dice);
        enter(c.row, 4);
        EXPECT_EQ(cell(c.row, 4), c.text);
        EXPECT_EQ(sheet[cell_index(c.row, 4)], c.stored);
        // ZERO_ENTRY is a marker, not a score, so it has to become 0 before it is compared with
        // the sums. With a single entry, the upper sum, column total and grand total are all this
        // one number.
        int points = c.stored == ZERO_ENTRY ? 0 : c.stored;
        EXPECT_EQ(cell(ROW_UPPER_SUM, 4), std::to_string(points));
        EXPECT_EQ(cell(ROW_BONUS, 4), c.bonus);
        EXPECT_EQ(cell(ROW_TOTAL, 4), std::to_string(points));
        EXPECT_EQ(pf::get_text("totalll"), std::to_string(points));
        // A missing bonus is shown muted.
        EXPECT_EQ(pf::get("OU", cell_index(ROW_BONUS, 4), pf::P_ITALIC), 1);
        EXPECT_EQ(pf::get("OU", cell_index(ROW_BONUS, 4), pf::P_BOLD), 0);
    }
}

TEST_F(Enter, LowerCellsAndTheirSum) {
    start_game(1, OPT_PLUSMINUS);
    roll({2, 2, 5, 5, 5});
    enter(11, 5);  // FullHouse
    EXPECT_EQ(cell(11, 5), "25");
    roll({1, 2, 2, 4, 6});
    enter(10, 5);  // 4er Pasch missed
    EXPECT_EQ(cell(10, 5), "-");
    EXPECT_EQ(sheet[cell_index(10, 5)], ZERO_ENTRY);
    EXPECT_EQ(cell(ROW_LOWER_SUM, 5), "25");
    EXPECT_EQ(sheet[cell_index(ROW_LOWER_SUM, 5)], 25);
    EXPECT_EQ(cell(ROW_TOTAL, 5), "25");
    // An untouched section shows an empty sum rather than "0", unlike a section whose only entry
    // is a zero.
    EXPECT_EQ(cell(ROW_UPPER_SUM, 5), "");  // upper rows untouched
    EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "1");
    // No face occurs three times, so this is a second zero. It lies in another column, which shows
    // that the zero count covers the whole sheet.
    roll({1, 2, 3, 4, 4});
    enter(9, 6);
    EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "2");
    EXPECT_EQ(zero_entries, 2);
    EXPECT_EQ(player_total, 25);
    EXPECT_EQ(pf::get_text("totalll"), "25");
}

// Sechser 24, Fünfer 20, Vierer 16 make 60; Einer 3 makes 63.
TEST_F(Enter, BonusIsGrantedOnceAtTheThreshold) {
    start_game(1, OPT_PLUSMINUS);
    roll({6, 6, 6, 6, 1});
    enter(5, 4);
    roll({5, 5, 5, 5, 1});
    enter(4, 4);
    roll({4, 4, 4, 4, 1});
    enter(3, 4);
    EXPECT_EQ(col_totals[4][UPPER_SUM], 60);
    // Until the threshold is reached the bonus cell carries the running deviation from par: 24 -
    // 18, 20 - 15 and 16 - 12.
    EXPECT_EQ(cell(ROW_BONUS, 4), "+15");  // 6 + 5 + 4 over par
    EXPECT_EQ(sheet[cell_index(ROW_BONUS, 4)], 15);
    roll({1, 1, 1, 2, 3});
    enter(0, 4);
    EXPECT_EQ(cell(ROW_BONUS, 4), "35");
    EXPECT_EQ(sheet[cell_index(ROW_BONUS, 4)], 35);
    EXPECT_EQ(col_totals[4][BONUS_GRANTED], 1);
    // 63 + 35. The interim figure of 15 was never part of the total; the granted bonus replaces it
    // in the cell.
    EXPECT_EQ(cell(ROW_TOTAL, 4), "98");
    const int k = cell_index(ROW_BONUS, 4);
    EXPECT_EQ(pf::get("OU", k, pf::P_BOLD), 1);
    EXPECT_EQ(pf::get("OU", k, pf::P_ITALIC), 0);
    EXPECT_EQ(pf::get("OU", k, pf::P_FORECOLOR), pf::COLOR_DEFAULT);
    roll({1, 3, 4, 5, 6});
    enter(1, 4);  // a zero entry after the bonus: the 35 stays, added once
    EXPECT_EQ(cell(ROW_BONUS, 4), "35");
    EXPECT_EQ(cell(ROW_TOTAL, 4), "98");
    EXPECT_EQ(player_total, 98);
}

TEST_F(Enter, BonusAtSixtyFourNeedsTheExtraPoint) {
    start_game(1, OPT_PLUSMINUS | OPT_BONUS64);
    // The first die names the row, as row index is face minus one, so each list must begin with
    // the face being entered.
    for (const std::vector<int>& d : {std::vector<int>{6, 6, 6, 6, 1}, {5, 5, 5, 5, 1}, {4, 4, 4, 4, 1}})
        roll(d), enter(d[0] - 1, 4);
    roll({1, 1, 1, 2, 3});
    enter(0, 4);
    EXPECT_EQ(col_totals[4][UPPER_SUM], 63);
    // 6 + 5 + 4 over par, nothing from the ones, and one less for the higher threshold. An upper
    // sum of 63 would have been enough at the normal setting.
    EXPECT_EQ(cell(ROW_BONUS, 4), "+14");
    EXPECT_EQ(col_totals[4][BONUS_GRANTED], 0);
    roll({1, 3, 4, 5, 6});
    enter(1, 4);
    EXPECT_EQ(cell(ROW_BONUS, 4), "+8");  // a zero Zweier: six below par
    roll({2, 3, 3, 5, 6});
    enter(2, 4);  // the last upper row: 63 + 6 = 69 reaches 64
    EXPECT_EQ(cell(ROW_BONUS, 4), "35");
    EXPECT_EQ(cell(ROW_TOTAL, 4), "104");
}

// The upper section of a free column completed below the threshold: the
// bonus figure goes, the six cells look finished, the section counts.
TEST_F(Enter, CompletedSectionsInSevenColumnPlay) {
    start_game(1, OPT_PLUSMINUS);
    // Read before any entry, this is the back colour of an untouched cell. The checks below
    // compare against it: the six completed cells must differ from it and the others must still
    // match.
    const int finished = pf::get("OU", cell_index(0, 5), pf::P_BACKCOLOR);
    struct Turn { std::vector<int> dice; int row; } turns[] = {
        {{1, 1, 1, 2, 3}, 0}, {{2, 2, 2, 1, 3}, 1}, {{3, 3, 3, 1, 2}, 2},
        {{4, 4, 4, 1, 2}, 3}, {{5, 5, 5, 1, 2}, 4}, {{6, 6, 1, 2, 3}, 5},
    };
    for (const Turn& t : turns) {
        roll(t.dice);
        enter(t.row, 5);
    }
    // 3 + 6 + 9 + 12 + 15 + 12: the pair of sixes leaves the section 6 short of 63, so the
    // deviation can no longer be made up and its figure is cleared.
    EXPECT_EQ(col_totals[5][UPPER_SUM], 57);
    EXPECT_EQ(cell(ROW_BONUS, 5), "");
    EXPECT_EQ(sheet[cell_index(ROW_BONUS, 5)], 0);
    EXPECT_EQ(sections_done, 1);
    EXPECT_EQ(sections_done_2, 0);  // counted in mode 2 only
    for (int r = 0; r < 6; ++r) EXPECT_NE(pf::get("OU", cell_index(r, 5), pf::P_BACKCOLOR), finished) << r;
    // Neither the lower section of the same column nor the upper section of its neighbour may
    // change colour.
    EXPECT_EQ(pf::get("OU", cell_index(8, 5), pf::P_BACKCOLOR), finished);
    EXPECT_EQ(pf::get("OU", cell_index(0, 4), pf::P_BACKCOLOR), finished);
}

// Which completed sections count: columns 1-6, and in mode 2 the second-roll
// column only towards sections_done.  Five cells are filled beforehand.
TEST_F(Enter, SectionCounters) {
    struct Case { int mode, col, row; int done, done2; } cases[] = {
        {2, 3, 5, 1, 0}, {2, 0, 5, 0, 0}, {2, 5, 5, 1, 1}, {2, 6, 15, 1, 1},
        {1, 0, 15, 0, 0}, {1, 3, 15, 1, 0}, {0, 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " column " + std::to_string(c.col));
        program_reset();
        start_game(c.mode, OPT_PLUSMINUS);
        const bool upper = c.row <= 5;
        // Writing the cells straight into the sheet bypasses the entry code, so no counter moves
        // until the real entry below fills the last gap.
        for (int r = upper ? 0 : 8; r <= (upper ? 5 : 15); ++r)
            if (r != c.row) sheet[cell_index(r, c.col)] = ZERO_ENTRY;
        // Single-column play refuses a click outside the current column, so the case's column has
        // to be made current first.
        current_column = c.mode == 0 ? c.col : 0;
        roll({1, 2, 3, 4, 6});
        enter(c.row, c.col);
        // Several cases expect both counters to be 0, which a refused click would also give. This
        // makes sure the section really was completed.
        ASSERT_NE(sheet[cell_index(c.row, c.col)], EMPTY_CELL);
        EXPECT_EQ(sections_done, c.done);
        EXPECT_EQ(sections_done_2, c.done2);
    }
}

// Rows 6 and 7 hold the upper sum and the bonus, so the down column goes from 5 to 8 and the up
// column from 8 to 5.
TEST_F(Enter, PointersSkipTheSumRows) {
    start_game(1, OPT_PLUSMINUS);
    down_row = 5;
    up_row = 8;
    roll({1, 2, 3, 4, 6});
    enter(5, 1);
    EXPECT_EQ(down_row, 8);
    roll({1, 2, 3, 4, 6});
    enter(8, 2);
    EXPECT_EQ(up_row, 5);
    // Entries in columns 1 and 2 move them in single-column play too.
    program_reset();
    start_game(0, OPT_PLUSMINUS);
    current_column = 1;
    roll({1, 2, 3, 4, 6});
    enter(12, 1);
    // Without a row order the entry may land in row 12, yet the pointer only advances one step
    // from 0 and does not follow the row entered.
    EXPECT_EQ(down_row, 1);
    EXPECT_EQ(up_row, 15);
}

// The first five of a kind goes where it belongs and lights no marker. Each later one, entered
// elsewhere, lights the next of four; the fifth finds them all lit and changes nothing.
TEST_F(Enter, MarkersForFiveOfAKindOutsidePentoro) {
    start_game(1, OPT_PLUSMINUS);
    roll({3, 3, 3, 3, 3});
    enter(ROW_PENTORO, 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(visible("skn", i));
    const int rows[5] = {ROW_CHANCE, 9, 10, 11, 8};
    for (int n = 0; n < 5; ++n) {
        roll({2, 2, 2, 2, 2});
        enter(rows[n], 5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(visible("skn", i), i <= std::min(n, 3)) << n << " " << i;
    }
    // The count stops at 3, the index of the last marker, although five such entries were made.
    EXPECT_EQ(extra_pentoro_count, 3);
    EXPECT_EQ(cell(ROW_CHANCE, 5), "10");
    EXPECT_EQ(cell(11, 5), "25");
}

// With this option five of a kind on the first roll scores 90; completed on the second roll it
// scores 60.
TEST_F(Enter, PentoroSettingAndTheRollOfTheEntry) {
    start_game(1, OPT_PLUSMINUS | OPT_PENTORO);
    roll({2, 2, 2, 2, 2});
    enter(ROW_PENTORO, 4);
    EXPECT_EQ(cell(ROW_PENTORO, 4), "90");
    roll({2, 2, 2, 2, 1});
    for (int i = 0; i < 4; ++i) hl::mousedown("Wok", i, pf::MOUSE_LEFT);
    // Four dice are held, so only the free one takes a face.
    roll({2});
    enter(ROW_PENTORO, 5);
    EXPECT_EQ(cell(ROW_PENTORO, 5), "60");
}

TEST_F(Enter, ConfirmationQuestion) {
    start_game(1, OPT_PLUSMINUS | OPT_CONFIRM | OPT_UNDO);
    roll({1, 2, 3, 4, 6});
    // No answer has been queued here, and the entry goes through as if OK had been chosen.
    enter(ROW_CHANCE, 2);
    ASSERT_EQ(hl::asked().size(), 1u);
    // The question counts columns from 1, so column index 2 is named as the third.
    EXPECT_EQ(hl::asked()[0].text, "Chance in der 3. Spalte ist gewählt.");
    EXPECT_EQ(hl::asked()[0].buttons, pf::MB_OKCANCEL);
    EXPECT_EQ(hl::asked()[0].icon, pf::MB_ICON_QUESTION);
    EXPECT_EQ(cell(ROW_CHANCE, 2), "16");
    EXPECT_EQ(undo_taken, 1);

    // Cancel: nothing entered, the snapshot of the entry before kept.
    roll({5, 5, 5, 1, 1});
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    hl::answer(pf::ID_CANCEL);
    enter(4, 4);
    EXPECT_EQ(hl::asked().size(), 2u);
    EXPECT_EQ(hl::asked()[1].text, "Fünfer in der 5. Spalte ist gewählt.");
    EXPECT_FALSE(filled(4, 4));
    // The snapshot still dates from before the Chance entry: an empty cell and the up pointer at
    // 15. Had it been taken before the question was answered, it would already hold the 16, and
    // undo would lose the earlier entry.
    EXPECT_EQ(undo_sheet[cell_index(ROW_CHANCE, 2)], 0);
    EXPECT_EQ(undo_up_row, 15);
    EXPECT_EQ(roll_count, 1);
    EXPECT_EQ(entry_count, 1);
    hl::answer(pf::ID_OK);
    enter(4, 4);
    EXPECT_EQ(cell(4, 4), "X");
    // Now that the entry is confirmed, the snapshot moves on to the state just before it, with
    // Chance filled and the up pointer one row higher.
    EXPECT_EQ(undo_sheet[cell_index(ROW_CHANCE, 2)], 16);
    EXPECT_EQ(undo_up_row, 14);
}

// A saved game may restore any totals at all; entering on top of them must
// stay defined (the sums wrap) and still fill the cell.
TEST_F(Enter, DamagedTotalsStayDefined) {
    start_game(1, OPT_PLUSMINUS);
    for (int c = 0; c < SHEET_COLS; ++c) col_totals[c][COLUMN_TOTAL] = 2147483647;
    col_totals[4][UPPER_SUM] = 2147483647;
    col_totals[4][UPPER_DEVIATION] = -2147483647 - 1;
    // Far beyond the four markers; used unchecked as an index, it would reach past them.
    extra_pentoro_count = 1000;
    roll({1, 1, 1, 1, 1});
    enter(0, 4);
    EXPECT_EQ(sheet[cell_index(0, 4)], 5);
    // Five ones add 5 to the largest 32-bit value, which wraps to -2147483644.
    EXPECT_EQ(col_totals[4][UPPER_SUM], -2147483647 + 3);
    // The same result as the upper sum: only the 5 points were added, and the wrapped, negative
    // sum earned no bonus.
    EXPECT_EQ(col_totals[4][COLUMN_TOTAL], -2147483647 + 3);
    EXPECT_EQ(cell(ROW_TOTAL, 4), "-2147483644");
    EXPECT_TRUE(visible("skn", 3));
    // The entry brings the restored count back to the last marker's index instead of raising it to
    // 1001.
    EXPECT_EQ(extra_pentoro_count, 3);
}
