// SPDX-License-Identifier: GPL-3.0-or-later
// The dice column as a player uses it: holding and releasing with every
// control and mouse button, the arrows, inverting, sorting, presorting, the
// take-over buttons, the pictures in each colour scheme, and the generator.
#include "tests/game_play.h"

using Dice = GameTest;

TEST_F(Dice, HoldAndReleaseWithTheHoldMark) {
    start_game(1, OPT_PLUSMINUS);
    roll({1, 2, 3, 4, 5});
    EXPECT_EQ(faces(), "12345");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(visible("Wok", i));
        EXPECT_FALSE(visible("Wokb", i));
    }
    EXPECT_EQ(arrows(), "11111");

    hl::mousedown("Wok", 2, pf::MOUSE_LEFT);
    EXPECT_EQ(holds(), "00100");
    EXPECT_FALSE(visible("Wok", 2));
    EXPECT_TRUE(visible("Wokb", 2));
    EXPECT_EQ(arrows(), "11011");

    hl::mousedown("Wok", 0, pf::MOUSE_MIDDLE);  // any other button does nothing
    EXPECT_EQ(holds(), "00100");

    hl::click("Wokb", 2);
    EXPECT_EQ(holds(), "00000");
    EXPECT_TRUE(visible("Wok", 2));
    EXPECT_FALSE(visible("Wokb", 2));
    EXPECT_EQ(arrows(), "11111");

    // Held dice keep their faces through the next roll.
    hl::mousedown("Wok", 1, pf::MOUSE_LEFT);
    hl::mousedown("Wok", 3, pf::MOUSE_LEFT);
    roll({6, 6, 6});
    EXPECT_EQ(faces(), "62646");
    EXPECT_EQ(holds(), "01010");
}

TEST_F(Dice, RightButtonHoldsTheOthersAndPutsAllArrowsAway) {
    start_game(1, OPT_PLUSMINUS);
    roll({1, 2, 3, 4, 5});
    hl::mousedown("Wok", 2, pf::MOUSE_RIGHT);
    EXPECT_EQ(holds(), "11011");
    EXPECT_EQ(arrows(), "00000");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(arrows_hidden[i], 1) << i;
    EXPECT_TRUE(visible("Wok", 2));

    // The die picture answers like its hold mark, only while that is shown.
    program_reset();
    start_game(1, OPT_PLUSMINUS);
    hl::mousedown("Wim", 1, pf::MOUSE_LEFT);  // no roll yet
    EXPECT_EQ(holds(), "00000");
    roll({1, 2, 3, 4, 5});
    hl::mousedown("Wim", 1, pf::MOUSE_LEFT);
    EXPECT_EQ(holds(), "01000");
    hl::mousedown("Wim", 1, pf::MOUSE_RIGHT);  // already held: its hold mark is hidden
    EXPECT_EQ(holds(), "01000");
    hl::mousedown("Wim", 4, pf::MOUSE_RIGHT);
    EXPECT_EQ(holds(), "11110");
    EXPECT_EQ(arrows(), "00000");
}

TEST_F(Dice, DoubleClickHoldsEveryDieOfThatFace) {
    start_game(1, OPT_PLUSMINUS);
    roll({4, 2, 4, 4, 6});
    hl::dblclick("Wok", 2);
    EXPECT_EQ(holds(), "10110");
    EXPECT_EQ(arrows(), "01001");
}

TEST_F(Dice, AFourthHeldDieHidesEveryArrow) {
    start_game(1, OPT_PLUSMINUS);
    roll({1, 2, 3, 4, 5});
    for (int i : {0, 1, 2}) hl::mousedown("Wok", i, pf::MOUSE_LEFT);
    EXPECT_EQ(arrows(), "00011");
    hl::mousedown("Wok", 4, pf::MOUSE_LEFT);
    EXPECT_EQ(arrows(), "00000");
    hl::click("Wokb", 4);
    EXPECT_EQ(arrows(), "00011");
}

