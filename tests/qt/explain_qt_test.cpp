// SPDX-License-Identifier: GPL-3.0-or-later
// The explaining looks in the real window on the offscreen platform: the
// cells' tooltips and frames, the panels' tooltips, the dice rolling after a
// roll without a draw from the game's generator, and Return and Escape in
// the three dialogs with real key presses.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/app.h"
#include "game/game.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

int answer_ok(const std::string&, int, int, const std::string&) { return pf::ID_OK; }

class ExplainQt : public MainWindowTest {
protected:
    void SetUp() override {
        pf::qt_set_msgbox_hook(answer_ok);
        start_window();
    }
    void TearDown() override {
        program_reset();
        pf::qt_set_msgbox_hook(nullptr);
    }
    static void roll() {
        QTest::mouseClick(widget("Wurf1"), Qt::LeftButton);
        ASSERT_TRUE(pump_until([] { return has_rolled == 1; }));
    }
};

// Opens a dialog with its procedure (which returns only once the dialog has
// closed) and runs `act` on its window as soon as it shows.  A dialog that
// `act` fails to close is closed after five seconds, and the test fails.
bool with_dialog(const char* form, void (*open)(), const std::function<void(QMainWindow*)>& act) {
    bool acted = false, rescued = false;
    QTimer poll, rescue;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (acted || !pf::form_loaded(form)) return;
        QMainWindow* w = pf::qtv::window_of(pf::ctl(form));
        if (!w || !w->isVisible()) return;
        acted = true;
        act(w);
    });
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (!pf::form_loaded(form)) return;
        rescued = true;
        pf::window_post_close(form);
    });
    poll.start(20);
    rescue.setSingleShot(true);
    rescue.start(5000);
    open();
    return acted && !rescued;
}

void open_prefs() { form_conf(); }
void open_about() { about_show(); }
void open_top_ten() { hs_show(0); }

}  // namespace

TEST_F(ExplainQt, CellTooltipsAndFramesReachTheWidgets) {
    roll();
    const int chance = cell_index(ROW_CHANCE, 3), closed = cell_index(4, 1);
    QWidget* open_cell = widget("OU", chance);
    EXPECT_EQ(open_cell->toolTip().toStdString(), "Chance: " + pf::get_text("wsum") + " Punkte");
    EXPECT_EQ(widget("OU", closed)->toolTip().toStdString(), "Spalte Ab: als Nächstes Einer");
    // The frame of an open cell is painted in its colour just inside the grid line.
    EXPECT_EQ(pixel_of(open_cell, 2, 12), QColor(0x5F, 0xA8, 0xA8));
    EXPECT_EQ(pixel_of(widget("OU", closed), 2, 12), QColor(197, 245, 245));
    // A screen reader hears the tooltip as the cell's description.
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(open_cell);
    ASSERT_NE(a11y, nullptr);
    EXPECT_EQ(a11y->text(QAccessible::Description), open_cell->toolTip());

    QList<QLabel*> panels = win->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(panels.begin(), panels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    ASSERT_EQ(panels.size(), 12);
    EXPECT_EQ(panels[4]->toolTip().toStdString(), "Würfe in diesem Zug");
    EXPECT_EQ(widget("head", 1)->toolTip().toStdString(), "Ab: von oben nach unten");
}

// Rolling dice are a look only: the generator yields exactly what it would
// without them, the held die stays still, and all come to rest on the
// model's pictures.
TEST_F(ExplainQt, DiceRollWithoutDrawingFromTheGame) {
    pf::random_seed(4242);
    std::vector<int> expected_faces, expected_after;
    // Five faces of the first roll, four of the second (one die held), then the next draws.
    for (int i = 0; i < 9; ++i) expected_faces.push_back(pf::random_die());
    for (int i = 0; i < 5; ++i) expected_after.push_back(pf::random_below(1000));

    pf::random_seed(4242);
    cfg_presort_dice = 0;
    roll();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dice[i], expected_faces[i]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pf::qt_tumbling(pf::ctl("Wim", i))) << i;
    // Some frame of the tumble shows another face than the die rests on.
    QWidget* die = widget("Wim", 0);
    QImage resting;
    std::vector<QImage> frames;
    pump_until([&] {
        if (pf::qt_tumbling(pf::ctl("Wim", 0))) frames.push_back(die->grab().toImage());
        return !pf::qt_tumbling(pf::ctl("Wim", 0));
    }, 10000);
    resting = die->grab().toImage();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const QImage& f) { return f != resting; }));
    EXPECT_EQ(pf::get_str(pf::ctl("Wim", 0), pf::T_ACCNAME), "Würfel 1: " + std::to_string(dice[0]));
    // The others may tumble a little longer on a loaded machine; the second
    // roll starts from dice at rest, so only its own tumble is seen below.
    ASSERT_TRUE(pump_until([] {
        for (int i = 0; i < 5; ++i)
            if (pf::qt_tumbling(pf::ctl("Wim", i))) return false;
        return true;
    }, 10000));

    QTest::mouseClick(widget("Wok", 2), Qt::LeftButton);
    ASSERT_TRUE(pump_until([] { return held[2] == 1; }));
    QTest::mouseClick(widget("Wurf1"), Qt::LeftButton);
    ASSERT_TRUE(pump_until([] { return roll_count == 2; }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pf::qt_tumbling(pf::ctl("Wim", i)), i != 2) << i;
    for (int i = 0, j = 5; i < 5; ++i) {
        if (i != 2) {
            EXPECT_EQ(dice[i], expected_faces[j++]) << i;
        }
    }
    ASSERT_TRUE(pump_until([] {
        for (int i = 0; i < 5; ++i)
            if (pf::qt_tumbling(pf::ctl("Wim", i))) return false;
        return true;
    }, 10000));
    for (int v : expected_after) EXPECT_EQ(pf::random_below(1000), v);
}

