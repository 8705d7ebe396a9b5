// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a form in the Qt view: which widget shows each kind, the
// mouse events of labels, images and picture buttons, the sheet's grid lines,
// and how each property and text of the model reaches its widget.  The
// window side (qt_forms.cpp) creates the container and registers the widget.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <set>

#include "platform/qt_backend.h"

namespace pf {
namespace {

using qtv::alive;
using qtv::view_of;

std::set<std::pair<int, int>> g_cells;  // top-left corners of the sheet's grid cells

// Controls drawn as cells of the score sheets: a thin grid line around each.
bool is_grid_cell(const std::string& name) {
    static const std::set<std::string> names = {"OU", "CM", "head", "head2", "head5", "head6",
                                                "head7", "head25", "head26", "head27"};
    return names.count(name) != 0;
}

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

using qtv::colour;

// The die picture of `picture` ("iml1:n") with another face of the same colour set.
std::string same_set_face(const std::string& picture, int face) {
    if (picture.rfind("iml1:", 0) != 0) return picture;
    int n = std::atoi(picture.c_str() + 5);
    if (n < 1 || n > 30) return picture;
    return "iml1:" + std::to_string((n - 1) / 6 * 6 + face);
}

constexpr int TUMBLE_FRAME_MS = 30;

// The focus mark: a dark frame with a light one inside it, in fixed colours,
// so that it reads on every sheet colour, on the tip's colour and on the
// window's, whatever the desktop's theme.
// It shows once the keyboard moves about the window, not while the mouse
// plays (a click leaves the focus where a button took it).
constexpr QRgb FOCUS_DARK = 0x101010, FOCUS_LIGHT = 0xFFFFFF;
bool g_focus_cues = false;

void paint_focus_mark(QWidget* w) {
    if (!g_focus_cues) return;
    QPainter p(w);
    p.setPen(QPen(QColor(FOCUS_DARK), 2));
    p.drawRect(QRectF(1, 1, w->width() - 2.0, w->height() - 2.0));
    p.setPen(QPen(QColor(FOCUS_LIGHT), 1));
    p.drawRect(QRectF(2.5, 2.5, w->width() - 5.0, w->height() - 5.0));
}

// Labels, images and text displays: mouse events, pictures painted to size,
// the grid line of sheet cells, an outline, and a die picture that tumbles.
class CtlLabel : public QLabel {
public:
    CtlLabel(Ctl c, QWidget* parent) : QLabel(parent), id(c) {}
    Ctl id;
    bool grid = false;
    bool pressed = false;
    std::string picture;
    int outline = COLOR_DEFAULT;

    // The faces rolling past come from Qt's own generator, never the game's.
    void start_tumble(int ms) {
        if (picture.empty()) return;
        if (!tumble_timer) {
            tumble_timer = new QTimer(this);
            tumble_timer->setInterval(TUMBLE_FRAME_MS);
            QObject::connect(tumble_timer, &QTimer::timeout, this, [this] { tumble_step(); });
        }
        tumble_left = std::max(1, ms / TUMBLE_FRAME_MS);
        tumble_step();
        tumble_timer->start();
    }
    void stop_tumble() {
        if (tumble_timer) tumble_timer->stop();
        tumble_left = 0;
        passing.clear();
        update();
    }
    bool tumbling() const { return tumble_left > 0; }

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
            qtv::draw_picture(p, QRectF(rect()), passing.empty() ? picture : passing, isEnabled());
            return;
        }
        QLabel::paintEvent(e);
        if (grid) paint_grid();
        if (outline != COLOR_DEFAULT) paint_outline();
        if (hasFocus()) paint_focus_mark(this);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLabel::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLabel::focusOutEvent(e);
        update();
    }

private:
    QTimer* tumble_timer = nullptr;
    int tumble_left = 0;   // frames still to show
    std::string passing;   // the face shown meanwhile, empty when at rest

