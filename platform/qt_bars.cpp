// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar and status bar in the Qt view: menus built from
// the model's item texts, one label per status panel, and the one-second
// clock that keeps time-of-day panels current.  Attached when frm0 loads;
// the model calls menu_built, menu_changed and panels_changed.
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <algorithm>

#include "platform/qt_backend.h"

namespace pf {
namespace {

QPointer<QMainWindow> g_win;
std::vector<QPointer<QAction>> g_actions;  // by menu item index; null for the menu ends
std::vector<QPointer<QLabel>> g_panels;    // status panels 1.. at 0..
std::vector<bool> g_panel_fill;            // how the labels were laid out
QPointer<QTimer> g_clock;
int g_status_points = 8;

// A status panel: plain text, a sunken frame, click reports its number.
class PanelLabel : public QLabel {
public:
    PanelLabel(int n, QWidget* parent) : QLabel(parent), number(n) {
        setTextFormat(Qt::PlainText);
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setMinimumWidth(1);
    }
    int number;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QLabel::mousePressEvent(e);
        if (e->button() != Qt::LeftButton) return;
        Event ev{EV_PANELCLICK, "STB"};
        ev.index = number;
        dispatch(ev);
    }
};

QString clock_text(const Panel& p) { return QTime::currentTime().toString(QString::fromStdString(p.format)); }

// Redraws the clock panels and waits for the start of the next second.
void clock_tick() {
    const std::vector<Panel>& model = panels_model();
    bool any = false;
    for (std::size_t i = 0; i < model.size() && i < g_panels.size(); ++i) {
        if (!model[i].clock || !g_panels[i]) continue;
        any = true;
        g_panels[i]->setText(clock_text(model[i]));
    }
    if (!g_clock) return;
    if (any) g_clock->start(1000 - QTime::currentTime().msec() + 5);
    else g_clock->stop();
}

// The width a panel needs for its widest text: the text, the frame on both
// sides and the indent a framed label keeps on its left.
int width_for(const QLabel* l, const Panel& p) {
    QFontMetrics fm = l->fontMetrics();
    int text = 0;
    for (const std::string& t : p.fit) text = std::max(text, fm.horizontalAdvance(QString::fromStdString(t)));
    if (text == 0) return 0;
    int indent = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return text + 2 * l->frameWidth() + 2 * l->margin() + indent + 1;
}

// Sizes a panel: its own width, or more where its widest text needs it.
void size_panel(QLabel* l, const Panel& p) {
    int need = width_for(l, p);
    if (p.fill) {
        l->setMinimumWidth(std::max(1, need));
        l->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (p.width > 0 || need > 0) {
        l->setFixedWidth(std::max(p.width, need));
    }
}

void rebuild_panels(QStatusBar* sb) {
    for (QPointer<QLabel>& l : g_panels) delete l.data();
    g_panels.clear();
    g_panel_fill.clear();
    int n = 1;
    for (const Panel& p : panels_model()) {
        auto* l = new PanelLabel(n++, sb);
        sb->addWidget(l, p.fill ? 1 : 0);
        g_panels.push_back(l);
        g_panel_fill.push_back(p.fill);
    }
}

// The text Qt shows for an item: its own ampersands doubled, one before the
// access letter.  Qt leaves that mark out of the accessible name.
QString shown_text(const MenuItem& m) {
    const int at = m.access;
    QString before = QString::fromStdString(at >= 0 ? m.text.substr(0, static_cast<std::size_t>(at)) : m.text);
    QString after = QString::fromStdString(at >= 0 ? m.text.substr(static_cast<std::size_t>(at)) : "");
    before.replace(QLatin1Char('&'), QStringLiteral("&&"));
    after.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return at >= 0 ? before + QLatin1Char('&') + after : before;
}

void apply_menu_item(int i) {
    const std::vector<MenuItem>& items = menu_items_model();
    if (i < 0 || i >= static_cast<int>(g_actions.size()) || i >= static_cast<int>(items.size())) return;
    QAction* a = g_actions[i];
    if (!a) return;
    const MenuItem& m = items[i];
    if (m.separator && !a->isSeparator()) a->setSeparator(true);
    if (!m.separator && a->text() != shown_text(m)) a->setText(shown_text(m));
    a->setEnabled(m.enabled);
    if (m.checked) a->setCheckable(true);
    if (a->isCheckable()) a->setChecked(m.checked);
}

}  // namespace

namespace qtv {

void bars_attach(QMainWindow* w) {
    g_win = w;
    w->menuBar()->setObjectName(QStringLiteral("menu"));
    QStatusBar* sb = w->statusBar();
    sb->setObjectName(QStringLiteral("STB"));
    sb->setSizeGripEnabled(false);
    QFont f;
    f.setPointSize(g_status_points);
    sb->setFont(f);
    g_clock = new QTimer(w);
    g_clock->setSingleShot(true);
    QObject::connect(g_clock, &QTimer::timeout, g_clock, [] { clock_tick(); });
    g_actions.clear();
    g_panels.clear();
    g_panel_fill.clear();
}

void bars_reset() {
    g_win = nullptr;
    g_actions.clear();
    g_panels.clear();
    g_panel_fill.clear();
    g_clock = nullptr;
    g_status_points = 8;
}

// Height of a one-line menu bar, also before the menu has any items.
int menu_height() {
    if (g_win && !g_win->menuBar()->actions().isEmpty()) return g_win->menuBar()->sizeHint().height();
    QMenuBar probe;
    probe.addMenu(QStringLiteral("Spiel"));
    return probe.sizeHint().height();
}

}  // namespace qtv

namespace {

// Item i of the model as an action of `menu`, sending its index when chosen.
void add_item(QMenu* menu, int i) {
    const MenuItem& item = menu_items_model()[static_cast<std::size_t>(i)];
    QAction* a = item.separator ? menu->addSeparator() : menu->addAction(shown_text(item));
    g_actions[i] = a;
    QObject::connect(a, &QAction::triggered, a, [i] {
        apply_menu_item(i);  // a checkable item's mark follows the program, not the click
        QMetaObject::invokeMethod(g_win, [i] {
            Event e{EV_MENU, "frm0"};
            e.index = i;
            qtv::send(e);
        }, Qt::QueuedConnection);
    });
    apply_menu_item(i);
}

}  // namespace

namespace view {

void menu_built() {
    if (!g_win) return;
    QMenuBar* bar = g_win->menuBar();
    bar->clear();
    const std::vector<MenuItem>& items = menu_items_model();
    g_actions.assign(items.size(), nullptr);
    QMenu* menu = nullptr;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        QString text = QString::fromStdString(items[i].text);
        if (items[i].parent >= 0) continue;  // added below, to its own menu
        if (!menu) {
            if (text.isEmpty()) continue;
            menu = bar->addMenu(shown_text(items[i]));
            g_actions[i] = menu->menuAction();
            continue;
        }
        if (text.isEmpty()) { menu = nullptr; continue; }
        // A tab in the text puts the shortcut text on the right; it is only shown,
        // the keys themselves reach the program as key presses.
        add_item(menu, i);
    }
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int title = items[i].parent;
        if (title < 0 || title >= static_cast<int>(items.size()) || !g_actions[title] || !g_actions[title]->menu())
            continue;
        add_item(g_actions[title]->menu(), i);
    }
}

