// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the real window as the player sees them at the default font:
// every caption fits its control, the status panels and the row captions
// show their whole text (measured, and counted in the painted pixels), and
// a reached bonus is drawn in the sheet's text colour whatever it was before.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/app.h"
#include "game/game.h"
#include "platform/qt_backend.h"
#include "qt_dialogs.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

// The text as drawn: a single "&" marks the mnemonic and takes no room.
QString shown(QString s) {
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

// Room a label leaves for its text, as QLabel lays it out.
int label_room(const QLabel* l) {
    int room = l->contentsRect().width() - 2 * l->margin();
    int indent = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    if (!(l->alignment() & Qt::AlignHCenter)) room -= indent;
    return room;
}

// Room a button, check box or option button leaves for its text.
int button_room(QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement e = qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                           : qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                            : QStyle::SE_PushButtonContents;
    return b->style()->subElementRect(e, &opt, b).width();
}

// Every text control of a window whose text is wider than its room, as
// "name: needs n, has m".
std::vector<std::string> cut_texts(QWidget* window) {
    std::vector<std::string> cut;
    auto check = [&](QWidget* w, const QString& text, int room) {
        if (text.isEmpty() || !w->isVisibleTo(window)) return;
        int need = w->fontMetrics().horizontalAdvance(shown(text));
        if (need > room)
            cut.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\": needs " +
                          std::to_string(need) + ", has " + std::to_string(room));
    };
    for (QLabel* l : window->findChildren<QLabel*>()) check(l, l->text(), label_room(l));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) check(b, b->text(), button_room(b));
    return cut;
}

// First and last pixel column holding ink (darker than the background) in
// the rows of `r`; {0, -1} when there is none.
std::pair<int, int> ink_columns(const QImage& img, const QRect& r) {
    int first = -1, last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (qGray(img.pixel(x, y)) < 160) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? std::pair{0, -1} : std::pair{first, last};
}

// Width in pixels of the ink of `text` painted in `font` with room to spare.
int full_ink_width(const QFont& font, const QString& text) {
    QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 40, fm.height() + 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(20, 5 + fm.ascent()), text);
    }
    auto [first, last] = ink_columns(img, img.rect());
    return last - first + 1;
}

// Width in pixels of the ink a label shows inside its frame.
int shown_ink_width(QLabel* l) {
    QImage img = l->grab().toImage();
    auto [first, last] = ink_columns(img, l->contentsRect());
    return last - first + 1;
}

class TextsQt : public MainWindowTest {
protected:
    void SetUp() override {
        start_window();
    }
    void TearDown() override { program_reset(); }