    void tumble_step() {
        if (tumble_left <= 0) {
            stop_tumble();
            return;
        }
        --tumble_left;
        std::string next;
        do next = same_set_face(picture, 1 + static_cast<int>(QRandomGenerator::global()->bounded(6)));
        while (next == passing);
        passing = next;
        update();
    }
    // Two pixels wide, inside the grid line, so neighbouring cells keep theirs.
    void paint_outline() {
        QPainter p(this);
        p.setPen(QPen(colour(outline), 2));
        p.drawRect(QRectF(2, 2, width() - 4.0, height() - 4.0));
    }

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
    void paintEvent(QPaintEvent* e) override {
        QToolButton::paintEvent(e);
        if (hasFocus()) paint_focus_mark(this);
    }
};

// Buttons with text: the style's own look, and the program's focus mark.
class CtlPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (hasFocus()) paint_focus_mark(this);
    }
};


// Places a control; positions are client coordinates even inside a frame.
void place(Ctl c) {
    const Control& r = control(c);
    QWidget* w = qt_widget(c);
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
    QWidget* w = qt_widget(c);
    if (!w) return;
    QFont f;  // only what is set here overrides the font inherited from the form
    if (r.props[P_FONTSIZE] > 0) f.setPointSize(r.props[P_FONTSIZE]);
    f.setBold(r.props[P_BOLD] != 0);
    f.setItalic(r.props[P_ITALIC] != 0);
    w->setFont(f);
}

// Relative luminance of a colour, 0 (black) to 1 (white), as contrast
// ratios are reckoned.
double luminance(int rgb) {
    auto channel = [](int v) {
        double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 255) + 0.7152 * channel((rgb >> 8) & 255) + 0.0722 * channel(rgb & 255);
}

// The text colour for a background of the control's own: black, or white
// where that reads better.  The palette's text colour is made for the
// palette's background; a dark desktop's light text vanishes on a light cell.
int text_colour_on(int back) {
    const double l = luminance(back);
    return (1.05 / (l + 0.05) > (l + 0.05) / 0.05) ? 0xFFFFFF : 0x000000;
}

// Back and fore colour by the roles each kind of widget paints with.  A text
// on a fixed background always gets a fixed colour too.
void apply_colours(Ctl c) {
    const Control& r = control(c);
    QWidget* w = qt_widget(c);
    if (!w) return;
    int back = r.props[P_BACKCOLOR], fore = r.props[P_FORECOLOR];
    QPalette pal;  // empty: every role not set here is inherited
    QPalette::ColorRole bg = QPalette::Window, fg = QPalette::WindowText;
    bool fill = back != COLOR_DEFAULT;
    switch (r.kind) {
    case K_BUTTON: case K_PICBUTTON: bg = QPalette::Button; fg = QPalette::ButtonText; fill = false; break;
    case K_TEXTBOX: bg = QPalette::Base; fg = QPalette::Text; fill = false; break;
    case K_TEXTDISPLAY: bg = QPalette::Base; fg = QPalette::Text; fill = true; break;
    default: break;
    }
    if (back != COLOR_DEFAULT && fore == COLOR_DEFAULT) fore = text_colour_on(back);
    if (back != COLOR_DEFAULT) pal.setColor(bg, colour(back));
    if (fore != COLOR_DEFAULT) pal.setColor(fg, colour(fore));
    w->setPalette(pal);
    w->setForegroundRole(fg);
    if (r.kind == K_LABEL || r.kind == K_TEXTDISPLAY) {
        // A disabled label only refuses clicks; its text stays readable.  The
        // default text colour is the one inherited now that the palette holds
        // no earlier colour of its own (a grey look must not outlive itself).
        pal.setColor(QPalette::Disabled, fg, w->palette().color(QPalette::Active, fg));
        w->setPalette(pal);
    }
    w->setBackgroundRole(bg);
    w->setAutoFillBackground(fill);
}

