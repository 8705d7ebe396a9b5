// SPDX-License-Identifier: GPL-3.0-or-later
// What a backend must supply to the shared control model (platform/model.cpp).
// The model keeps every property; a backend shows it (Qt) or just remembers
// (headless) and feeds events back through pf::dispatch and pf::deliver_close.
#pragma once
#include "platform.h"

namespace pf {

// The model's record of one control or form.
struct Control {
    std::string name;
    int index = NO_INDEX;
    CtlKind kind = K_LABEL;
    Ctl form = NO_CTL;     // the form it lives on (itself for a form)
    Ctl parent = NO_CTL;   // frame it sits in, or the form
    int props[P_COUNT_] = {};
    std::string texts[T_COUNT_];
    bool alive = true;     // false once its form was unloaded
    Ctl main_button = NO_CTL;  // a form's: the button Return presses
    bool beside = false;       // a form's: a window beside the main one, not a dialog
    std::vector<ChartLine> chart;  // a chart's lines
    void* view = nullptr;  // the backend's object
};

const Control& control(Ctl c);
// Every live control of a form, in creation order.
std::vector<Ctl> controls_of(Ctl form);

// Called by a backend when a window is about to close (close box or posted
// request).  Runs the close handler; returns false when it cancelled.
bool deliver_close(Ctl form);

// Records that the view gave the keyboard focus to c (NO_CTL: to none of ours).
void model_focus(Ctl c);

// Records a change the user made in a control (a ticked check box, a chosen
// option button, typed text) without echoing it back to the view.
void model_store(Ctl c, Prop p, int value);
void model_store_text(Ctl c, const std::string& text);

// parent >= 0: an item added later to the menu whose title has that index.
// access: byte offset of the access letter in the text, -1 for none.
struct MenuItem {
    std::string text;
    bool separator = false, enabled = true, checked = false;
    int parent = -1;
    int access = -1;
};
const std::vector<MenuItem>& menu_items_model();

struct Panel {
    std::string text;
    int width = 0;
    bool fill = false;
    bool clock = false;
    std::string format;
    std::vector<std::string> fit;  // texts the panel must have room for
    std::string tooltip;
};
const std::vector<Panel>& panels_model();

// The background work's end, as the backends see it (platform/background.cpp).
// Called on the worker thread when the work has returned: the backend wakes
// its user-interface loop, which then calls background_deliver.
void background_ended();
// Tells the change observer about every control changed while changes were
// held (before any wait, and when an accessible text is read).
void changes_flush();
// Whether started work has returned (any thread may ask).
bool background_ended_now();
// On the user-interface thread: runs the done of ended work; false when the
// work has not ended yet (or none was started).
bool background_deliver();
// Stops and joins running work, dropping its done (platform_reset, exit).
void background_abandon();
// Runs the work on the calling thread now, when it was started but held back
// (the headless backend's default); false when there is none such.
bool background_run_held();

// Queues die faces that random_die hands out before drawing random ones.
void script_dice(const std::vector<int>& faces);

namespace view {
void init(int& argc, char** argv);
void reset();
void form_loaded(Ctl form);
void form_unloaded(Ctl form);
void control_created(Ctl c);
void prop_changed(Ctl c, Prop p);
void text_changed(Ctl c, TextProp p);
void geometry_changed(Ctl form);   // outer geometry of a form window
void window_icon(Ctl form, const std::string& picture);
void window_font(Ctl form, int points);
void window_focus(Ctl form);
void window_center_over(Ctl form, Ctl over);
void post_close(Ctl form);
void main_button_set(Ctl form);
void focus_set(Ctl c);
void tab_order_set(Ctl form);
void window_beside(Ctl form);
void chart_changed(Ctl chart);
void tumble(Ctl image, int ms);
void menu_built();
void menu_changed(int index);
void panels_changed();              // any panel's layout or text
void status_font(int points);
int status_height();
void timer_changed(Ctl timer);
void wait_event();
void process_pending_no_input();
void pause_ms(int ms);
void drop_pending_clicks();
// From the worker thread: the background work has ended; wake the loop so
// that it calls background_deliver.
void background_wake();
// Whether work is held back until the program waits for it (the headless
// backend's default) rather than started on a thread.
bool background_hold();
// Waits up to `ms` for the work to end, as a pause does (pf::background_wait).
void background_wait(int ms);
int msgbox(const std::string& text, int buttons, int icon, const std::string& title);
std::string file_dialog(const FileDialogSpec& spec, const std::string& start_folder);
void wait_cursor(bool on);
int metric(Metric m);
int sys_color(int index);
std::string program_folder();
bool open_local_file(const std::string& path);
bool file_exists(const std::string& path);
bool file_read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit);
bool file_write(const std::string& path, const std::vector<std::uint8_t>& data);
// Facts for platform/locations.cpp.  A user folder is "" when unknown.
enum UserFolder { UF_CONFIG, UF_DATA, UF_HOME };
bool folder_writable(const std::string& path);
std::string user_folder(UserFolder which);
std::vector<std::string> system_data_folders();  // the installed data folders of the program
bool make_folder(const std::string& path);      // with its parents; true when it exists
}  // namespace view

}  // namespace pf
