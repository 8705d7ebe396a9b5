// SPDX-License-Identifier: GPL-3.0-or-later
// Events and the event loop of the Qt view: the application-wide filter that
// turns key presses on the main window into key-down events (before any
// focused button can take them), display and style changes, and the three
// ways the program waits: for the next event, for pending paints, for a pause;
// and the dropping of clicks that waited out such a pause.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/qt_backend.h"

namespace pf {
namespace {

// Virtual key codes the program knows, for keys Qt names otherwise.
struct KeyCode { int qt; int vk; };
constexpr KeyCode KEY_CODES[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Return, 13},  {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};

int virtual_key(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // the capital letter's code
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
    for (const KeyCode& k : KEY_CODES)
        if (k.qt == key) return k.vk;
    return 0;
}

int modifier_bits(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? MOD_SHIFT : 0) | (m & Qt::ControlModifier ? MOD_CTRL : 0) |
           (m & Qt::AltModifier ? MOD_ALT : 0);
}

// The control of the main window's client area that has the focus when the
// key is one it takes itself; NO_CTL otherwise.
Ctl focused_control_key(const QKeyEvent* e) {
    const int key = virtual_key(e->key());
    if (!control_key_wanted(key, modifier_bits(e->modifiers()))) return NO_CTL;
    if (e->isAutoRepeat() && (key == VK_SPACE || key == VK_RETURN)) return NO_CTL;  // one press, one click
    QWidget* w = QApplication::focusWidget();
    QMainWindow* main = qtv::main_window();
    if (!w || !main || !main->isAncestorOf(w)) return NO_CTL;
    const Ctl c = qtv::ctl_of(w);
    return c != NO_CTL && control(c).form == ctl("frm0") ? c : NO_CTL;
}

// Keys that move about the window or act on the focused control.
bool moves_focus(const QKeyEvent* e) {
    const int key = virtual_key(e->key());
    return key == VK_TAB || e->key() == Qt::Key_Backtab || control_key_wanted(key, modifier_bits(e->modifiers()));
}

bool g_display_pending = false, g_settings_pending = false;
QEventLoop* g_background_wait = nullptr;  // the loop of background_wait, while it runs
bool g_dropping_clicks = false;  // while drop_pending_clicks flushes the queue

bool is_mouse_button(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}

// A widget of the main window's client area (the menu bar is not one: its
// choices are commands, like keys).
bool on_main_client(QObject* o) {
    QMainWindow* main = qtv::main_window();
    auto* w = qobject_cast<QWidget*>(o);
    if (!main || !w || w == main || !main->isAncestorOf(w)) return false;
    QWidget* bar = main->menuWidget();
    return !(bar && (w == bar || bar->isAncestorOf(w)));
}

// Coalesces a burst of change notifications into one event for the program.
void post_change(EvKind kind) {
    bool& pending = kind == EV_DISPLAYCHANGE ? g_display_pending : g_settings_pending;
    if (pending) return;
    pending = true;
    QTimer::singleShot(0, qApp, [kind, &pending] {
        pending = false;
        if (qtv::main_window()) qtv::send(Event{kind, "frm0"});
    });
}

void watch_screen(QScreen* s) {
    static std::vector<QScreen*> watched;
    if (!s || std::find(watched.begin(), watched.end(), s) != watched.end()) return;
    watched.push_back(s);
    QObject::connect(s, &QScreen::geometryChanged, qApp, [] { post_change(EV_DISPLAYCHANGE); });
    QObject::connect(s, &QObject::destroyed, qApp, [s] { watched.erase(std::find(watched.begin(), watched.end(), s)); });
}

// A key press reaches the window object first and only then the focused
// widget, so looking at the window sees every key exactly once.
class AppFilter : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (g_dropping_clicks) {
            if (is_mouse_button(e->type()) && on_main_client(o)) return true;
            // Space and Return on a control go with the clicks they stand for;
            // other keys wait for the loop after the flush, so no command runs inside it.
            if (e->type() == QEvent::KeyPress && o->isWindowType() && focused_control_key(static_cast<QKeyEvent*>(e)) != NO_CTL) {
                const int key = virtual_key(static_cast<QKeyEvent*>(e)->key());
                if (key == VK_SPACE || key == VK_RETURN) return true;
            }
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
                if (o->isWindowType()) QCoreApplication::postEvent(o, e->clone());
                return true;
            }
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (on_main_client(o)) qtv::show_focus_cues(false);
            break;
        case QEvent::KeyPress:
            if (o->isWindowType() && moves_focus(static_cast<QKeyEvent*>(e))) qtv::show_focus_cues(true);
            if (o->isWindowType() && dialog_key(static_cast<QWindow*>(o), static_cast<QKeyEvent*>(e))) return true;
            if (o->isWindowType() && key_press(static_cast<QWindow*>(o), static_cast<QKeyEvent*>(e))) return true;
            break;
        case QEvent::ApplicationFontChange:  // sent to the application and to every widget:
        case QEvent::ApplicationPaletteChange:  // post_change makes one event of them
            post_change(EV_WININICHANGE);
            break;
        case QEvent::StyleChange:
            if (o == qtv::main_window()) post_change(EV_WININICHANGE);
            break;
        default: break;
        }
        return false;
    }

