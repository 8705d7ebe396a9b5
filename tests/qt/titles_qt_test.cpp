// SPDX-License-Identifier: GPL-3.0-or-later
// Every window is wide enough for its title in a title bar the program draws
// itself (as under Wayland): the title in bold, centred, with the room the
// three window buttons take (3 x 18 px, two gaps of 5 px, an 8 px margin) on
// either side.  Checked for the real quit question and each dialog while open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "qt_dialogs.h"

namespace {

constexpr int BUTTONS_ROOM = 3 * 18 + 2 * 5 + 8;

// "title: needs n, has m" when the window is too narrow for its title.
std::string cut_title(QWidget* w) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int need = QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 2 * BUTTONS_ROOM;
    if (w->width() >= need) return "";
    return w->windowTitle().toStdString() + ": needs " + std::to_string(need) + ", has " + std::to_string(w->width());
}

class TitlesQt : public ::testing::Test {
protected:
    void SetUp() override {
        program_reset();
        app_start();
        app_folder = folder.path().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pf::qtv::main_window()));
    }
    void TearDown() override { program_reset(); }
    QTemporaryDir folder;
};

TEST_F(TitlesQt, TheQuitQuestionShowsItsWholeTitle) {
    std::string seen = "never opened";
    QTimer::singleShot(0, qApp, [&seen] {
        QWidget* box = nullptr;
        pump_until([&box] { return (box = QApplication::activeModalWidget()) != nullptr && box->isVisible(); });
        if (box) {
            seen = box->windowTitle().toStdString() + "|" + cut_title(box);
            if (auto* m = qobject_cast<QMessageBox*>(box)) m->reject();
        }
    });
    pf::msgbox("Morvadel beenden?", pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel");
    EXPECT_EQ(seen, "Morvadel|");
}

TEST_F(TitlesQt, EachDialogShowsItsWholeTitle) {
    EXPECT_EQ(cut_title(pf::qtv::main_window()), "");
    for (const DialogCase& d : PROGRAM_DIALOGS) {
        SCOPED_TRACE(d.form);
        std::string cut = "never opened";
        look_while_open(d, [&cut](QWidget* w) { cut = cut_title(w); });
        EXPECT_EQ(cut, "");
    }
}

}  // namespace
