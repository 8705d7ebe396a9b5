// Form windows and their controls in the Qt view: one top-level window per
// loaded form (frm0 also gets the menu bar and status bar around its client
// area), one widget per control at its client position, the timer, and the
// property setters that show what the model holds.  g_view maps each control
// to its widget; the model calls in through pf::view.
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "platform/qt_backend.h"

namespace pf {
namespace {

std::vector<QPointer<QObject>> g_view;  // by Ctl: window, widget or timer; null once unloaded
std::set<std::pair<int, int>> g_cells;  // top-left corners of the sheet's grid cells

// Controls drawn as cells of the score sheets: a thin grid line around each.
bool is_grid_cell(const std::string& name) {
    static const std::set<std::string> names = {"OU", "CM", "head", "head2", "head5", "head6",
                                                "head7", "head25", "head26", "head27"};
    return names.count(name) != 0;
}

bool alive(Ctl c, const QObject* o) {
    return c >= 0 && c < static_cast<int>(g_view.size()) && g_view[c] == o;
}

QObject* view_of(Ctl c) { return c >= 0 && c < static_cast<int>(g_view.size()) ? g_view[c].data() : nullptr; }

Event event_for(Ctl c, EvKind k) {
    const Control& r = control(c);
    Event e{k, r.name};
    e.index = r.index;
    return e;
}

int mouse_button(Qt::MouseButton b) {
    if (b == Qt::LeftButton) return MOUSE_LEFT;
    if (b == Qt::RightButton) return MOUSE_RIGHT;
    if (b == Qt::MiddleButton) return MOUSE_MIDDLE;
    return 0;
}

QColor colour(int rgb) { return QColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

// The window of a form.  Closing asks the program first; a cancelled close
// keeps the window open.  Moves by the user are written back to the model.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Ctl f) : id(f) {}
    Ctl id;
    QWidget* client = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!alive(id, this) || deliver_close(id)) e->accept();
        else e->ignore();
    }
    void moveEvent(QMoveEvent* e) override {
        QMainWindow::moveEvent(e);
        if (!alive(id, this) || !isVisible()) return;
        model_store(id, P_LEFT, geometry().x());
        model_store(id, P_TOP, geometry().y());
    }
};

// Labels, images and text displays: mouse events, pictures painted to size,
// and the grid line of sheet cells.
class CtlLabel : public QLabel {
public:
    CtlLabel(Ctl c, QWidget* parent) : QLabel(parent), id(c) {}
    Ctl id;
    bool grid = false;
    bool pressed = false;
    std::string picture;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        pressed = e->button() == Qt::LeftButton;
        if (!alive(id, this)) return;
        Event ev = event_for(id, EV_MOUSEDOWN);
        ev.button = mouse_button(e->button());
        qtv::send(ev);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        bool was = pressed;
        pressed = false;
        if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && alive(id, this))
            qtv::send(event_for(id, EV_CLICK));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        pressed = false;
        if (e->button() == Qt::LeftButton && alive(id, this)) qtv::send(event_for(id, EV_DBLCLICK));
    }
    void paintEvent(QPaintEvent* e) override {
        if (!picture.empty()) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            qtv::draw_picture(p, QRectF(rect()), picture, isEnabled());
            return;
        }
        QLabel::paintEvent(e);
        if (grid) paint_grid();
    }

private:
    // Right and bottom edges always; left and top only where no cell adjoins,
    // so neighbouring cells share one line.
    void paint_grid() {
        QPainter p(this);
        p.setPen(QPen(QColor(150, 150, 150), 0));
        int w = width() - 1, h = height() - 1;
        QPoint at = pos();  // cells sit directly in the client area
        p.drawLine(w, 0, w, h);
        p.drawLine(0, h, w, h);
        if (!g_cells.count({at.x() - width(), at.y()})) p.drawLine(0, 0, 0, h);
        if (!g_cells.count({at.x(), at.y() - height()})) p.drawLine(0, 0, w, 0);
    }
};

// Picture buttons: the picture as icon, mouse-down with any button, click, double click.
class CtlToolButton : public QToolButton {
public:
    CtlToolButton(Ctl c, QWidget* parent) : QToolButton(parent), id(c) {}
    Ctl id;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        QToolButton::mousePressEvent(e);
        if (!alive(id, this)) return;
        Event ev = event_for(id, EV_MOUSEDOWN);
        ev.button = mouse_button(e->button());
        qtv::send(ev);
        if (!isVisible()) setDown(false);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && alive(id, this)) qtv::send(event_for(id, EV_DBLCLICK));
    }
};

