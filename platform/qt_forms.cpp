// SPDX-License-Identifier: GPL-3.0-or-later
// Form windows in the Qt view: one top-level window per loaded form (frm0
// also gets the menu bar and status bar around its client area), the timer,
// and g_view, which maps every control to the widget or timer showing it.
// The controls themselves are built in qt_controls.cpp.  The model calls in
// through pf::view.
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "platform/qt_backend.h"

namespace pf {
namespace {

std::vector<QPointer<QObject>> g_view;  // by Ctl: window, widget or timer; null once unloaded

using qtv::alive;
using qtv::colour;
using qtv::view_of;

// The window of a form.  Closing asks the program first; a cancelled close
// keeps the window open.  Moves by the user are written back to the model.
class FormWindow : public QMainWindow {
public:
    FormWindow(Ctl f, QWidget* owner) : QMainWindow(owner, owner ? Qt::Dialog : Qt::Window), id(f) {}
    Ctl id;
    QWidget* client = nullptr;

protected:
    // A click on a window under an open dialog activates it; the keyboard
    // belongs to the dialog all the same.  Asked of the window system itself:
    // Qt counts a dialog as active already while its owner is.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != this)
                QTimer::singleShot(0, modal, [modal] {
                    modal->raise();
                    if (QWindow* h = modal->windowHandle()) h->requestActivate();
                });
        }
        return QMainWindow::event(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // A window under a message box or a dialog of its own stays: the box
        // is waiting for an answer that only it can give.
        QWidget* modal = QApplication::activeModalWidget();
        if (alive(id, this) && modal && modal != this) e->ignore();
        else if (!alive(id, this) || deliver_close(id)) e->accept();
        else e->ignore();
    }
    void moveEvent(QMoveEvent* e) override {
        QMainWindow::moveEvent(e);
        if (!alive(id, this) || !isVisible()) return;
        model_store(id, P_LEFT, geometry().x());
        model_store(id, P_TOP, geometry().y());
    }
};

// The client area of a form.  A double click whose first click hid the
// picture button under the pointer (a hold mark hides itself when pressed)
// lands here; it still belongs to that button.
class ClientArea : public QWidget {
public:
    ClientArea(Ctl f, QWidget* parent) : QWidget(parent), id(f) {}
    Ctl id;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !alive_form()) return;
        QPoint p = e->position().toPoint();
        for (Ctl c : controls_of(id)) {
            const Control& r = control(c);
            if (r.kind != K_PICBUTTON || r.props[P_VISIBLE] || r.parent != id) continue;
            if (QRect(r.props[P_LEFT], r.props[P_TOP], r.props[P_WIDTH], r.props[P_HEIGHT]).contains(p)) {
                Event ev{EV_DBLCLICK, r.name};
                ev.index = r.index;
                qtv::send(ev);
                return;
            }
        }
    }

private:
    bool alive_form() const { return id >= 0 && id < static_cast<int>(g_view.size()) && g_view[id]; }
};

QWidget* widget_of(Ctl c) { return qobject_cast<QWidget*>(view_of(c)); }

FormWindow* form_window(Ctl f) { return dynamic_cast<FormWindow*>(view_of(f)); }

// A window's own enabled state.  A dialog belongs to the main window, and Qt
// passes the main window's disabling on to the windows it owns: a dialog
// takes its state from the model again after each change of the main window.
void apply_window_enabled(Ctl f) {
    if (FormWindow* w = form_window(f)) w->setEnabled(control(f).props[P_ENABLED] != 0);
}

void apply_owned_windows_enabled(const QMainWindow* owner) {
    for (const QPointer<QObject>& o : g_view) {
        auto* w = dynamic_cast<FormWindow*>(o.data());
        if (w && w != owner && w->parentWidget() == owner) apply_window_enabled(w->id);
    }
}

// The widget a control sits in: its frame, or the client area of its form.
QWidget* container_of(const Control& r) {
    if (r.parent != r.form) return widget_of(r.parent);
    FormWindow* w = form_window(r.form);
    return w ? w->client : nullptr;
}

// A dialog shows with the keyboard on its main button.
void focus_main_button(Ctl f) {
    Ctl b = control(f).main_button;
    QWidget* w = b == NO_CTL ? nullptr : widget_of(b);
    if (!w) return;
    if (auto* pb = qobject_cast<QPushButton*>(w)) pb->setDefault(true);
    w->setFocus(Qt::OtherFocusReason);
}

