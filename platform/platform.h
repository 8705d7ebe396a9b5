// SPDX-License-Identifier: GPL-3.0-or-later
// The one door between the game and the outside world: windows built from the
// form definitions, controls addressed by name and index, menu, status bar,
// timer, dialogs, files, clock and random numbers.  Two backends implement the
// view side: platform/qt_*.cpp for the real program, platform/headless.cpp for
// the tests.  Everything here speaks UTF-8 strings and plain numbers.
#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "resources/controls.h"  // CtlKind, ALIGN_*, COLOR_DEFAULT, NO_INDEX

namespace pf {

// ---------------------------------------------------------------- controls

// Integer properties of a control.  Colours are 0xRRGGBB, -1 = the form's default.
enum Prop {
    P_LEFT, P_TOP, P_WIDTH, P_HEIGHT,
    P_VISIBLE, P_ENABLED,
    P_BACKCOLOR, P_FORECOLOR,
    P_BOLD, P_ITALIC, P_FONTSIZE,  // font size in points, 0 = form default
    P_ALIGN,                       // ALIGN_LEFT / ALIGN_RIGHT / ALIGN_CENTER
    P_VALUE,                       // check box 0/1/2, option button 0/1
    P_OUTLINE,                     // a thin frame inside a label, 0xRRGGBB; -1 = none
    P_MAXLENGTH,                   // a text box takes at most this many characters; 0 = any
    P_TABSTOP,                     // 1: takes the keyboard focus (buttons and boxes by default)
    P_COUNT_
};
enum TextProp { T_CAPTION, T_PICTURE, T_ACCNAME, T_ACCDESC, T_TOOLTIP, T_COUNT_ };

constexpr int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// Handle of a control; forms are controls too (their own name, NO_INDEX).
using Ctl = int;
constexpr Ctl NO_CTL = -1;

// Control names are unique over all forms, so a name and an index find a control.
// A missing control is a programming error and ends the program.
Ctl ctl(const char* name, int index = NO_INDEX);
bool ctl_exists(const char* name, int index = NO_INDEX);

// Loads a form and all controls of its definition (hidden until P_VISIBLE is set).
// Loading a form that is already loaded does nothing.
void form_load(const char* form);
void form_unload(const char* form);
bool form_loaded(const char* form);
// Creates element `index` of the control array `name` on `form`, inside `parent`
// (a frame) when given.  Returns the new control.
Ctl ctl_create(const char* form, const char* name, int index, CtlKind kind,
               int left, int top, int width, int height, const std::string& caption = "",
               const char* parent = nullptr);

void set(Ctl c, Prop p, int value);
int get(Ctl c, Prop p);
// The caption and picture are read where they are kept, without a copy (they
// are read at every change of a control and in every check of the window):
// the reference holds until the control changes or another is created.
void set_text(Ctl c, const std::string& text);     // caption / text
const std::string& get_text(Ctl c);
void set_picture(Ctl c, const std::string& name);  // ":ok", "iml1:7", "" = none
const std::string& get_picture(Ctl c);
// A die picture seen rolling for `ms` milliseconds before it rests on the
// picture it already has.  Only a look: the control's picture, and so its
// accessible name, is the final one throughout, and the passing faces take
// nothing from the game's random generator.
void tumble(Ctl image, int ms);
void set_str(Ctl c, TextProp p, const std::string& s);
std::string get_str(Ctl c, TextProp p);
CtlKind kind_of(Ctl c);
const std::string& name_of(Ctl c);
int index_of(Ctl c);

// Shorthands by name.
inline void set(const char* n, int i, Prop p, int v) { set(ctl(n, i), p, v); }
inline void set(const char* n, Prop p, int v) { set(ctl(n), p, v); }
inline int get(const char* n, int i, Prop p) { return get(ctl(n, i), p); }
inline int get(const char* n, Prop p) { return get(ctl(n), p); }
inline void set_text(const char* n, int i, const std::string& s) { set_text(ctl(n, i), s); }
inline void set_text(const char* n, const std::string& s) { set_text(ctl(n), s); }
inline const std::string& get_text(const char* n, int i = NO_INDEX) { return get_text(ctl(n, i)); }

// ---------------------------------------------------------------- windows
// Window geometry in screen pixels (outer size: frame and title included when the
// platform can know them; see the metrics below).
void window_set_geometry(const char* form, int left, int top, int width, int height);
void window_get_geometry(const char* form, int& left, int& top, int& width, int& height);
void window_set_height(const char* form, int height);
void window_set_width(const char* form, int width);
void window_set_icon(const char* form, const std::string& picture);
void window_set_font_size(const char* form, int points);
void window_focus(const char* form);
// Centres a dialog over the main window (no window manager does it for us).
void window_center_over(const char* form, const char* over);
// Posts the close request; the form's close handler runs from the event loop.
void window_post_close(const char* form);
// The button Return presses in a dialog (the focused button, if any, takes
// Return itself); it has the focus when the dialog shows.  Escape closes a
// dialog with a main button as its close box does.
void window_set_main_button(const char* form, const char* button);
// A key pressed in a window: Return and Escape in a dialog as above,
// anything else a key-down event of the form.
void window_key(Ctl form, int key, int mods, Ctl focused = NO_CTL);
int open_window_count();
// A window beside the main window rather than a dialog of it: not modal, it
// neither blocks the main window nor keeps it from closing, and it closes
// with it.  Set once the form is loaded, before it is shown.
void window_set_beside(const char* form);

// ---------------------------------------------------------------- charts
// The lines a chart control paints: each a colour and one value per step,
// drawn over a common scale that holds every value.
struct ChartLine {
    int colour;                  // 0xRRGGBB
    std::string name;            // named in the chart's key
    std::vector<double> values;  // by step, left to right
};
void chart_set(Ctl chart, const std::vector<ChartLine>& lines);
const std::vector<ChartLine>& chart_lines(Ctl chart);

// ---------------------------------------------------------------- keyboard focus
// The order Tab and Shift+Tab follow through the controls of a form that take
// the focus (P_TABSTOP, shown and enabled); the others are passed over.
void tab_order(const char* form, const std::vector<Ctl>& order);
const std::vector<Ctl>& tab_order_of(Ctl form);
// Gives a control the keyboard focus; the focused control, NO_CTL for none.
void focus_set(Ctl c);
Ctl focused();
// Keys a focused control of the main window takes itself: Space and Return
// (without Ctrl or Alt) act as a left click on it, the arrow keys are its
// own.  Each reaches the program as a key-down event of the control.
bool control_key_wanted(int key, int mods);
// A key pressed on the focused control c: a click where it acts as one (only
// while the control could be clicked), then the control's key-down event.
void control_key(Ctl c, int key, int mods);

// ---------------------------------------------------------------- menu
// Built from texts: "" ends a menu (the first text of each menu is its title),
// "-" is a separator, a tab separates the shortcut text shown on the right.
void menu_build(const std::vector<std::string>& items);
// Adds an item at the end of the menu whose title has index `title`; the
// item's index follows the built list's.  Returns that index.
int menu_add(int title, const std::string& text);
void menu_set_separator(int index);
void menu_set_enabled(int index, bool on);
void menu_set_checked(int index, bool on);
// The access letter of an item or menu title: the character at byte `offset`
// of its text, underlined; Alt with it opens a menu, it alone chooses an item
// of the open menu.  The text itself (and the accessible name) stays as it is.
void menu_set_access(int index, int offset);
int menu_access(int index);  // -1 for none
std::string menu_item_text(int index);
bool menu_enabled(int index);
bool menu_checked(int index);
bool menu_is_separator(int index);

// ---------------------------------------------------------------- status bar
// Panels are numbered from 1.
void panel_add(const std::string& text);
void panel_set_text(int panel, const std::string& text);
std::string panel_text(int panel);
void panel_set_width(int panel, int width);
void panel_set_fill(int panel, bool fill);
void panel_set_clock(int panel, const std::string& format);  // time of day, kept current
// The panel is never too narrow for `text` at the status bar's font: a panel
// of fixed width grows, a filling panel keeps that much.  Texts add up.
void panel_fit_text(int panel, const std::string& text);
void panel_set_tooltip(int panel, const std::string& text);
std::string panel_tooltip(int panel);
int panel_count();
void status_set_font_size(int points);
int status_height();

// ---------------------------------------------------------------- timer
void timer_enable(const char* name, bool on);
bool timer_enabled(const char* name);

// ---------------------------------------------------------------- events
enum EvKind {
    EV_CLICK, EV_DBLCLICK, EV_MOUSEDOWN, EV_CLOSE, EV_KEYDOWN, EV_MENU, EV_TIMER,
    EV_DISPLAYCHANGE, EV_WININICHANGE, EV_PANELCLICK,
    EV_OPENFAILED  // "frm0": the desktop could not open a file handed to it
};
constexpr int MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4;
constexpr int MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4;
constexpr int VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38,
              VK_RIGHT = 39, VK_DOWN = 40, VK_F1 = 112, VK_F11 = 122;

struct Event {
    EvKind kind;
    std::string name;  // control or form raising it
    int index = NO_INDEX;
    int button = 0;    // mouse-down: MOUSE_*
    int key = 0;       // key-down: capital letter code, VK_F*
    int mods = 0;      // key-down: MOD_* bits
    bool* cancel = nullptr;  // close: set *cancel to keep the window open
};
using Handler = void (*)(const Event&);

// Handlers are found by control (or form) name and event kind.
void on(const char* name, EvKind kind, Handler h);
// Runs the handler for an event now; events for a disabled window or an
// invisible or disabled control are dropped, as a real window would.
void dispatch(const Event& e);

// Called after a control was created or any of its properties, texts or
// pictures changed (accessible names and descriptions, tooltips and frames
// excepted), so that what depends on what a control shows can follow it from
// one place.
using ChangeObserver = void (*)(Ctl);
void set_change_observer(ChangeObserver f);
// Between changes_hold and changes_release (they nest) the observer is told
// of each changed control once, when the last hold ends, and at the latest
// whenever the window can be looked at: before the program waits, pauses or
// shows a dialog, and when an accessible name, description or tooltip is
// read.  For a burst of changes nobody sees one by one (a computer's move).
void changes_hold();
void changes_release();
// Called before the handler of every click, double click, mouse press, key or
// menu choice, whatever control it is for.
using InputObserver = void (*)(const Event&);
void set_input_observer(InputObserver f);

// Waits for the next event and dispatches it (and whatever else is pending).
void wait_event();
// Processes pending paint and timer events once; user input stays queued.
void process_pending_no_input();
// Pauses for `ms` milliseconds: the window keeps painting and the timer ticks,
// user input waits until after the pause.
void pause_ms(int ms);
// Drops the mouse input waiting for the controls of the main window (clicks,
// double clicks, presses); keys, menu choices and close requests stay queued.
void drop_pending_clicks();

// ---------------------------------------------------------------- background work
// One piece of work at a time runs beside the user-interface thread.  `work`
// runs on a background thread, touches no control and should end soon once
// `stop` turns true (the program ends, or the platform is reset).  Then
// `done` runs on the user-interface thread from the event loop: finishing
// work wakes wait_event, so whatever waited for the result is told at once,
// with no input needed.  False, and nothing started, while work is running.
using BackgroundWork = std::function<void(const std::atomic<bool>& stop)>;
bool background_start(BackgroundWork work, std::function<void()> done);
// Started and its done not yet run.
bool background_busy();
// A pause of up to `ms` milliseconds (the window paints, the timer ticks,
// input waits) that ends as soon as the work is done; its done has run when
// this returns true.  True at once when nothing runs.
bool background_wait(int ms);
// How many threads computing work may use: the processors this process may
// run on, but one left to the window, and at least one.
int background_threads();
// Runs f(0) ... f(threads - 1) at once, each on its own thread (f(0) on the
// calling one), and returns when all have returned.  When the system has no
// more threads to give, fewer run: f must share its work out by itself.
void parallel_run(int threads, const std::function<void(int)>& f);

// ---------------------------------------------------------------- dialogs
constexpr int MB_OK = 0, MB_OKCANCEL = 1, MB_YESNO = 4;
constexpr int MB_ICON_NONE = 0, MB_ICON_QUESTION = 32, MB_ICON_WARNING = 48;
constexpr int ID_OK = 1, ID_CANCEL = 2, ID_YES = 6, ID_NO = 7;
int msgbox(const std::string& text, int buttons, int icon, const std::string& title);

enum FileDialogKind { FD_OPEN, FD_SAVE };
struct FileDialogSpec {
    FileDialogKind kind;
    std::string title;
    std::string filter_name;  // "Mvd-Dateien"
    std::string pattern;      // "*.mvd"
    std::string initial_name;
    std::string default_ext;  // "mvd"
    bool confirm_overwrite = true;
};
// Returns the chosen path, empty when cancelled.  The dialog opens in
// dialog_start_folder(program_folder()) unless the initial name holds a folder.
std::string file_dialog(const FileDialogSpec& spec);

void wait_cursor(bool on);

// ---------------------------------------------------------------- system
enum Metric { M_SCREEN_W, M_SCREEN_H, M_CAPTION, M_FRAME_W, M_FRAME_H, M_MENU };
int metric(Metric m);
enum SysColor { SC_BUTTON_FACE = 15 };
int sys_color(int index);
std::string program_folder();       // without trailing separator
std::string path_join(const std::string& folder, const std::string& file);
// Hands a local file to the desktop (normally the browser); no shell involved.
// False when nothing could be handed over.  The opener runs on its own; when
// it cannot start or ends with a failure status (no browser, or one that
// refuses to run), EV_OPENFAILED for "frm0" follows later.
bool open_local_file(const std::string& path);

// ---------------------------------------------------------------- files
constexpr std::size_t FILE_READ_MAX = 64u << 20;  // no file of the program comes near this
bool file_exists(const std::string& path);
// Reads the first `limit` bytes (all when shorter) of a regular file; false
// when it cannot be read or is no regular file.
bool file_read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit = FILE_READ_MAX);
// Writes atomically: a temporary file beside the target (beside the end of a
// symbolic link's chain) holding every byte, synced, then renamed over it.
// False, with the old file whole, when any step fails or the place holds
// something other than a regular file.  Removes what earlier interrupted
// writes of the same file left.
bool file_write(const std::string& path, const std::vector<std::uint8_t>& data);
// Removes the temporaries interrupted writes of `path` left beside it, once
// the process that made each is gone; a "*" in the file name matches any text.
void file_remove_stale_temporaries(const std::string& path);
// Another copy of the program saving the same file waits while this one
// holds the lock (an flock on "<path>.lock", removed again on unlock).
// Returns the lock, or -1 when none could be taken.
int file_lock(const std::string& path);
void file_unlock(const std::string& path, int lock);

