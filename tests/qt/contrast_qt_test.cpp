// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window reads on a dark desktop: with a dark palette on
// the application (as a dark desktop theme gives it), each label, sheet cell,
// status panel, button and caption keeps a contrast of at least 4.5:1 to the
// background it is drawn on, whether that background is the palette's or a
// colour of the control's own.  Checked on a sheet with every look a cell can
// wear, and in each dialog while it is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/qt_backend.h"
#include "qt_dialogs.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

constexpr double MIN_CONTRAST = 4.5;

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor& c) {
    auto channel = [](int v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark theme's palette: light text on dark window, base and button colours,
// dimmed text for disabled controls.
QPalette dark_palette() {
    QPalette p;
    const QColor text(0xF0, 0xF0, 0xF0), window(0x35, 0x35, 0x35), base(0x2D, 0x2D, 0x2D);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        const QColor fg = off ? QColor(0x91, 0x91, 0x91) : text;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, fg);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, fg);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, fg);
        p.setColor(g, QPalette::BrightText, Qt::white);
        p.setColor(g, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(g, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(g, QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
        p.setColor(g, QPalette::Dark, QColor(0x20, 0x20, 0x20));
        p.setColor(g, QPalette::Shadow, Qt::black);
        p.setColor(g, QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::ToolTipBase, window);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::PlaceholderText, QColor(0x91, 0x91, 0x91));
    }
    return p;
}

QPalette::ColorGroup group_of(const QWidget* w) {
    if (!w->isEnabled()) return QPalette::Disabled;
    return w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

// The colour the widget's text sits on: its own filled background, or that
// of the nearest parent that fills one (a window always does).
QColor background_of(const QWidget* w) {
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QToolButton*>(w) &&
        w->backgroundRole() == QPalette::Button)
        return w->palette().color(group_of(w), QPalette::Button);  // drawn by the style
    if (qobject_cast<const QLineEdit*>(w)) return w->palette().color(group_of(w), QPalette::Base);
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow()) return p->palette().color(group_of(p), p->backgroundRole());
    return QColor();
}

// The role a widget draws its text with.
QPalette::ColorRole text_role(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w)) return QPalette::Text;
    if (qobject_cast<const QAbstractButton*>(w) && w->backgroundRole() == QPalette::Button &&
        !qobject_cast<const QToolButton*>(w))
        return QPalette::ButtonText;
    return w->foregroundRole();
}

QString text_of(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return QString();
}

// Every text of `window` drawn below the required contrast, as
// "name "text": ratio (text colour on background)".  A disabled button or
// check box is left out: a dimmed caption is how it says it cannot be used.
// Disabled labels are looked at, since they only refuse clicks.
std::vector<std::string> faint_texts(QWidget* window) {
    std::vector<std::string> faint;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        const QString text = text_of(w);
        if (text.isEmpty() || !w->isVisibleTo(window)) continue;
        if (!w->isEnabled() && !qobject_cast<QLabel*>(w)) continue;
        const QColor fg = w->palette().color(group_of(w), text_role(w));
        const QColor bg = background_of(w);
        const double ratio = contrast(fg, bg);
        if (ratio < MIN_CONTRAST) {
            char figure[16];
            std::snprintf(figure, sizeof figure, "%.2f", ratio);
            faint.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\": " + figure + " (" +
                            fg.name().toStdString() + " on " + bg.name().toStdString() + ")");
        }
    }
    return faint;
}

class ContrastQt : public MainWindowTest {
protected:
    void SetUp() override {
        light = QApplication::palette();
        QApplication::setPalette(dark_palette());
        start_window();
    }
    void TearDown() override {
        program_reset();
        QApplication::setPalette(light);
    }

    QPalette light;
};

// Both sheets with a figure in every cell and every look a cell can take:
// the plain cell, the sum rows, a missing bonus, a finished column, the
// coach's mark; the dice sum, the turn indicators of a game against the computer.
TEST_F(ContrastQt, EveryTextOfTheMainWindowReadsOnADarkPalette) {
    // The palette really is the dark one here, and the check can see a faint text.
    ASSERT_LT(luminance(win->palette().color(QPalette::Window)), 0.1);
    for (const Side* side : {&PLAYER_SIDE, &CPU_SIDE}) {
        for (int k = 0; k < SHEET_CELLS; ++k) pf::set_text(side->cells, k, "28");
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (row_of(k) == ROW_BONUS) show_bonus_look(*side, k, false);
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (column_of(k) == 6) set_finished_look(*side, k, true);
    }
    pf::set("OU", 3, pf::P_BACKCOLOR, COLOUR_TIP);
    pf::set_text("wsum", "17");
    pf::set("wcol1", pf::P_BACKCOLOR, COLOUR_PLAYER);
    pf::set_text("wcol1", "1");
    settle();
    EXPECT_EQ(faint_texts(win), std::vector<std::string>{});

    // A reached bonus takes the sheet's own text colour back; the game over
    // paints the turn indicators in the system's button colour.
    show_bonus_look(PLAYER_SIDE, 7 * 7, true);
    pf::set("wcol1", pf::P_BACKCOLOR, sys_face_colour);
    settle();
    EXPECT_EQ(faint_texts(win), std::vector<std::string>{});
}

// The check itself: a label with a light background and the palette's light
// text is reported, with its name.
TEST_F(ContrastQt, AFaintLabelIsReported) {
    QLabel probe(QStringLiteral("28"), pf::qt_client(pf::ctl("frm0")));
    probe.setObjectName(QStringLiteral("probe"));
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0xC5, 0xF5, 0xF5));
    probe.setPalette(pal);
    probe.setAutoFillBackground(true);
    probe.show();
    std::vector<std::string> faint = faint_texts(win);
    ASSERT_EQ(faint.size(), 1u);
    EXPECT_EQ(faint[0].rfind("probe \"28\": 1.0", 0), 0u) << faint[0];
}

// The about box, the preferences and the top ten, looked at while open.
TEST_F(ContrastQt, EveryTextOfEachDialogReadsOnADarkPalette) {
    for (const DialogCase& d : PROGRAM_DIALOGS) {
        SCOPED_TRACE(d.form);
        std::vector<std::string> faint{"never opened"};
        look_while_open(d, [&faint](QWidget* w) { faint = faint_texts(w); });
        EXPECT_EQ(faint, std::vector<std::string>{});
    }
}

}  // namespace
