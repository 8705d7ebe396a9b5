// Accessible names follow what the window shows: cells, dice, hold buttons,
// turn indicators.
#include "app/app.h"
#include "game/game.h"
#include "tests/fixture.h"

using Accessibility = Morvadel;

namespace {
std::string name(const char* ctl, int i = pf::NO_INDEX) { return pf::get_str(pf::ctl(ctl, i), pf::T_ACCNAME); }
std::string desc(const char* ctl, int i) { return pf::get_str(pf::ctl(ctl, i), pf::T_ACCDESC); }
}  // namespace

TEST_F(Accessibility, NamesAtStart) {
    start();
    EXPECT_EQ(name("OU", 0), "Einer, Spalte 1: leer");
    EXPECT_EQ(name("OU", 125), "Gesamt, Spalte 7: leer");
    EXPECT_EQ(name("CM", cell_index(ROW_BONUS, 2)), "Computer: Bonus, Spalte 3: leer");
    EXPECT_EQ(name("Wim", 2), "Würfel 3: leer");
    EXPECT_EQ(name("Wok", 1), "Würfel 2 halten");
    EXPECT_EQ(name("Wokb", 1), "Würfel 2 freigeben");
    EXPECT_EQ(name("arup", 1), "Würfel 1 bis 2 halten");
    EXPECT_EQ(name("ardo", 1), "Würfel 2 bis 5 halten");
    EXPECT_EQ(name("ardo", 4), "Würfel 5 halten");
    EXPECT_EQ(name("wcol1"), "Am Zug: Spieler");
}

TEST_F(Accessibility, NamesFollowTextsPicturesAndColours) {
    start();
    pf::set_text("OU", 66, "12");
    EXPECT_EQ(name("OU", 66), "3er Pasch, Spalte 4: 12");
    pf::set_text("CM", 3, "X");
    EXPECT_EQ(name("CM", 3), "Computer: Einer, Spalte 4: X");
    pf::set_text("OU", 66, "");
    EXPECT_EQ(name("OU", 66), "3er Pasch, Spalte 4: leer");

    pf::set_picture(pf::ctl("Wim", 2), "iml1:17");  // set 3, face 5
    EXPECT_EQ(name("Wim", 2), "Würfel 3: 5");
    EXPECT_EQ(desc("Wim", 2), "");
    pf::set("Wok", 2, pf::P_VISIBLE, 0);
    pf::set("Wokb", 2, pf::P_VISIBLE, 1);
    EXPECT_EQ(desc("Wim", 2), "gehalten");
    pf::set("Wokb", 2, pf::P_VISIBLE, 0);
    pf::set("Wok", 2, pf::P_VISIBLE, 1);
    EXPECT_EQ(desc("Wim", 2), "");
    pf::set_picture(pf::ctl("Wim", 2), "");
    EXPECT_EQ(name("Wim", 2), "Würfel 3: leer");

    pf::set("wcol2", pf::P_BACKCOLOR, COLOUR_COMPUTER);
    EXPECT_EQ(name("wcol2"), "Am Zug: Computer");
    pf::set("wcol2", pf::P_BACKCOLOR, sys_face_colour);
    EXPECT_EQ(name("wcol2"), "Spiel beendet");
}