void menu_changed(int index) { apply_menu_item(index); }

void panels_changed() {
    if (!g_win) return;
    QStatusBar* sb = g_win->statusBar();
    const std::vector<Panel>& model = panels_model();
    bool same = model.size() == g_panels.size();
    for (std::size_t i = 0; same && i < model.size(); ++i) same = g_panel_fill[i] == model[i].fill && g_panels[i];
    if (!same) rebuild_panels(sb);
    bool clock = false;
    for (std::size_t i = 0; i < model.size(); ++i) {
        const Panel& p = model[i];
        QLabel* l = g_panels[i];
        l->setText(p.clock ? clock_text(p) : QString::fromStdString(p.text));
        l->setToolTip(QString::fromStdString(p.tooltip));
        size_panel(l, p);
        clock = clock || p.clock;
    }
    if (clock && g_clock && !g_clock->isActive()) clock_tick();
}

void status_font(int points) {
    g_status_points = points;
    if (!g_win) return;
    QFont f;
    f.setPointSize(points);
    g_win->statusBar()->setFont(f);
    const std::vector<Panel>& model = panels_model();
    for (std::size_t i = 0; i < model.size() && i < g_panels.size(); ++i)
        if (g_panels[i]) size_panel(g_panels[i], model[i]);  // the room they need follows the font
}

int status_height() { return g_win ? g_win->statusBar()->sizeHint().height() : 0; }

}  // namespace view
}  // namespace pf