// The preferences start with the keyboard on OK; Return takes the ticked
// box, Escape leaves it, and Return on the focused Cancel button cancels.
TEST_F(ExplainQt, PreferencesKeys) {
    ASSERT_EQ(cfg_save_settings, 1);
    EXPECT_TRUE(with_dialog("frm2", open_prefs, [](QMainWindow* w) {
        EXPECT_EQ(w->focusWidget(), widget("pref_ok"));
        QTest::mouseClick(widget("pref_ps"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    }));
    EXPECT_EQ(cfg_save_settings, 1);
    EXPECT_TRUE(win->isEnabled());

    EXPECT_TRUE(with_dialog("frm2", open_prefs, [](QMainWindow* w) {
        QTest::mouseClick(widget("pref_ps"), Qt::LeftButton, {}, QPoint(6, 8));
        widget("pref_cc")->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    }));
    EXPECT_EQ(cfg_save_settings, 1);

    EXPECT_TRUE(with_dialog("frm2", open_prefs, [](QMainWindow* w) {
        QTest::mouseClick(widget("pref_ps"), Qt::LeftButton, {}, QPoint(6, 8));
        widget("pref_name")->setFocus();  // typing a name, then Return
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    }));
    EXPECT_EQ(cfg_save_settings, 0);
}

TEST_F(ExplainQt, AboutBoxAndTopTenKeys) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        EXPECT_TRUE(with_dialog("frm1", open_about, [key](QMainWindow* w) {
            EXPECT_EQ(w->focusWidget(), widget("about_ok"));
            QTest::keyClick(w->windowHandle(), key);
        })) << key;
        EXPECT_TRUE(with_dialog("frm4", open_top_ten, [key](QMainWindow* w) {
            EXPECT_EQ(w->focusWidget(), widget("hs_ok"));
            QTest::keyClick(w->windowHandle(), key);
        })) << key;
        EXPECT_TRUE(win->isEnabled());
    }
}
