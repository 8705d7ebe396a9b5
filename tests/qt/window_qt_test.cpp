// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window on the offscreen platform, started as the program
// starts it: client area size between menu bar and status bar, the sheet
// colours and grid, the menu, the status panels, the quit question through
// the key filter, and dice shown after a roll.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "store/store.h"
#include "qt_helpers.h"

namespace {

struct Asked { std::string text; int buttons; int icon; std::string title; };
std::vector<Asked> g_asked;
std::vector<int> g_answers;  // taken in order; OK when none is left

int answer_box(const std::string& text, int buttons, int icon, const std::string& title) {
    g_asked.push_back({text, buttons, icon, title});
    if (g_answers.empty()) return pf::ID_OK;
    int a = g_answers.front();
    g_answers.erase(g_answers.begin());
    return a;
}

// A menu text as the player reads it: without the access letter's mark.
QString plain(const QAction* a) { return QString(a->text()).remove(QLatin1Char('&')); }

class MainWindowQt : public MainWindowTest {
protected:
    void SetUp() override {
        g_asked.clear();
        g_answers.clear();
        pf::qt_set_msgbox_hook(answer_box);
        start_window();
        client = pf::qt_client(pf::ctl("frm0"));
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override {
        program_reset();
        pf::qt_set_msgbox_hook(nullptr);
    }
    QPoint client_origin() const { return client->mapTo(win, QPoint(0, 0)); }
    QAction* action(const QString& starts) const {
        for (QAction* m : win->menuBar()->actions())
            for (QAction* a : m->menu()->actions())
                if (plain(a).startsWith(starts)) return a;
        return nullptr;
    }

    QWidget* client = nullptr;
};

TEST_F(MainWindowQt, ClientAreaIsExactlyTheFormSizeBetweenMenuAndStatusBar) {
    EXPECT_EQ(client->size(), QSize(1032, 479));
    EXPECT_EQ(client_origin(), QPoint(0, win->menuBar()->height()));
    EXPECT_EQ(client_origin().y() + 479, win->statusBar()->y());
    EXPECT_EQ(win->height(), win->menuBar()->height() + 479 + win->statusBar()->height());
    EXPECT_EQ(win->width(), 1032);
    // What the program computed its height from is what Qt laid out.
    EXPECT_EQ(pf::metric(pf::M_MENU), win->menuBar()->height());
    EXPECT_EQ(pf::status_height(), win->statusBar()->height());
    int l, t, w, h;
    pf::window_get_geometry("frm0", l, t, w, h);
    EXPECT_EQ(QSize(w, h), win->size());
    // The user cannot resize it.
    EXPECT_EQ(win->minimumSize(), win->maximumSize());
}

TEST_F(MainWindowQt, LargerSystemFontKeepsTheClientAreaAndTheWindowsCorner) {
    int l, t, w, h;
    pf::window_get_geometry("frm0", l, t, w, h);
    // As if the user had moved it on screen (offscreen nudges a window that sticks
    // out on the left by its invented frame at every resize; X does not).
    pf::window_set_geometry("frm0", 40, 30, w, h);
    QPoint corner = win->geometry().topLeft();
    EXPECT_EQ(corner, QPoint(40, 30));
    int menu_before = win->menuBar()->height();
    QFont big = QApplication::font();
    big.setPointSize(big.pointSize() + 5);
    QApplication::setFont(big);
    // The menu bar grows; the program fits the window around the same client area.
    bool fitted = pump_until([&] {
        return win->menuBar()->height() > menu_before &&
               win->height() == win->menuBar()->height() + 479 + win->statusBar()->height();
    });
    EXPECT_TRUE(fitted);
    EXPECT_EQ(client->size(), QSize(1032, 479));
    EXPECT_EQ(client_origin().y() + 479, win->statusBar()->y());
    EXPECT_EQ(win->geometry().topLeft(), corner);
    QApplication::setFont(QFont());
}

// Centre colours of sheet cells: player's and computer's rows, sum rows.
struct CellCase { bool cpu; int cell; int r, g, b; };
const CellCase CELL_CASES[] = {
    {false, 0, 197, 245, 245},   {false, 42, 238, 238, 238}, {false, 56, 197, 245, 245},
    {false, 125, 238, 238, 238}, {true, 0, 255, 213, 181},   {true, 42, 238, 238, 238},
    {true, 56, 255, 213, 181},   {true, 125, 238, 238, 238},
};

TEST_F(MainWindowQt, SheetCellsShowTheirColoursInsideAGreyGrid) {
    QImage img = win->grab().toImage();
    QPoint o = client_origin();
    for (const CellCase& c : CELL_CASES) {
        SCOPED_TRACE(std::string(c.cpu ? "CM(" : "OU(") + std::to_string(c.cell) + ")");
        int left = (c.cpu ? 600 : 96) + 48 * (c.cell % 7), top = SHEET_ROW_TOP[c.cell / 7];
        QColor centre = img.pixelColor(o + QPoint(left + 24, top + 12));
        EXPECT_EQ(centre, QColor(c.r, c.g, c.b));
        // The cell's right edge is a grid line, the column before it still the cell.
        QColor edge = img.pixelColor(o + QPoint(left + 47, top + 12));
        QColor inside = img.pixelColor(o + QPoint(left + 45, top + 12));
        EXPECT_EQ(inside, centre);
        EXPECT_NE(edge, centre);
        EXPECT_LT(edge.lightness(), 200);
    }
}

TEST_F(MainWindowQt, MenuShowsShortcutTextsButOwnsNoShortcuts) {
    QList<QAction*> menus = win->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(plain(menus[0]), "Spiel");
    EXPECT_EQ(plain(menus[1]), "Option");
    EXPECT_EQ(plain(menus[2]), "Programm");
    ASSERT_NE(action("Neues Spiel"), nullptr);
    EXPECT_EQ(plain(action("Neues Spiel")), "Neues Spiel\t^N");
    EXPECT_FALSE(action("Spiel speichern")->isEnabled());
    EXPECT_FALSE(action("Zug r")->isEnabled());
    EXPECT_TRUE(action("Gegen Computer")->isChecked());
    EXPECT_FALSE(action("Alleine")->isChecked());
    int separators = 0;
    for (QAction* m : menus)
        for (QAction* a : m->menu()->actions()) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
            separators += a->isSeparator();
        }
    EXPECT_EQ(separators, 6);