TEST_F(Dice, ArrowButtonsHoldRanges) {
    struct Case { const char* button; int i; const char* holds; const char* arrows; } cases[] = {
        {"arup", 0, "10000", "01111"},
        {"arup", 1, "11000", "00111"},  // dice 2-4 keep their arrows
        {"arup", 3, "11110", "00000"},  // and the free die 4 loses its arrows
        {"arup", 4, "11111", "00000"},
        {"ardo", 4, "00001", "11110"},
        {"ardo", 3, "00011", "11100"},
        {"ardo", 1, "01111", "00000"},  // the free die 0 loses its arrows
        {"ardo", 0, "11111", "00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.i));
        program_reset();
        start_game(1, OPT_PLUSMINUS);
        roll({1, 2, 3, 4, 5});
        hl::click(c.button, c.i);
        EXPECT_EQ(holds(), c.holds);
        EXPECT_EQ(arrows(), c.arrows);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(arrows_hidden[i], c.arrows[i] == '0' ? 1 : 0) << i;
    }
}

TEST_F(Dice, InvertAndSortKeepHoldsWithTheirDice) {
    start_game(1, OPT_PLUSMINUS);
    roll({5, 1, 4, 1, 3});
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
    hl::mousedown("Wok", 1, pf::MOUSE_LEFT);
    hl::click("umdr2");
    EXPECT_EQ(holds(), "00111");
    EXPECT_EQ(arrows(), "11000");
    hl::click("umdr1");
    EXPECT_EQ(holds(), "11000");

    hl::click("sort1");
    EXPECT_EQ(faces(), "11345");
    EXPECT_EQ(holds(), "10001");  // the held 1 stays before its free twin
    EXPECT_TRUE(visible("Wokb", 4));
    EXPECT_FALSE(visible("Wok", 4));
    EXPECT_EQ(pf::get_picture(pf::ctl("Wim", 4)), "iml1:17");  // set 3 (blue), face 5

    hl::click("sort2");
    EXPECT_EQ(faces(), "54311");
    EXPECT_EQ(holds(), "10010");
    EXPECT_EQ(pf::get_picture(pf::ctl("Wim", 0)), "iml1:17");
}

TEST_F(Dice, PresortingMovesTheHeldFlagWithItsFace) {
    start_game(1, OPT_PLUSMINUS | OPT_PRESORT);
    roll({5, 1, 4, 1, 3});
    EXPECT_EQ(faces(), "11345");
    hl::mousedown("Wok", 4, pf::MOUSE_LEFT);  // the 5
    roll({6, 2, 2, 2});
    EXPECT_EQ(faces(), "22256");
    EXPECT_EQ(holds(), "00010");
    EXPECT_TRUE(visible("Wokb", 3));
    EXPECT_TRUE(visible("Wok", 4));
}

TEST_F(Dice, TakeOverHoldsTheTwinsOfTheFirstHeldDie) {
    start_game(1, OPT_PLUSMINUS);
    roll({3, 1, 5, 2, 1});
    EXPECT_FALSE(visible("ubn1"));
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
    hl::mousedown("Wok", 2, pf::MOUSE_LEFT);
    roll({3, 5, 6});
    EXPECT_EQ(faces(), "33556");
    // Both held faces have a free twin; the caption names the last pair.
    for (const char* b : {"ubn1", "ubn2"}) {
        EXPECT_TRUE(visible(b)) << b;
        EXPECT_EQ(pf::get_text(b), "5") << b;
    }
    hl::click("ubn2");
    EXPECT_EQ(holds(), "11100");
    EXPECT_FALSE(visible("ubn1"));
    EXPECT_EQ(pf::get_text("ubn1"), "");

    // No free twin of a held die: nothing offered.
    program_reset();
    start_game(1, OPT_PLUSMINUS);
    roll({3, 1, 5, 2, 1});
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
    roll({4, 6, 6, 2});
    EXPECT_FALSE(visible("ubn1"));
    EXPECT_FALSE(visible("ubn2"));

    // Offered after the second roll, gone after the third.
    program_reset();
    start_game(1, OPT_PLUSMINUS);
    roll({3, 1, 5, 2, 1});
    hl::mousedown("Wok", 1, pf::MOUSE_LEFT);
    roll({1, 1, 1, 1});
    EXPECT_TRUE(visible("ubn1"));
    roll({2, 2, 2, 2});
    EXPECT_FALSE(visible("ubn1"));
    EXPECT_EQ(pf::get_text("ubn2"), "");
}

TEST_F(Dice, PicturesFollowTheColourScheme) {
    // A fixed set: picture = (set - 1) * 6 + face.
    start_game(1, OPT_PLUSMINUS, false, 5);
    roll({1, 2, 3, 4, 6});
    const char* expected[5] = {"iml1:25", "iml1:26", "iml1:27", "iml1:28", "iml1:30"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pf::get_picture(pf::ctl("Wim", i)), expected[i]) << i;
    EXPECT_EQ(dice_shown, 0xFF);

    // Scheme 0: every die drawn in a set of its own choosing, always its face.
    program_reset();
    start_game(1, OPT_PLUSMINUS, false, 0);
    bool seen_set[5] = {};
    for (int turn = 0; turn < 40; ++turn) {
        roll({});
        for (int i = 0; i < 5; ++i) {
            std::string p = pf::get_picture(pf::ctl("Wim", i));
            ASSERT_EQ(p.rfind("iml1:", 0), 0u) << p;
            int n = std::stoi(p.substr(5));
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 30);
            EXPECT_EQ((n - 1) % 6 + 1, dice[i]);
            seen_set[(n - 1) / 6] = true;
        }
        roll_count = 0;  // keep the turn going without entering
    }
    for (int s = 0; s < 5; ++s) EXPECT_TRUE(seen_set[s]) << "set " << s + 1;
}

// Faces drawn in one and the same millisecond are as varied as any: one
// generator for the run, no reseeding from the clock, no pause.
TEST_F(Dice, FacesOfOneMillisecondAreIndependent) {
    start_game(1, OPT_PLUSMINUS);
    const std::uint32_t before = hl::now();
    int count[7] = {};
    int repeats = 0, last = 0;
    for (int n = 0; n < 6000; ++n) {
        int f = draw_die_value();
        ASSERT_GE(f, 1);
        ASSERT_LE(f, 6);
        ++count[f];
        if (f == last) ++repeats;
        last = f;
    }
    for (int f = 1; f <= 6; ++f) {
        EXPECT_GT(count[f], 850) << f;
        EXPECT_LT(count[f], 1150) << f;
    }
    EXPECT_LT(repeats, 1300);  // about 1000 expected for independent draws
    EXPECT_EQ(hl::now(), before);
    EXPECT_EQ(hl::paused_ms_total(), 0);
}
