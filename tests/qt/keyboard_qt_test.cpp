// SPDX-License-Identifier: GPL-3.0-or-later
// Playing by keys in the real window on the offscreen platform: real key
// presses move the focus along the program's order, Space and Return act on
// the focused control, the focus mark reads on every cell colour, and the
// focused cell's accessible object carries its name and its preview.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

class KeyboardQt : public MainWindowTest {
protected:
    void SetUp() override {
        program_reset();
        app_start();
        app_folder = folder.path().toStdString();
        play_alone();
        win = pf::qtv::main_window();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    }
    void TearDown() override { program_reset(); }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(win->windowHandle(), k, m);
        settle();
    }
    bool tab_to(QWidget* target) {
        for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i) key(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }
};

}  // namespace

// A whole turn by real keys: Space rolls, Space on a hold mark holds and the
// release button takes the focus, Tab reaches the sheet, the arrows pass
// the sum rows, Return enters; the model follows the focus throughout.
TEST_F(KeyboardQt, ATurnByKeys) {
    ASSERT_EQ(QApplication::focusWidget(), widget("Wurf1"));
    pf::script_dice({2, 5, 5, 1, 3});
    key(Qt::Key_Space);
    ASSERT_EQ(roll_count, 1);
    ASSERT_TRUE(tab_to(widget("Wok", 1)));
    EXPECT_EQ(pf::focused(), pf::ctl("Wok", 1));
    key(Qt::Key_Space);
    EXPECT_EQ(held[1], 1);
    EXPECT_EQ(QApplication::focusWidget(), widget("Wokb", 1));
    key(Qt::Key_Return);
    EXPECT_EQ(held[1], 0);
    EXPECT_EQ(QApplication::focusWidget(), widget("Wok", 1));

    ASSERT_TRUE(tab_to(widget("OU", 0)));
    for (int i = 0; i < 6; ++i) key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), widget("OU", cell_index(ROW_TWO_PAIRS, 0)));
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), widget("OU", cell_index(ROW_SIXES, 0)));
    EXPECT_EQ(pf::focused(), pf::ctl("OU", cell_index(ROW_SIXES, 0)));
    key(Qt::Key_Up);  // Fünfer of the first-roll column takes the two fives
    ASSERT_EQ(widget("OU", cell_index(ROW_FIVES, 0))->toolTip().left(8), "Fünfer: ");
    key(Qt::Key_Return);
    EXPECT_EQ(entry_count, 1);
    EXPECT_GT(sheet[cell_index(ROW_FIVES, 0)], 0);
    EXPECT_FALSE(pf::get_text("OU", cell_index(ROW_FIVES, 0)).empty());
    EXPECT_EQ(roll_count, 0);
    EXPECT_EQ(QApplication::focusWidget(), widget("OU", cell_index(ROW_FIVES, 0))) << "the focus stays on the cell";
}

// What a screen reader is told when a cell takes the focus: the cell is
// focused and focusable, its name says row, column and content, and its
// description is the preview its tooltip shows.
TEST_F(KeyboardQt, FocusedCellTellsNameAndPreview) {
    pf::script_dice({3, 3, 3, 2, 6});
    key(Qt::Key_Space);
    ASSERT_TRUE(tab_to(widget("OU", 0)));
    key(Qt::Key_Right);
    struct Case { int cell; const char* name; const char* description; } cases[] = {
        {cell_index(0, 1), "Einer, Spalte 2: leer", "Einer: 0 Punkte (gestrichen)"},
        {cell_index(1, 1), "Zweier, Spalte 2: leer", "Spalte Ab: als Nächstes Einer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        if (c.cell != cell_index(0, 1)) key(Qt::Key_Down);
        QWidget* w = widget("OU", c.cell);
        ASSERT_EQ(QApplication::focusWidget(), w);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->state().focusable);
        EXPECT_TRUE(a->state().focused);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(a->text(QAccessible::Description).toStdString(), c.description);
        EXPECT_EQ(w->toolTip().toStdString(), c.description);
    }
}

// The focus mark: a dark frame with a light one inside, the same on the
// player's colour, a finished column's shade, a sum row and the tip's green;
// the cell beside it has none, and a mouse press puts it away.
TEST_F(KeyboardQt, FocusMarkReadsOnEveryCellColour) {
    ASSERT_TRUE(tab_to(widget("OU", 0)));
    QWidget* cell = widget("OU", 0);
    for (int back : {COLOUR_PLAYER_CELL, COLOUR_SUM_ROWS, 0xA7D0D0, COLOUR_TIP, 0x000000}) {
        SCOPED_TRACE(back);
        pf::set("OU", 0, pf::P_BACKCOLOR, back);
        settle();
        const QImage img = cell->grab().toImage();
        const QColor dark(img.pixel(1, cell->height() / 2)), light(img.pixel(2, cell->height() / 2));
        EXPECT_LT(dark.lightness(), 40);
        EXPECT_GT(light.lightness(), 230);
        const QImage beside = widget("OU", 1)->grab().toImage();
        EXPECT_NE(QColor(beside.pixel(2, cell->height() / 2)).rgb(), light.rgb()) << "only the focused cell is marked";
    }
    pf::set("OU", 0, pf::P_BACKCOLOR, COLOUR_PLAYER_CELL);
    key(Qt::Key_Tab);
    const QImage after = cell->grab().toImage();
    EXPECT_GT(QColor(after.pixel(1, cell->height() / 2)).lightness(), 40) << "the mark goes with the focus";
    // The roll button, focused now, is marked too.
    ASSERT_EQ(QApplication::focusWidget(), widget("Wurf1"));
    const QImage button = widget("Wurf1")->grab().toImage();
    EXPECT_LT(QColor(button.pixel(1, button.height() / 2)).lightness(), 40);
    // Playing by mouse again puts the mark away; the focus itself stays.
    QTest::mouseClick(widget("OU", 1), Qt::LeftButton);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), widget("Wurf1"));
    const QImage mouse = widget("Wurf1")->grab().toImage();
    EXPECT_GT(QColor(mouse.pixel(1, mouse.height() / 2)).lightness(), 40);
}