    // Choosing an item reaches the program, which moves the check mark.
    action("Alleine")->trigger();
    ASSERT_TRUE(pump_until([] { return pf::menu_checked(MI_ALONE); }));
    EXPECT_TRUE(action("Alleine")->isChecked());
    EXPECT_FALSE(action("Gegen Computer")->isChecked());
}

// "Tipp", "Analyse" and "Spielanalyse" are added to the menu "Option" after
// the menu was built: last there, in this order, and choosing one reaches the
// program under its own index ("Spielanalyse" only once a game has ended).
TEST_F(MainWindowQt, CoachItemsEndTheMenuOption) {
    QList<QAction*> option = win->menuBar()->actions()[1]->menu()->actions();
    // Alleine, Gegen Computer, separator, Zug rückgängig, Tipp, Analyse, Spielanalyse
    ASSERT_EQ(option.size(), 7);
    EXPECT_EQ(plain(option[4]), "Tipp\t^T");
    EXPECT_EQ(plain(option[5]), "Analyse\t^A");
    EXPECT_EQ(plain(option[6]), "Spielanalyse\t^G");
    EXPECT_FALSE(option[6]->isEnabled());
    static int chosen = -1;
    pf::on("frm0", pf::EV_MENU, [](const pf::Event& e) { chosen = e.index; });
    option[4]->trigger();
    ASSERT_TRUE(pump_until([] { return chosen == MI_TIP; }));
    option[5]->trigger();
    ASSERT_TRUE(pump_until([] { return chosen == MI_ANALYSE; }));
}

TEST_F(MainWindowQt, StatusBarHasTwelvePanelsWithClock) {
    QList<QLabel*> panels = win->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 12);
    std::sort(panels.begin(), panels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    EXPECT_EQ(panels[0]->text(), "7 Spalten");
    EXPECT_EQ(panels[0]->width(), 60);
    EXPECT_EQ(panels[1]->text(), "Bitte Würfeln");
    EXPECT_GT(panels[1]->width(), 150);  // the two filling panels share what is left
    EXPECT_GT(panels[6]->width(), 150);
    EXPECT_EQ(panels[10]->width(), 95);
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d$").match(panels[11]->text()).hasMatch())
        << panels[11]->text().toStdString();
    EXPECT_EQ(panels[3]->font().pointSize(), 8);
    EXPECT_EQ(panels[1]->textFormat(), Qt::PlainText);
}

TEST_F(MainWindowQt, QuitQuestionThroughKeyFilterEvenWithAFocusedButton) {
    pf::qt_widget(pf::ctl("Wurf1"))->setFocus();
    g_answers = {pf::ID_CANCEL};
    QTest::keyClick(win->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(pump_until([] { return !g_asked.empty(); }));
    EXPECT_EQ(g_asked[0].text, "Morvadel beenden?");
    EXPECT_EQ(g_asked[0].buttons, pf::MB_OKCANCEL);
    EXPECT_EQ(g_asked[0].icon, pf::MB_ICON_QUESTION);
    settle();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(pf::open_window_count(), 1);

    // Q without Ctrl is no command.
    QTest::keyClick(win->windowHandle(), Qt::Key_Q);
    pump_until([] { return false; }, 200);
    EXPECT_EQ(g_asked.size(), 1u);

    QTest::keyClick(win->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(pump_until([] { return pf::open_window_count() == 0; }));
    EXPECT_EQ(g_asked.size(), 2u);
    EXPECT_FALSE(win->isVisible());
}

TEST_F(MainWindowQt, RollShowsDiceAndAHoldMarkClickHoldsTheDie) {
    QTest::mouseClick(pf::qt_widget(pf::ctl("Wurf1")), Qt::LeftButton);
    ASSERT_TRUE(pump_until([] { return !pf::get_picture(pf::ctl("Wim", 4)).empty(); }));
    QWidget* die = pf::qt_widget(pf::ctl("Wim", 0));
    ASSERT_TRUE(pump_until([&] { return pf::qt_widget(pf::ctl("Wok", 0))->isVisible(); }));
    // The player's default set is blue: the body left of the middle pip row is blue.
    QColor body = pixel_of(die, 6, 26);
    EXPECT_GT(body.blue(), body.red() + 60);
    EXPECT_GT(body.blue(), body.green() + 40);

    QTest::mouseClick(pf::qt_widget(pf::ctl("Wok", 0)), Qt::LeftButton);
    ASSERT_TRUE(pump_until([] { return pf::qt_widget(pf::ctl("Wokb", 0))->isVisible(); }));
    EXPECT_FALSE(pf::qt_widget(pf::ctl("Wok", 0))->isVisible());
    EXPECT_EQ(pf::get(pf::ctl("Wokb", 0), pf::P_VISIBLE), 1);
}

}  // namespace

namespace {
int g_file_dialogs = 0;
std::string no_file(const pf::FileDialogSpec&) {
    ++g_file_dialogs;
    return "";
}
}  // namespace

// Every menu and item has an access letter of its own within its menu; a
// screen reader hears the names without the mark.  Alt+L, Alt+T and Alt+P
// open the three menus and a letter then chooses an item; the menus' letters
// keep clear of the program's own commands, which work with Ctrl or Alt.
TEST_F(MainWindowQt, MenusOpenByTheirAccessLetters) {
    QList<QAction*> menus = win->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const char* titles[] = {"Spie&l", "Op&tion", "&Programm"};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(menus[m]->text().toStdString(), titles[m]);
        QString letters;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menus[m]->menu());
        ASSERT_NE(list, nullptr);
        for (QAction* a : menus[m]->menu()->actions()) {
            if (a->isSeparator()) continue;
            const int at = a->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(at, 0) << a->text().toStdString();
            const QChar letter = a->text().at(at + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
            letters += letter;
        }
        for (int i = 0; i < list->childCount(); ++i)
            EXPECT_FALSE(list->child(i)->text(QAccessible::Name).contains(QLatin1Char('&')))
                << list->child(i)->text(QAccessible::Name).toStdString();
    }
    EXPECT_EQ(action("Spiel speichern")->text().toStdString(), "Spiel &speichern\t^S");
    EXPECT_EQ(action("Zug r")->text().toStdString(), "Zug &rückgängig");

    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    pf::qt_set_file_dialog_hook(no_file);
    g_file_dialogs = 0;
    const Qt::Key keys[] = {Qt::Key_L, Qt::Key_T, Qt::Key_P};
    for (int m = 0; m < 3; ++m) {
        QTest::keyClick(win->windowHandle(), keys[m], Qt::AltModifier);
        EXPECT_TRUE(pump_until([&] { return menus[m]->menu()->isVisible(); })) << m;
        QTest::keyClick(menus[m]->menu(), Qt::Key_Escape);
        pump_until([&] { return !menus[m]->menu()->isVisible(); });
        QTest::keyClick(win->windowHandle(), Qt::Key_Escape);  // and out of the menu bar
        settle();
    }
    // Option, then A: "Alleine spielen".
    ASSERT_TRUE(pf::menu_checked(MI_VS_CPU));
    QTest::keyClick(win->windowHandle(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(pump_until([&] { return menus[1]->menu()->isVisible(); }));
    QTest::keyClick(menus[1]->menu(), Qt::Key_A);
    EXPECT_TRUE(pump_until([] { return pf::menu_checked(MI_ALONE); }));
    EXPECT_EQ(g_file_dialogs, 0) << "no menu letter loads a game";
    // Ctrl+O and Alt+O load, as before.
    win->activateWindow();
    QTest::keyClick(win->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(pump_until([] { return g_file_dialogs == 1; }));
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QTest::keyClick(win->windowHandle(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(pump_until([] { return g_file_dialogs == 2; })) << "Alt+O loads, as Ctrl+O";
    pf::qt_set_file_dialog_hook(nullptr);
}