QWidget* widget_of(Ctl c) { return qobject_cast<QWidget*>(view_of(c)); }

FormWindow* form_window(Ctl f) { return dynamic_cast<FormWindow*>(view_of(f)); }

// The widget a control sits in: its frame, or the client area of its form.
QWidget* container_of(const Control& r) {
    if (r.parent != r.form) return widget_of(r.parent);
    FormWindow* w = form_window(r.form);
    return w ? w->client : nullptr;
}

// Places a control; positions are client coordinates even inside a frame.
void place(Ctl c) {
    const Control& r = control(c);
    QWidget* w = widget_of(c);
    if (!w) return;
    int ox = 0, oy = 0;
    if (r.parent != r.form) {
        ox = control(r.parent).props[P_LEFT];
        oy = control(r.parent).props[P_TOP];
    }
    w->setGeometry(r.props[P_LEFT] - ox, r.props[P_TOP] - oy, r.props[P_WIDTH], r.props[P_HEIGHT]);
    if (auto* tb = dynamic_cast<CtlToolButton*>(w))
        tb->setIconSize(QSize(std::max(1, r.props[P_WIDTH] - 6), std::max(1, r.props[P_HEIGHT] - 6)));
}

void apply_font(Ctl c) {
    const Control& r = control(c);
    QWidget* w = widget_of(c);
    if (!w) return;
    QFont f;  // only what is set here overrides the font inherited from the form
    if (r.props[P_FONTSIZE] > 0) f.setPointSize(r.props[P_FONTSIZE]);
    f.setBold(r.props[P_BOLD] != 0);
    f.setItalic(r.props[P_ITALIC] != 0);
    w->setFont(f);
}

// Back and fore colour by the roles each kind of widget paints with.
void apply_colours(Ctl c) {
    const Control& r = control(c);
    QWidget* w = widget_of(c);
    if (!w) return;
    int back = r.props[P_BACKCOLOR], fore = r.props[P_FORECOLOR];
    QPalette pal;  // empty: every role not set here is inherited
    QPalette::ColorRole bg = QPalette::Window, fg = QPalette::WindowText;
    bool fill = back != COLOR_DEFAULT;
    switch (r.kind) {
    case K_BUTTON: case K_PICBUTTON: bg = QPalette::Button; fg = QPalette::ButtonText; fill = false; break;
    case K_TEXTBOX: bg = QPalette::Base; fg = QPalette::Text; fill = false; break;
    case K_TEXTDISPLAY: bg = QPalette::Base; fill = true; break;
    default: break;
    }
    if (back != COLOR_DEFAULT) pal.setColor(bg, colour(back));
    if (fore != COLOR_DEFAULT) pal.setColor(fg, colour(fore));
    if (r.kind == K_LABEL || r.kind == K_TEXTDISPLAY) {
        // A disabled label only refuses clicks; its text stays readable.
        QColor text = fore != COLOR_DEFAULT ? colour(fore) : w->palette().color(QPalette::Active, fg);
        pal.setColor(QPalette::Disabled, fg, text);
    }
    w->setPalette(pal);
    w->setBackgroundRole(bg);
    w->setAutoFillBackground(fill);
}

