// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view: what the platform/qt_*.cpp files share among themselves, and
// the few hooks the Qt tests use (answering message boxes and file dialogs
// without blocking, reaching the widget of a control).  Only platform/ and
// tests/qt/ include this header.
#pragma once
#include <string>

#include "platform/backend.h"

class QColor;
class QIcon;
class QMainWindow;
class QObject;
class QPainter;
class QRectF;
class QString;
class QUrl;
class QWidget;
class QWindow;

namespace pf {

// ---------------------------------------------------------------- test hooks
// A hook answers instead of the real dialog; nullptr puts the real one back.
using MsgboxHook = int (*)(const std::string& text, int buttons, int icon, const std::string& title);
using FileDialogHook = std::string (*)(const FileDialogSpec& spec);
void qt_set_msgbox_hook(MsgboxHook hook);
void qt_set_file_dialog_hook(FileDialogHook hook);
// The URL the help page is handed to the desktop with.
QUrl qt_file_url(const std::string& path);

// The widget showing a control (the window for a form); nullptr when it has none.
QWidget* qt_widget(Ctl c);
// The client area of a form: the widget holding its controls at their positions.
QWidget* qt_client(Ctl form);
// Whether a die picture is rolling right now (its resting picture is the model's).
bool qt_tumbling(Ctl c);

namespace qtv {

// ---------------------------------------------------------------- qt_forms.cpp
QMainWindow* main_window();          // frm0's window, nullptr when not loaded
QMainWindow* window_of(Ctl form);
QObject* view_of(Ctl c);             // widget, window or timer of a control
Ctl form_of(const QWindow* w);       // the form a top-level window shows, NO_CTL if none
Ctl ctl_of(const QObject* o);        // the control a widget shows, NO_CTL if none
// Is `o` still the view of control c?  False once its form was unloaded.
bool alive(Ctl c, const QObject* o);
// Sends an event to the program unless the control went away meanwhile.
void send(const Event& e);
void forms_reset();

// ---------------------------------------------------------------- qt_controls.cpp
// A new widget for a control inside `parent`; the caller registers it as the
// control's view, then show_control gives it every property of the model.
QWidget* make_control(Ctl c, QWidget* parent);
void show_control(Ctl c);
void control_prop(Ctl c, Prop p);
void control_text(Ctl c, TextProp p);
void cells_reset();
// Whether the focused control shows its focus mark: on with the keys that
// move about the window or act on a control, off with a mouse press.
void show_focus_cues(bool on);
QColor colour(int rgb);               // 0xRRGGBB

// ---------------------------------------------------------------- qt_chart.cpp
// The widget of a chart control: paints the model's lines (pf::chart_set).
QWidget* make_chart(Ctl c, QWidget* parent);

// ---------------------------------------------------------------- qt_bars.cpp
// Menu bar and status bar of frm0; built when frm0 is loaded.
void bars_attach(QMainWindow* w);
void bars_reset();
int menu_height();                    // a one-line menu bar, even before it has items

// ---------------------------------------------------------------- qt_loop.cpp
void loop_init();                     // key filter, screen and style signals

// ---------------------------------------------------------------- qt_system.cpp
// Moves a top-level window so its centre lies on the main window's centre
// (on the screen's when there is no main window).
void center_on_main(QWidget* w);
// Raises and activates a window, since no window manager may do it.
void bring_to_front(QWidget* w);
// The width a window needs for `title` in a title bar with window buttons.
int title_room(const QString& title);

// ---------------------------------------------------------------- qt_pictures.cpp
// Draws a picture of the program into `r`; pictures are painted, never scaled
// bitmaps, so they stay sharp at any device pixel ratio.
void draw_picture(QPainter& p, const QRectF& r, const std::string& name, bool enabled);
QIcon picture_icon(const std::string& name);

}  // namespace qtv
}  // namespace pf
