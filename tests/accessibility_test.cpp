// SPDX-License-Identifier: GPL-3.0-or-later
// Accessible names follow what the window shows: cells, dice, hold buttons,
// turn indicators.
#include "app/app.h"
#include "game/game.h"
#include "tests/fixture.h"

using Accessibility = Morvadel;

namespace {
// Leaving out i reads a control that stands alone, such as wcol1, rather than one of an indexed
// group.
std::string name(const char* ctl, int i = pf::NO_INDEX) { return pf::get_str(pf::ctl(ctl, i), pf::T_ACCNAME); }
std::string desc(const char* ctl, int i) { return pf::get_str(pf::ctl(ctl, i), pf::T_ACCDESC); }
}  // namespace

TEST_F(Accessibility, NamesAtStart) {
    start();
    // Cells are numbered row by row, seven to a row: 125 = 17 * 7 + 6 is row 17 in the seventh
    // column.
    EXPECT_EQ(name("OU", 0), "Einer, Spalte 1: leer");
    EXPECT_EQ(name("OU", 125), "Gesamt, Spalte 7: leer");
    EXPECT_EQ(name("CM", cell_index(ROW_BONUS, 2)), "Computer: Bonus, Spalte 3: leer");
    EXPECT_EQ(name("Wim", 2), "Würfel 3: leer");
    EXPECT_EQ(name("Wok", 1), "Würfel 2 halten");
    EXPECT_EQ(name("Wokb", 1), "Würfel 2 freigeben");
    EXPECT_EQ(name("arup", 1), "Würfel 1 bis 2 halten");
    EXPECT_EQ(name("ardo", 1), "Würfel 2 bis 5 halten");
    // From the last die the range holds one die, so the name drops "bis".
    EXPECT_EQ(name("ardo", 4), "Würfel 5 halten");
    EXPECT_EQ(name("wcol1"), "Am Zug: Spieler");
}

TEST_F(Accessibility, NamesFollowTextsPicturesAndColours) {
    start();
    // Setting the text directly, with no game move, shows that the name follows the control
    // itself; 66 = 9 * 7 + 3.
    pf::set_text("OU", 66, "12");
    EXPECT_EQ(name("OU", 66), "3er Pasch, Spalte 4: 12");
    pf::set_text("CM", 3, "X");
    EXPECT_EQ(name("CM", 3), "Computer: Einer, Spalte 4: X");
    pf::set_text("OU", 66, "");
    EXPECT_EQ(name("OU", 66), "3er Pasch, Spalte 4: leer");

    // Two sets of six pictures come first: 17 = 2 * 6 + 5.
    pf::set_picture(pf::ctl("Wim", 2), "iml1:17");  // set 3, face 5
    EXPECT_EQ(name("Wim", 2), "Würfel 3: 5");
    EXPECT_EQ(desc("Wim", 2), "");
    // A die counts as held while its Wokb is shown in place of its Wok, so the two are switched as
    // a pair.
    pf::set("Wok", 2, pf::P_VISIBLE, 0);
    pf::set("Wokb", 2, pf::P_VISIBLE, 1);
    EXPECT_EQ(desc("Wim", 2), "gehalten");
    pf::set("Wokb", 2, pf::P_VISIBLE, 0);
    pf::set("Wok", 2, pf::P_VISIBLE, 1);
    EXPECT_EQ(desc("Wim", 2), "");
    pf::set_picture(pf::ctl("Wim", 2), "");
    EXPECT_EQ(name("Wim", 2), "Würfel 3: leer");

    // The background colour alone decides the name here; no turn is played.
    pf::set("wcol2", pf::P_BACKCOLOR, COLOUR_COMPUTER);
    EXPECT_EQ(name("wcol2"), "Am Zug: Computer");
    pf::set("wcol2", pf::P_BACKCOLOR, sys_face_colour);
    EXPECT_EQ(name("wcol2"), "Spiel beendet");
}

// A short game alone: the names follow roll, hold, entry, undo and new game.
#include "tests/game_play.h"

using AccessibilityInPlay = GameTest;

TEST_F(AccessibilityInPlay, NamesFollowAShortGame) {
    start_game(1, OPT_PLUSMINUS | OPT_UNDO | OPT_PRESORT);
    roll({3, 3, 3, 5, 6});
    EXPECT_EQ(name("Wim", 0), "Würfel 1: 3");
    EXPECT_EQ(name("Wim", 4), "Würfel 5: 6");
    hl::mousedown("Wok", 3, pf::MOUSE_LEFT);
    EXPECT_EQ(desc("Wim", 3), "gehalten");
    EXPECT_EQ(desc("Wim", 2), "");
    hl::click("Wokb", 3);
    EXPECT_EQ(desc("Wim", 3), "");

    // Refused, because this column must be filled from row 0; the roll stays available for the
    // next entry.
    enter(2, 1);  // down column: Dreier with three 3s
    EXPECT_EQ(name("OU", cell_index(2, 1)), "Dreier, Spalte 2: leer");  // down column starts at Einer
    enter(0, 1);
    // With plus/minus scoring three of a face is par, and this roll has no ones: (0 - 3) * 1 = -3.
    EXPECT_EQ(name("OU", cell_index(0, 1)), "Einer, Spalte 2: -3");
    EXPECT_EQ(name("OU", cell_index(ROW_BONUS, 1)), "Bonus, Spalte 2: " + cell(ROW_BONUS, 1));
    EXPECT_EQ(name("Wim", 0), "Würfel 1: leer");

    // Undo also brings the dice back: the Chance entry below needs no new roll and scores 3 + 3 +
    // 3 + 5 + 6 = 20.
    hl::menu(MI_UNDO);
    EXPECT_EQ(name("OU", cell_index(0, 1)), "Einer, Spalte 2: leer");
    // The up column starts at its bottom row, so Chance is open there at once.
    enter(ROW_CHANCE, 2);
    EXPECT_EQ(name("OU", cell_index(ROW_CHANCE, 2)), "Chance, Spalte 3: 20");
    EXPECT_EQ(name("OU", cell_index(ROW_TOTAL, 2)), "Gesamt, Spalte 3: 20");

    hl::menu(MI_NEW);
    EXPECT_EQ(name("OU", cell_index(ROW_CHANCE, 2)), "Chance, Spalte 3: leer");
    EXPECT_EQ(name("OU", cell_index(ROW_TOTAL, 2)), "Gesamt, Spalte 3: leer");
}

// The take-over buttons show only a face; their names say what they are,
// hidden and shown.
TEST_F(AccessibilityInPlay, TakeOverButtonsHaveNames) {
    start_game(1, 0);
    for (const char* b : {"ubn1", "ubn2"}) EXPECT_EQ(name(b), "Übernehmen") << b;
    roll({4, 2, 6, 1, 3});
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);  // hold the 4
    // Only four dice are thrown, as the first is held. The new 4 matches it, which makes the
    // buttons offer that face.
    roll({4, 5, 5, 1});
    ASSERT_TRUE(visible("ubn1"));
    for (const char* b : {"ubn1", "ubn2"}) {
        EXPECT_EQ(pf::get_text(b), "4") << b;
        EXPECT_EQ(name(b), "Übernehmen: 4") << b;
    }
    // Taking over holds the second 4 as well; no loose die matches any more, so the names lose
    // their face.
    hl::click("ubn2");
    EXPECT_EQ(holds(), "11000");
    for (const char* b : {"ubn1", "ubn2"}) EXPECT_EQ(name(b), "Übernehmen") << b;
}