void apply_timer(Ctl c) {
    if (auto* t = qobject_cast<QTimer*>(view_of(c))) {
        if (control(c).props[P_ENABLED]) t->start();
        else t->stop();
    }
}

}  // namespace

QWidget* qt_widget(Ctl c) { return widget_of(c); }

QWidget* qt_client(Ctl form) {
    FormWindow* w = form_window(form);
    return w ? w->client : nullptr;
}

namespace qtv {

bool alive(Ctl c, const QObject* o) { return c >= 0 && c < static_cast<int>(g_view.size()) && g_view[c] == o; }

QObject* view_of(Ctl c) { return c >= 0 && c < static_cast<int>(g_view.size()) ? g_view[c].data() : nullptr; }

QMainWindow* window_of(Ctl form) { return form_window(form); }

Ctl form_of(const QWindow* win) {
    for (Ctl f = 0; win && f < static_cast<int>(g_view.size()); ++f) {
        FormWindow* w = dynamic_cast<FormWindow*>(g_view[f].data());
        if (w && w->windowHandle() == win) return f;
    }
    return NO_CTL;
}

Ctl ctl_of(const QObject* o) {
    for (Ctl c = 0; o && c < static_cast<int>(g_view.size()); ++c)
        if (g_view[c] == o) return c;
    return NO_CTL;
}

QMainWindow* main_window() { return ctl_exists("frm0") ? form_window(ctl("frm0")) : nullptr; }

void send(const Event& e) {
    // A menu event's index is the item's, not a control's.
    if (ctl_exists(e.name.c_str(), e.kind == EV_MENU ? NO_INDEX : e.index)) dispatch(e);
}

void forms_reset() {
    for (QPointer<QObject>& o : g_view)
        if (auto* w = dynamic_cast<FormWindow*>(o.data())) delete w;
    g_view.clear();
    cells_reset();
}

}  // namespace qtv

