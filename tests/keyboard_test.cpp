// SPDX-License-Identifier: GPL-3.0-or-later
// Playing by keys alone: Tab's way through the main window, the hold
// controls and roll buttons on Space and Return, the sheet's cells by the
// arrow keys and Return, what a screen reader hears as the focus moves, and
// the same refusals a click meets.
#include "tests/game_play.h"

namespace {

class Keyboard : public GameTest {
protected:
    static std::string at() {
        const pf::Ctl f = hl::focused_control();
        if (f == pf::NO_CTL) return "none";
        const int i = pf::index_of(f);
        return pf::name_of(f) + (i == pf::NO_INDEX ? "" : " " + std::to_string(i));
    }
    static std::string cell_at(int row, int col) { return "OU " + std::to_string(cell_index(row, col)); }
    // Tab until the focus is on `where`, at most a round of the window.
    static bool tab_to(const std::string& where, bool back = false) {
        for (int i = 0; i < 200 && at() != where; ++i) hl::tab(back);
        return at() == where;
    }
};

}  // namespace

// The focus starts on the roll button; Tab passes over what is hidden or
// greyed, reaches the dice's hold controls once they show, then the sheet as
// one stop, and comes round again; Shift+Tab goes back the same way.
TEST_F(Keyboard, TabGoesRollButtonsDiceSheet) {
    start_game(1, 0);
    EXPECT_EQ(at(), "Wurf1");
    std::vector<std::string> way;
    for (int i = 0; i < 3; ++i) {
        hl::tab();
        way.push_back(at());
    }
    EXPECT_EQ(way, (std::vector<std::string>{"Wurf2", "OU 0", "Wurf1"})) << "before a roll: only the roll buttons and the sheet";

    hl::press(pf::VK_SPACE);
    ASSERT_EQ(roll_count, 1) << "Space on the roll button rolls";
    way.clear();
    for (int i = 0; i < 23; ++i) {
        hl::tab();
        way.push_back(at());
    }
    const std::vector<std::string> want = {
        "Wurf2", "arup 0", "ardo 0", "Wok 0", "arup 1", "ardo 1", "Wok 1", "arup 2", "ardo 2", "Wok 2", "arup 3",
        "ardo 3", "Wok 3", "arup 4", "ardo 4", "Wok 4", "umdr1", "umdr2", "sort1", "sort2", "OU 0", "Wurf1", "Wurf2"};
    EXPECT_EQ(way, want);
    hl::tab(true);
    EXPECT_EQ(at(), "Wurf1");
    hl::tab(true);
    EXPECT_EQ(at(), "OU 0");
    hl::tab(true);
    EXPECT_EQ(at(), "sort2");
}

// Space and Return on a hold control hold and release its die as the mouse
// does, the focus staying with the die; on the roll button they roll.
TEST_F(Keyboard, HoldAndRollBySpaceAndReturn) {
    start_game(1, 0);
    hl::script_dice({2, 5, 5, 1, 3});
    hl::press(pf::VK_RETURN);
    ASSERT_EQ(faces(), "25513");
    ASSERT_TRUE(tab_to("Wok 1"));
    hl::press(pf::VK_SPACE);
    EXPECT_EQ(holds(), "01000");
    EXPECT_EQ(at(), "Wokb 1") << "the release button takes the focus from the hidden hold mark";
    hl::press(pf::VK_RETURN);
    EXPECT_EQ(holds(), "00000");
    EXPECT_EQ(at(), "Wok 1");
    hl::press(pf::VK_SPACE);
    ASSERT_TRUE(tab_to("Wok 2"));
    hl::press(pf::VK_SPACE);
    EXPECT_EQ(holds(), "01100");
    ASSERT_TRUE(tab_to("Wurf1", true));
    hl::script_dice({5, 4, 6});
    hl::press(pf::VK_SPACE);
    EXPECT_EQ(roll_count, 2);
    EXPECT_EQ(faces(), "55546");
}

// The arrow keys walk the player's sheet over the category cells, passing
// the sum and bonus rows and stopping at the edges; Tab comes back to the
// cell last reached.
TEST_F(Keyboard, ArrowsWalkTheSheet) {
    start_game(1, 0);
    ASSERT_TRUE(tab_to("OU 0"));
    struct Step { int key; int row, col; } steps[] = {
        {pf::VK_UP, 0, 0},   {pf::VK_LEFT, 0, 0},  {pf::VK_RIGHT, 0, 1}, {pf::VK_DOWN, 1, 1},
        {pf::VK_DOWN, 2, 1}, {pf::VK_DOWN, 3, 1},  {pf::VK_DOWN, 4, 1},  {pf::VK_DOWN, 5, 1},
        {pf::VK_DOWN, 8, 1}, {pf::VK_UP, 5, 1},    {pf::VK_DOWN, 8, 1},  {pf::VK_DOWN, 9, 1},
    };
    for (const Step& s : steps) {
        hl::press(s.key);
        EXPECT_EQ(at(), cell_at(s.row, s.col)) << "key " << s.key;
    }
    for (int i = 0; i < 8; ++i) hl::press(pf::VK_DOWN);
    EXPECT_EQ(at(), cell_at(ROW_CHANCE, 1)) << "the last category row; the totals are passed over";
    for (int i = 0; i < 8; ++i) hl::press(pf::VK_RIGHT);
    EXPECT_EQ(at(), cell_at(ROW_CHANCE, 6));
    hl::tab();
    EXPECT_EQ(at(), "Wurf1");
    hl::tab(true);
    EXPECT_EQ(at(), cell_at(ROW_CHANCE, 6));
    // With Shift or Ctrl the arrows are no sheet keys.
    hl::press(pf::VK_UP, pf::MOD_SHIFT);
    hl::press(pf::VK_UP, pf::MOD_CTRL);
    EXPECT_EQ(at(), cell_at(ROW_CHANCE, 6));
}