Qt::Alignment alignment(int a) {
    if (a == ALIGN_RIGHT) return Qt::AlignRight;
    if (a == ALIGN_CENTER) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

void apply_caption(Ctl c) {
    const Control& r = control(c);
    QObject* o = view_of(c);
    QString s = QString::fromStdString(r.texts[T_CAPTION]);
    if (auto* w = dynamic_cast<FormWindow*>(o)) w->setWindowTitle(s);
    else if (auto* l = dynamic_cast<QLabel*>(o)) l->setText(s);
    else if (auto* b = dynamic_cast<QAbstractButton*>(o)) b->setText(s);
    else if (auto* g = dynamic_cast<QGroupBox*>(o)) g->setTitle(s);
    else if (auto* e = dynamic_cast<QLineEdit*>(o)) { if (e->text() != s) e->setText(s); }
}

void apply_value(Ctl c) {
    const Control& r = control(c);
    int v = r.props[P_VALUE];
    if (auto* cb = dynamic_cast<QCheckBox*>(view_of(c))) {
        QSignalBlocker block(cb);
        cb->setTristate(v == 2);
        cb->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
    } else if (auto* rb = dynamic_cast<QRadioButton*>(view_of(c))) {
        QSignalBlocker block(rb);
        // An exclusive radio button refuses to be unchecked on its own.
        rb->setAutoExclusive(false);
        rb->setChecked(v != 0);
        rb->setAutoExclusive(true);
    }
}

void apply_picture(Ctl c) {
    const Control& r = control(c);
    QObject* o = view_of(c);
    const std::string& pic = r.texts[T_PICTURE];
    if (auto* l = dynamic_cast<CtlLabel*>(o)) {
        l->picture = pic;
        l->update();
    } else if (auto* b = dynamic_cast<QAbstractButton*>(o)) {
        b->setIcon(pic.empty() ? QIcon() : qtv::picture_icon(pic));
    }
}

void apply_align(Ctl c) {
    const Control& r = control(c);
    QObject* o = view_of(c);
    Qt::Alignment a = alignment(r.props[P_ALIGN]);
    if (auto* l = dynamic_cast<QLabel*>(o)) l->setAlignment(a | Qt::AlignVCenter);
    else if (auto* e = dynamic_cast<QLineEdit*>(o)) e->setAlignment(a | Qt::AlignVCenter);
}

void apply_timer(Ctl c) {
    if (auto* t = qobject_cast<QTimer*>(view_of(c))) {
        if (control(c).props[P_ENABLED]) t->start();
        else t->stop();
    }
}

void apply_prop(Ctl c, Prop p) {
    const Control& r = control(c);
    if (r.kind == K_TIMER) { if (p == P_ENABLED) apply_timer(c); return; }
    QWidget* w = widget_of(c);
    if (!w) return;
    switch (p) {
    case P_LEFT: case P_TOP: case P_WIDTH: case P_HEIGHT:
        place(c);
        if (r.kind == K_FRAME)
            for (Ctl k : controls_of(r.form))
                if (control(k).parent == c) place(k);
        break;
    case P_VISIBLE: w->setVisible(r.props[P_VISIBLE] != 0); break;
    case P_ENABLED: w->setEnabled(r.props[P_ENABLED] != 0); break;
    case P_BACKCOLOR: case P_FORECOLOR: apply_colours(c); break;
    case P_BOLD: case P_ITALIC: case P_FONTSIZE: apply_font(c); break;
    case P_ALIGN: apply_align(c); break;
    case P_VALUE: apply_value(c); break;
    default: break;
    }
}

QWidget* make_widget(Ctl c, QWidget* parent) {
    const Control& r = control(c);
    switch (r.kind) {
    case K_LABEL: case K_IMAGE: case K_TEXTDISPLAY: {
        auto* l = new CtlLabel(c, parent);
        l->setTextFormat(Qt::PlainText);  // names and file contents reach labels: never markup
        l->grid = r.kind == K_LABEL && is_grid_cell(r.name);
        if (r.kind == K_TEXTDISPLAY) l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (l->grid) g_cells.insert({r.props[P_LEFT], r.props[P_TOP]});
        return l;
    }
    case K_BUTTON: {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, b, [c, b] { if (alive(c, b)) qtv::send(event_for(c, EV_CLICK)); });
        return b;
    }
    case K_PICBUTTON: {
        auto* b = new CtlToolButton(c, parent);
        QObject::connect(b, &QToolButton::clicked, b, [c, b] { if (alive(c, b)) qtv::send(event_for(c, EV_CLICK)); });
        return b;
    }
    case K_FRAME: return new QGroupBox(parent);
    case K_OPTION: {
        auto* rb = new QRadioButton(parent);
        QObject::connect(rb, &QRadioButton::toggled, rb, [c, rb](bool on) { if (alive(c, rb)) model_store(c, P_VALUE, on ? 1 : 0); });
        QObject::connect(rb, &QRadioButton::clicked, rb, [c, rb] { if (alive(c, rb)) qtv::send(event_for(c, EV_CLICK)); });
        return rb;
    }
    case K_CHECK: {
        auto* cb = new QCheckBox(parent);
        QObject::connect(cb, &QCheckBox::stateChanged, cb, [c, cb](int s) {
            if (!alive(c, cb)) return;
            if (s != Qt::PartiallyChecked) cb->setTristate(false);  // grey is the program's, not the user's
            model_store(c, P_VALUE, s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
        });
        QObject::connect(cb, &QCheckBox::clicked, cb, [c, cb] { if (alive(c, cb)) qtv::send(event_for(c, EV_CLICK)); });
        return cb;
    }
    case K_TEXTBOX: {
        auto* e = new QLineEdit(parent);
        QObject::connect(e, &QLineEdit::textEdited, e, [c, e](const QString& s) { if (alive(c, e)) model_store_text(c, s.toStdString()); });
        return e;
    }
    default: return nullptr;
    }
}

}  // namespace

