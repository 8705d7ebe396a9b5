// SPDX-License-Identifier: GPL-3.0-or-later
// Test controls of the headless backend: a queue of user events, scripted
// answers to message boxes and file dialogs, a virtual millisecond clock,
// settable metrics, the user's folders, and failures to inject into the next file read or write.
#pragma once
#include <functional>
#include <stdexcept>
#include "platform/platform.h"

namespace hl {

// Thrown when the program waits for an event and the script has none left.
struct Stall : std::runtime_error { using std::runtime_error::runtime_error; };

// User input.  Each call queues the event and runs the queue until it is empty.
// Like a real window, input for a hidden or disabled control, or for a
// disabled window, is dropped.
void click(const char* name, int index = pf::NO_INDEX);
void dblclick(const char* name, int index = pf::NO_INDEX);
void mousedown(const char* name, int index, int button);
void key(int key, int mods);
void menu(int index);
void close_box(const char* form);
// The same, only queued: for answers to a dialog that a later call opens.
void queue_click(const char* name, int index = pf::NO_INDEX);
void queue_close_box(const char* form);
void queue_key(int key, int mods);
void queue_menu(int index);
// A key pressed in the main window where its keyboard focus is: the window
// hears it, Tab and Shift+Tab move the focus along the tab order, Space,
// Return and the arrows go to the focused control.
void press(int key, int mods = 0);
void queue_press(int key, int mods = 0);
void tab(bool back = false);
pf::Ctl focused_control();
// Every change of the focus, with what a screen reader hears: the control's
// name and its description, or its tooltip when it has none (as Qt tells it).
struct Focus { std::string name; int index; std::string accname, description; };
const std::vector<Focus>& focus_events();
// A key pressed in a window other than the main one (a dialog): Return, Escape.
void queue_key_in(const char* form, int key);
// The user ticks, clears or chooses a box of an open dialog (value 0/1).
void queue_value(const char* name, int index, int value);
// Runs queued events until the queue is empty.
void run();
int queued();

// Message boxes: answers are taken in order; with none queued the answer is OK.
void answer(int id);
struct Asked { std::string text; int buttons; int icon; std::string title; };
const std::vector<Asked>& asked();
// File dialogs: answers in order; with none queued the dialog is cancelled.
void answer_file(const std::string& path);
const std::vector<pf::FileDialogSpec>& file_dialogs();
// The folder each of those dialogs was to open in ("" = the toolkit's choice).
const std::vector<std::string>& file_dialog_folders();

// Virtual clock: advancing delivers one timer tick per full second while the
// timer is enabled.  Pauses of the program advance it too.
void advance(int ms);
std::uint32_t now();
int paused_ms_total();
// Runs `f` at the start of every pause of the program (the computer's turn):
// what it queues arrives while the program waits, as a click made during
// the pause would.  An empty function ends it.
void during_pause(std::function<void()> f);
// Runs `f` whenever the program itself waits for the next event (a dialog's
// loop), so a test can look at the window while the dialog is open.
void while_waiting(std::function<void()> f);

// Background work (pf::background_start) is held back by default and done on
// the spot when the program waits for it (wait_event with nothing queued,
// background_wait): a test runs it synchronously.  On: a real worker thread
// as in the program, whose end is delivered at the next wait or pause.
void background_on_thread(bool on);
// Runs `f` just before held work is done on the spot, so a test can look at
// the window while the program waits for it.  An empty function ends it.
void before_held_work(std::function<void()> f);
// Lets running or held work end (up to minutes) and delivers it, as the
// idle event loop would; false when it did not end.
bool background_settle();

void seed(std::uint64_t s);
void script_dice(const std::vector<int>& faces);

void set_metric(pf::Metric m, int value);
void set_status_height(int h);
void set_folder(const std::string& folder);
// Where the files live: whether the program's folder counts as writable (-1,
// the default, asks the file system), the user's config, data and home
// folders ("" = unknown, the default), and the installed data folders.
void set_folder_writable(int writable);
void set_user_folders(const std::string& config, const std::string& data, const std::string& home);
void set_system_data_folders(const std::vector<std::string>& folders);
void fail_next_write();
void fail_next_read();
bool wait_cursor_on();
const std::vector<std::string>& opened_files();
// What the desktop's opener does with the files handed to it: opens them, cannot
// be started, or ends with a failure status.
enum Opener { OPENER_OPENS, OPENER_MISSING, OPENER_FAILS };
void set_opener(Opener o);
bool focused(const char* form);
// Die pictures the program had roll, in order: control, index, milliseconds.
struct Tumble { std::string name; int index; int ms; };
const std::vector<Tumble>& tumbles();
void clear_tumbles();
}  // namespace hl