// A cell takes the focus with what a screen reader needs: its name and the
// preview a pointer would show (the points, or why the column is closed).
TEST_F(Keyboard, FocusOnACellCarriesItsPreview) {
    start_game(1, 0);
    hl::script_dice({3, 3, 3, 2, 6});
    hl::press(pf::VK_SPACE);
    ASSERT_TRUE(tab_to("OU 0"));
    hl::press(pf::VK_RIGHT);  // "Ab": Einer next, so Dreier is closed there
    hl::press(pf::VK_DOWN);
    hl::press(pf::VK_DOWN);
    const std::vector<hl::Focus>& seen = hl::focus_events();
    ASSERT_GE(seen.size(), 4u);
    struct Want { int back; int cell; const char* name; const char* description; } wants[] = {
        {4, cell_index(0, 0), "Einer, Spalte 1: leer", "Einer: 0 Punkte (gestrichen)"},
        {3, cell_index(0, 1), "Einer, Spalte 2: leer", "Einer: 0 Punkte (gestrichen)"},
        {2, cell_index(1, 1), "Zweier, Spalte 2: leer", "Spalte Ab: als Nächstes Einer"},
        {1, cell_index(2, 1), "Dreier, Spalte 2: leer", "Spalte Ab: als Nächstes Einer"},
    };
    for (const Want& w : wants) {
        const hl::Focus& f = seen[seen.size() - static_cast<std::size_t>(w.back)];
        EXPECT_EQ(f.name, "OU");
        EXPECT_EQ(f.index, w.cell);
        EXPECT_EQ(f.accname, w.name);
        EXPECT_EQ(f.description, w.description);
        EXPECT_EQ(f.description, pf::get_str(pf::ctl("OU", w.cell), pf::T_TOOLTIP)) << "the same words as the tooltip";
    }
    hl::press(pf::VK_LEFT);  // the first-roll column takes three 3s
    EXPECT_EQ(hl::focus_events().back().description, "Dreier: 9 Punkte");
}

// Return on a focused empty cell enters as a click does; on a closed cell,
// before the first roll or on a filled cell it does nothing, as a click does.
TEST_F(Keyboard, ReturnOnACellEntersAsAClick) {
    start_game(1, 0);
    ASSERT_TRUE(tab_to("OU 0"));
    hl::press(pf::VK_RETURN);
    EXPECT_EQ(cell(0, 0), "") << "before the first roll";
    ASSERT_TRUE(tab_to("Wurf1"));
    hl::script_dice({4, 4, 4, 1, 2});
    hl::press(pf::VK_SPACE);
    ASSERT_TRUE(tab_to("OU 0"));
    hl::press(pf::VK_RIGHT);
    hl::press(pf::VK_DOWN);
    hl::press(pf::VK_DOWN);
    hl::press(pf::VK_DOWN);  // Vierer of "Ab", closed: Einer comes first
    hl::press(pf::VK_RETURN);
    EXPECT_EQ(cell(3, 1), "");
    EXPECT_EQ(entry_count, 0);
    hl::press(pf::VK_RIGHT);  // Vierer of "Auf", closed too: Chance comes first there
    hl::press(pf::VK_RIGHT);  // Vierer of "4. Sp.", free
    hl::press(pf::VK_SPACE);
    EXPECT_EQ(cell(3, 3), "12");
    EXPECT_EQ(entry_count, 1);
    EXPECT_EQ(roll_count, 0);
    hl::press(pf::VK_RETURN);
    EXPECT_EQ(entry_count, 1) << "a filled cell takes nothing";
    EXPECT_EQ(at(), cell_at(3, 3));
}

// In a game against the computer, Space and Return pressed during its turn
// are dropped with the clicks, and the computer's sheet takes no focus.
TEST_F(Keyboard, KeysDuringTheComputersTurnAreRefused) {
    start_game(1, 0, true);
    hl::script_dice({6, 6, 6, 6, 5});
    hl::press(pf::VK_SPACE);
    ASSERT_TRUE(tab_to("OU 0"));
    hl::press(pf::VK_RIGHT);
    hl::press(pf::VK_RIGHT);
    hl::press(pf::VK_RIGHT);
    for (int i = 0; i < 5; ++i) hl::press(pf::VK_DOWN);  // Sechser of "4. Sp."
    ASSERT_EQ(at(), cell_at(ROW_SIXES, 3));
    static int pauses;
    pauses = 0;
    hl::during_pause([] {
        if (pauses++ == 0) {
            hl::queue_press(pf::VK_TAB, pf::MOD_SHIFT);  // back to the roll button
            hl::queue_press(pf::VK_SPACE);               // and would roll
        }
    });
    hl::press(pf::VK_RETURN);
    hl::during_pause(nullptr);
    EXPECT_EQ(cell(ROW_SIXES, 3), "24");
    EXPECT_GT(pauses, 0);
    EXPECT_EQ(at(), "Wurf2") << "Tab made meanwhile moves the focus";
    EXPECT_EQ(roll_count, 0) << "Space made during the computer's turn is dropped, as a click is";
    hl::press(pf::VK_SPACE);
    EXPECT_EQ(roll_count, 1) << "after it, Space rolls";
    for (int i = 0; i < 200; ++i) {
        hl::tab();
        EXPECT_NE(pf::name_of(hl::focused_control()), "CM");
    }
}