QWidget* qt_widget(Ctl c) { return widget_of(c); }

QWidget* qt_client(Ctl form) {
    FormWindow* w = form_window(form);
    return w ? w->client : nullptr;
}

namespace qtv {

QMainWindow* window_of(Ctl form) { return form_window(form); }

QMainWindow* main_window() { return ctl_exists("frm0") ? form_window(ctl("frm0")) : nullptr; }

void send(const Event& e) {
    // A menu event's index is the item's, not a control's.
    if (ctl_exists(e.name.c_str(), e.kind == EV_MENU ? NO_INDEX : e.index)) dispatch(e);
}

void forms_reset() {
    for (QPointer<QObject>& o : g_view)
        if (auto* w = dynamic_cast<FormWindow*>(o.data())) delete w;
    g_view.clear();
    g_cells.clear();
}

}  // namespace qtv

namespace view {

void form_loaded(Ctl f) {
    const Control& r = control(f);
    if (static_cast<int>(g_view.size()) <= f) g_view.resize(f + 1);
    auto* w = new FormWindow(f);
    w->setObjectName(QString::fromStdString(r.name));
    auto* area = new QWidget(w);  // the client sits at its top-left, exactly its size
    w->client = new QWidget(area);
    w->client->setObjectName(QStringLiteral("client"));
    w->client->setFixedSize(r.props[P_WIDTH], r.props[P_HEIGHT]);
    w->setCentralWidget(area);
    g_view[f] = w;
    window_font(f, r.props[P_FONTSIZE]);
    apply_caption(f);
    if (r.name == "frm0") qtv::bars_attach(w);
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
        QObject::connect(t, &QTimer::timeout, t, [c, t] { if (alive(c, t)) qtv::send(event_for(c, EV_TIMER)); });
        g_view[c] = t;
        apply_timer(c);
        return;
    }
    QWidget* parent = container_of(r);
    QWidget* w = parent ? make_widget(c, parent) : nullptr;
    if (!w) return;
    w->setObjectName(QString::fromStdString(r.index == NO_INDEX ? r.name : r.name + "_" + std::to_string(r.index)));
    g_view[c] = w;
    place(c);
    apply_font(c);
    apply_colours(c);
    apply_align(c);
    apply_caption(c);
    apply_picture(c);
    apply_value(c);
    text_changed(c, T_ACCNAME);
    text_changed(c, T_ACCDESC);
    w->setEnabled(r.props[P_ENABLED] != 0);
    w->setVisible(r.props[P_VISIBLE] != 0);
}

void prop_changed(Ctl c, Prop p) {
    const Control& r = control(c);
    if (r.kind != K_FORM) { apply_prop(c, p); return; }
    FormWindow* w = form_window(c);
    if (!w) return;
    if (p == P_VISIBLE) {
        if (r.props[P_VISIBLE]) {
            w->show();
            qtv::bring_to_front(w);  // no window manager under Xvfb does it for us
        } else {
            w->hide();
        }
    } else if (p == P_ENABLED) {
        w->setEnabled(r.props[P_ENABLED] != 0);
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
    QWidget* w = widget_of(c);
    if (!w) return;
    switch (p) {
    case T_CAPTION: apply_caption(c); break;
    case T_PICTURE: if (r.kind == K_FORM) window_icon(c, r.texts[T_PICTURE]); else apply_picture(c); break;
    case T_ACCNAME: w->setAccessibleName(QString::fromStdString(r.texts[T_ACCNAME])); break;
    case T_ACCDESC: w->setAccessibleDescription(QString::fromStdString(r.texts[T_ACCDESC])); break;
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

void timer_changed(Ctl timer) { apply_timer(timer); }

}  // namespace view
}  // namespace pf