private:
    // Return and Escape in a dialog with a main button belong to the program,
    // whichever control has the keyboard.
    static bool dialog_key(QWindow* win, QKeyEvent* e) {
        Ctl f = qtv::form_of(win);
        if (f == NO_CTL || control(f).main_button == NO_CTL) return false;
        int key = virtual_key(e->key());
        if (key != VK_RETURN && key != VK_ESCAPE) return false;
        Ctl focused = NO_CTL;
        for (Ctl c : controls_of(f))
            if (qtv::view_of(c) == QApplication::focusWidget()) focused = c;
        pf::window_key(f, key, modifier_bits(e->modifiers()), focused);
        return true;
    }

    // The window's key-down event for every key; then the focused control
    // takes the keys that are its own (true: the key is used up).
    static bool key_press(QWindow* win, QKeyEvent* e) {
        QMainWindow* main = qtv::main_window();
        if (!main || main->windowHandle() != win || !main->isEnabled()) return false;
        Ctl f = ctl("frm0");
        if (!control(f).props[P_VISIBLE] || !control(f).props[P_ENABLED]) return false;
        int key = virtual_key(e->key());
        if (!key) return false;
        const Ctl target = focused_control_key(e);
        Event ev{EV_KEYDOWN, "frm0"};
        ev.key = key;
        ev.mods = modifier_bits(e->modifiers());
        qtv::send(ev);
        if (target == NO_CTL || !ctl_exists("frm0") || !control(target).alive) return false;
        pf::control_key(target, key, ev.mods);
        return true;
    }
};

}  // namespace

namespace qtv {

void loop_init() {
    static AppFilter* filter = nullptr;
    if (filter) return;
    filter = new AppFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { model_focus(qtv::ctl_of(now)); });
    auto* gui = static_cast<QGuiApplication*>(QCoreApplication::instance());
    watch_screen(QGuiApplication::primaryScreen());
    QObject::connect(gui, &QGuiApplication::primaryScreenChanged, qApp, [](QScreen* s) {
        watch_screen(s);
        post_change(EV_DISPLAYCHANGE);
    });
}

}  // namespace qtv

namespace view {

void wait_event() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void process_pending_no_input() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// The worker's end becomes a call queued on the user-interface thread: it
// wakes whichever loop is waiting, the main one or a pause's.
void background_wake() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            background_deliver();
            if (g_background_wait) g_background_wait->quit();
        },
        Qt::QueuedConnection);
}

bool background_hold() { return false; }

void background_wait(int ms) {
    if (background_ended_now()) return;
    QEventLoop loop;
    QEventLoop* outer = g_background_wait;
    g_background_wait = &loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    g_background_wait = outer;
}

// Keeps painting and ticking; clicks and keys made meanwhile wait in the queue.
void pause_ms(int ms) {
    if (ms <= 0) {
        process_pending_no_input();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Input held back by the pauses is delivered here at once, with the filter
// discarding the clicks on the window's controls and putting keys back in
// the queue; menu clicks and close requests go on as usual.
void drop_pending_clicks() {
    g_dropping_clicks = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    g_dropping_clicks = false;
}

}  // namespace view
}  // namespace pf