namespace view {

void form_loaded(Ctl f) {
    const Control& r = control(f);
    if (static_cast<int>(g_view.size()) <= f) g_view.resize(f + 1);
    // Every other form is a dialog of the main window: the window manager keeps
    // it above the main window and gives it the keyboard, and a close request
    // to the main window is refused while it is open (Qt and the model both).
    QMainWindow* owner = r.name == "frm0" ? nullptr : qtv::main_window();
    auto* w = new FormWindow(f, owner);
    if (owner) w->setWindowModality(Qt::WindowModal);
    w->setObjectName(QString::fromStdString(r.name));
    auto* area = new QWidget(w);  // the client sits at its top-left, exactly its size
    w->client = new ClientArea(f, area);
    w->client->setObjectName(QStringLiteral("client"));
    w->client->setFixedSize(r.props[P_WIDTH], r.props[P_HEIGHT]);
    w->setCentralWidget(area);
    g_view[f] = w;
    window_font(f, r.props[P_FONTSIZE]);
    w->setWindowTitle(QString::fromStdString(r.texts[T_CAPTION]));
    if (r.name == "frm0") qtv::bars_attach(w);
    apply_window_enabled(f);
    geometry_changed(f);
}

void form_unloaded(Ctl f) {
    for (Ctl c : controls_of(f))
        if (c < static_cast<int>(g_view.size())) g_view[c] = nullptr;
    FormWindow* w = form_window(f);
    g_view[f] = nullptr;
    if (!w) return;
    if (control(f).name == "frm0") qtv::bars_reset();
    // The close event that unloads a dialog is still running on this window.
    w->hide();
    w->deleteLater();
}

void control_created(Ctl c) {
    const Control& r = control(c);
    if (static_cast<int>(g_view.size()) <= c) g_view.resize(c + 1);
    FormWindow* win = form_window(r.form);
    if (!win) return;
    if (r.kind == K_TIMER) {
        auto* t = new QTimer(win);
        t->setInterval(1000);
        QObject::connect(t, &QTimer::timeout, t, [c, t] {
            if (alive(c, t)) qtv::send(Event{EV_TIMER, control(c).name});
        });
        g_view[c] = t;
        apply_timer(c);
        return;
    }
    QWidget* parent = container_of(r);
    QWidget* w = parent ? qtv::make_control(c, parent) : nullptr;
    if (!w) return;
    w->setObjectName(QString::fromStdString(r.index == NO_INDEX ? r.name : r.name + "_" + std::to_string(r.index)));
    g_view[c] = w;
    qtv::show_control(c);
}

void prop_changed(Ctl c, Prop p) {
    const Control& r = control(c);
    if (r.kind == K_TIMER) {
        if (p == P_ENABLED) apply_timer(c);
        return;
    }
    if (r.kind != K_FORM) {
        qtv::control_prop(c, p);
        return;
    }
    FormWindow* w = form_window(c);
    if (!w) return;
    if (p == P_VISIBLE) {
        if (r.props[P_VISIBLE]) {
            w->show();
            qtv::bring_to_front(w);  // no window manager under Xvfb does it for us
            focus_main_button(c);
        } else {
            w->hide();
        }
    } else if (p == P_ENABLED) {
        apply_window_enabled(c);
        apply_owned_windows_enabled(w);
    } else if (p == P_FONTSIZE) {
        window_font(c, r.props[P_FONTSIZE]);
    } else if (p == P_BACKCOLOR) {
        QPalette pal;
        if (r.props[P_BACKCOLOR] != COLOR_DEFAULT) pal.setColor(QPalette::Window, colour(r.props[P_BACKCOLOR]));
        w->client->setPalette(pal);
        w->client->setAutoFillBackground(r.props[P_BACKCOLOR] != COLOR_DEFAULT);
    }
}

void text_changed(Ctl c, TextProp p) {
    const Control& r = control(c);
    FormWindow* w = r.kind == K_FORM ? form_window(c) : nullptr;
    if (!w) {
        qtv::control_text(c, p);
        return;
    }
    QString s = QString::fromStdString(r.texts[p]);
    switch (p) {
    case T_CAPTION: w->setWindowTitle(s); break;
    case T_PICTURE: window_icon(c, r.texts[T_PICTURE]); break;
    case T_ACCNAME: w->setAccessibleName(s); break;
    case T_ACCDESC: w->setAccessibleDescription(s); break;
    default: break;
    }
}

void geometry_changed(Ctl f) {
    FormWindow* w = form_window(f);
    if (!w) return;
    const Control& r = control(f);
    // The program sets the size; the user cannot drag it.  Like the metrics,
    // positions leave the window manager's frame out.
    QRect want(r.props[P_LEFT], r.props[P_TOP], std::max(1, r.props[P_WIDTH]), std::max(1, r.props[P_HEIGHT]));
    w->setFixedSize(want.size());
    if (w->geometry() != want) w->setGeometry(want);
}

void window_icon(Ctl f, const std::string& picture) {
    if (FormWindow* w = form_window(f)) w->setWindowIcon(picture.empty() ? QIcon() : qtv::picture_icon(picture));
}

void window_font(Ctl f, int points) {
    FormWindow* w = form_window(f);
    if (!w) return;
    QFont font;
    if (points > 0) font.setPointSize(points);
    w->client->setFont(font);
}

void window_focus(Ctl f) {
    if (FormWindow* w = form_window(f)) qtv::bring_to_front(w);
}

void window_center_over(Ctl f, Ctl over) {
    FormWindow* w = form_window(f);
    FormWindow* o = form_window(over);
    if (!w) return;
    QRect base = o ? o->frameGeometry() : QRect();
    QSize size = w->frameGeometry().size();
    if (!o || base.isEmpty()) {
        qtv::center_on_main(w);
    } else {
        w->move(base.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    model_store(f, P_LEFT, w->geometry().x());
    model_store(f, P_TOP, w->geometry().y());
}

void post_close(Ctl f) {
    FormWindow* w = form_window(f);
    if (!w) return;
    QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
}

void main_button_set(Ctl f) { focus_main_button(f); }

void focus_set(Ctl c) {
    if (QWidget* w = c == NO_CTL ? nullptr : widget_of(c)) w->setFocus(Qt::OtherFocusReason);
}

// Tab follows the program's order; the controls left out keep Qt's.
void tab_order_set(Ctl f) {
    const std::vector<Ctl>& order = tab_order_of(f);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget* a = widget_of(order[i - 1]);
        QWidget* b = widget_of(order[i]);
        if (a && b) QWidget::setTabOrder(a, b);
    }
}

void window_beside(Ctl f) {
    if (FormWindow* w = form_window(f)) w->setWindowModality(Qt::NonModal);
}

void chart_changed(Ctl c) {
    if (QWidget* w = widget_of(c)) w->update();
}

void timer_changed(Ctl timer) { apply_timer(timer); }

}  // namespace view
}  // namespace pf