    // The status panels from left to right.
    QList<QLabel*> panels() const {
        QList<QLabel*> p = win->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        std::sort(p.begin(), p.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        return p;
    }
    static QLabel* label(const char* name, int index = pf::NO_INDEX) {
        return qobject_cast<QLabel*>(pf::qt_widget(pf::ctl(name, index)));
    }
};

TEST_F(TextsQt, EveryCaptionFitsItsControl) {
    EXPECT_EQ(cut_texts(win), std::vector<std::string>{});
    // The dialogs with the controls they create when they open, looked at while open.
    for (const DialogCase& d : PROGRAM_DIALOGS) {
        SCOPED_TRACE(d.form);
        std::vector<std::string> cut{"never opened"};
        look_while_open(d, [&cut](QWidget* w) { cut = cut_texts(w); });
        EXPECT_EQ(cut, std::vector<std::string>{});
    }
}

// Each panel with the widest texts the game puts there.
struct PanelCase { int panel; const char* text; };
const PanelCase PANEL_CASES[] = {
    {1, "7 Spalten"}, {1, "Spalte 7"},
    {2, "Spalte beendet. Neue Spalte: Bitte Würfeln"}, {2, "2. Wurf oder in den Block eintragen"},
    {2, "Bitte nun in den Block eintragen"}, {2, "Spiel beendet"},
    {3, "91"}, {4, "Würfelsumme: 22"}, {4, "Würfelsumme: 30"}, {5, "Wurf: 3"}, {6, "91"},
    {2, "Tipp: Kl. Straße in 7. Sp.; erwartet ≈ 1987,4 Punkte"}, {2, "Tipp: alle neu würfeln; erwartet ≈ 1987,4 Punkte"},
    {2, "Tipp: Markierte halten; erwartet ≈ 1987,4 Punkte"}, {2, "Erst würfeln"},
    {7, "Computer trägt ein"}, {7, "Computer würfelt"}, {7, "Computer rechnet ..."}, {8, "91"}, {9, "91"}, {10, "91"},
    {11, "59 Min 59 Sek"}, {11, "99 Min 59 Sek"},
};

TEST_F(TextsQt, StatusPanelsShowTheirWholeTexts) {
    QList<QLabel*> p = panels();
    ASSERT_EQ(p.size(), 12);
    for (const PanelCase& c : PANEL_CASES) {
        SCOPED_TRACE(std::to_string(c.panel) + " " + c.text);
        pf::panel_set_text(c.panel, c.text);
        settle();
        QLabel* l = p[c.panel - 1];
        const QString text = QString::fromUtf8(c.text);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(text), label_room(l));
        EXPECT_GE(shown_ink_width(l), full_ink_width(l->font(), text) - 1);  // one column for antialiasing
    }
    // The clock panel, with the time the status bar shows now.
    EXPECT_LE(p[11]->fontMetrics().horizontalAdvance(p[11]->text()), label_room(p[11]));
    // The panels still span the window, the fixed ones at their widths or wider.
    EXPECT_EQ(p[0]->width(), 60);
    EXPECT_EQ(p[10]->width(), 95);
    EXPECT_GE(p[3]->width(), 90);
    EXPECT_LE(p[11]->geometry().right(), win->width());
}

// The row captions beside both sheets, the sum captions among them.
TEST_F(TextsQt, RowCaptionsShowTheirWholeText) {
    for (const char* side : {"lblp", "lblc"}) {
        for (int r = 0; r < 18; ++r) {
            std::string name = side + std::to_string(r);
            SCOPED_TRACE(name);
            QLabel* l = label(name.c_str());
            ASSERT_NE(l, nullptr);
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), label_room(l));
            EXPECT_GE(shown_ink_width(l), full_ink_width(l->font(), l->text()) - 1);  // one column for antialiasing
            EXPECT_LE(l->geometry().right(), 1031);  // inside the client area
        }
    }
}

// A bonus cell shown as missing (grey) and then as reached: bold, and in the
// sheet's own text colour, on both sheets.
TEST_F(TextsQt, ReachedBonusIsDrawnInTheSheetsTextColour) {
    for (const Side* side : {&PLAYER_SIDE, &CPU_SIDE}) {
        const char* array = side->cells;
        SCOPED_TRACE(array);
        const int cell = 49;  // the bonus row, first column
        pf::set_text(array, cell, "-7");
        show_bonus_look(*side, cell, false);
        pf::set_text(array, cell, "35");
        show_bonus_look(*side, cell, true);
        settle();
        QLabel* l = label(array, cell);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->font().bold());
        const QColor sheet_text = l->parentWidget()->palette().color(QPalette::Active, QPalette::WindowText);
        // The darkest pixel of the figure is the text colour itself.
        QImage img = l->grab().toImage();
        int darkest = 255 * 3;
        QColor seen;
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < img.width() - 3; ++x) {
                QColor c(img.pixel(x, y));
                if (c.red() + c.green() + c.blue() < darkest) {
                    darkest = c.red() + c.green() + c.blue();
                    seen = c;
                }
            }
        EXPECT_LE(std::abs(seen.red() - sheet_text.red()), 40) << seen.name().toStdString();
        EXPECT_LE(std::abs(seen.green() - sheet_text.green()), 40);
        EXPECT_LE(std::abs(seen.blue() - sheet_text.blue()), 40);
    }
}

}  // namespace