// ---------------------------------------------------------------- where the files live
// A portable copy (its folder writable, not laid out as an installed program)
// keeps its settings and top ten beside itself.  An installed copy keeps the
// settings in the user's config folder and the top ten in the user's data
// folder; a file beside the program is read until the user has one of their
// own.  `folder` is the program's folder as the game keeps it.
enum DataFile { DF_SETTINGS, DF_SCORES };
bool portable_copy(const std::string& folder);
std::string data_file_to_read(const std::string& folder, DataFile kind, const std::string& name);
// Creates the folder the file goes into when it is missing; the write itself
// fails later, as any write can, when that was not possible.
std::string data_file_to_write(const std::string& folder, DataFile kind, const std::string& name);
// What writes killed before their end left of the file (a "*" in its name
// matches any text), beside the program and in the user's folder.
void data_file_remove_stale_temporaries(const std::string& folder, DataFile kind, const std::string& name);
// Beside the program first, then the installed data folders; the path beside
// the program when it is nowhere.
std::string help_file(const std::string& folder, const std::string& name);
// Where the load and save dialogs open: "" (the toolkit's choice, normally the
// working folder) for a portable copy, the home folder for an installed one.
std::string dialog_start_folder(const std::string& folder);

// ---------------------------------------------------------------- random
void random_seed(std::uint64_t seed);
// Uniform integer in [0, n), n > 0.
int random_below(int n);
// One die face, 1 to 6 (the headless backend can script these).
int random_die();

// ---------------------------------------------------------------- lifetime
// Builds the platform (the real toolkit or the in-memory model).
void platform_init(int& argc, char** argv);
// Forgets every form, control, handler and event: back to a fresh process.
void platform_reset();

}  // namespace pf