// A control that takes the focus keeps its kind's way of taking it (buttons
// also by a click); a label takes it by Tab and from the program only.
void apply_tabstop(Ctl c) {
    QWidget* w = qt_widget(c);
    if (!w) return;
    if (!w->property("own_focus").isValid()) w->setProperty("own_focus", static_cast<int>(w->focusPolicy()));
    Qt::FocusPolicy own = static_cast<Qt::FocusPolicy>(w->property("own_focus").toInt());
    if (own == Qt::NoFocus) own = Qt::TabFocus;
    w->setFocusPolicy(control(c).props[P_TABSTOP] ? own : Qt::NoFocus);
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
    if (auto* l = dynamic_cast<QLabel*>(o)) l->setText(s);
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
        if (l->tumbling()) l->stop_tumble();  // a new picture rests at once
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

void apply_prop(Ctl c, Prop p) {
    const Control& r = control(c);
    QWidget* w = qt_widget(c);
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
    case P_MAXLENGTH:
        if (auto* e = dynamic_cast<QLineEdit*>(w)) e->setMaxLength(r.props[P_MAXLENGTH] > 0 ? r.props[P_MAXLENGTH] : 32767);
        break;
    case P_TABSTOP: apply_tabstop(c); break;
    case P_OUTLINE:
        if (auto* l = dynamic_cast<CtlLabel*>(w)) {
            l->outline = r.props[P_OUTLINE];
            l->update();
        }
        break;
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
        auto* b = new CtlPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, b, [c, b] { if (alive(c, b)) qtv::send(event_for(c, EV_CLICK)); });
        return b;
    }
    case K_PICBUTTON: {
        auto* b = new CtlToolButton(c, parent);
        QObject::connect(b, &QToolButton::clicked, b, [c, b] { if (alive(c, b)) qtv::send(event_for(c, EV_CLICK)); });
        return b;
    }
    case K_FRAME: return new QGroupBox(parent);
    case K_CHART: return qtv::make_chart(c, parent);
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
        if (r.props[P_MAXLENGTH] > 0) e->setMaxLength(r.props[P_MAXLENGTH]);
        QObject::connect(e, &QLineEdit::textEdited, e, [c, e](const QString& s) { if (alive(c, e)) model_store_text(c, s.toStdString()); });
        return e;
    }
    default: return nullptr;
    }
}

}  // namespace

namespace qtv {

void show_focus_cues(bool on) {
    if (g_focus_cues == on) return;
    g_focus_cues = on;
    if (QWidget* w = QApplication::focusWidget()) w->update();
}

QColor colour(int rgb) { return QColor((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

QWidget* make_control(Ctl c, QWidget* parent) { return make_widget(c, parent); }

void show_control(Ctl c) {
    const Control& r = control(c);
    QWidget* w = qt_widget(c);
    if (!w) return;
    place(c);
    apply_font(c);
    apply_colours(c);
    apply_align(c);
    apply_caption(c);
    apply_picture(c);
    apply_value(c);
    control_text(c, T_ACCNAME);
    control_text(c, T_ACCDESC);
    control_text(c, T_TOOLTIP);
    apply_prop(c, P_OUTLINE);
    apply_tabstop(c);
    w->setEnabled(r.props[P_ENABLED] != 0);
    w->setVisible(r.props[P_VISIBLE] != 0);
}

void control_prop(Ctl c, Prop p) { apply_prop(c, p); }

void control_text(Ctl c, TextProp p) {
    const Control& r = control(c);
    QWidget* w = qt_widget(c);
    if (!w) return;
    switch (p) {
    case T_CAPTION: apply_caption(c); break;
    case T_PICTURE: apply_picture(c); break;
    case T_ACCNAME: w->setAccessibleName(QString::fromStdString(r.texts[T_ACCNAME])); break;
    case T_ACCDESC: w->setAccessibleDescription(QString::fromStdString(r.texts[T_ACCDESC])); break;
    case T_TOOLTIP: w->setToolTip(QString::fromStdString(r.texts[T_TOOLTIP])); break;
    default: break;
    }
}

void cells_reset() {
    g_cells.clear();
    g_focus_cues = false;
}

}  // namespace qtv

bool qt_tumbling(Ctl c) {
    auto* l = dynamic_cast<CtlLabel*>(view_of(c));
    return l && l->tumbling();
}

namespace view {

void tumble(Ctl image, int ms) {
    if (auto* l = dynamic_cast<CtlLabel*>(view_of(image))) l->start_tumble(ms);
}

}  // namespace view
}  // namespace pf
