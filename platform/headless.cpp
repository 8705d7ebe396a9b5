// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory backend: no window at all.  The model already holds every
// property, so the view only keeps the event queue, the scripted answers, the
// virtual clock and the metrics that tests set.
#include "platform/headless.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/files.h"

namespace {

// A user event; with set_value the user sets a box's value instead (a tick).
// A key with `on_focus` is pressed where the keyboard focus is; Tab and
// Shift+Tab move the focus.
struct Queued { pf::Event ev; bool user; bool set_value = false; int value = 0; bool on_focus = false; };

std::deque<Queued> g_queue;
std::deque<int> g_answers;
std::vector<hl::Asked> g_asked;
std::deque<std::string> g_file_answers;
std::vector<pf::FileDialogSpec> g_file_dialogs;
std::vector<std::string> g_dialog_folders;
std::uint32_t g_now = 0;
std::uint32_t g_timer_base = 0;  // time of the last tick (or of enabling)
int g_paused_total = 0;
int g_metrics[6] = {1280, 1024, 0, 0, 0, 19};
int g_status_height = 19;
std::string g_folder = ".";
int g_writable = -1;
std::string g_user[3];
std::vector<std::string> g_system_data;
bool g_fail_write = false, g_fail_read = false, g_wait_cursor = false;
std::vector<std::string> g_opened;
hl::Opener g_opener = hl::OPENER_OPENS;
std::string g_focus;
std::vector<hl::Tumble> g_tumbles;
std::vector<hl::Focus> g_focus_events;
std::function<void()> g_during_pause, g_while_waiting;
bool g_background_hold = true;
std::function<void()> g_before_held;
std::mutex g_background_mutex;
std::condition_variable g_background_ended;
// How long the program may wait for background work before the test stalls.
constexpr auto BACKGROUND_LIMIT = std::chrono::minutes(10);

// Is this user event still deliverable, as a real window would judge it?
bool deliverable(const pf::Event& e) {
    if (e.kind == pf::EV_CLOSE || e.kind == pf::EV_TIMER) return true;
    // Keys and menu choices go to the window; their index is not a control's.
    int index = (e.kind == pf::EV_MENU || e.kind == pf::EV_KEYDOWN) ? pf::NO_INDEX : e.index;
    if (!pf::ctl_exists(e.name.c_str(), index)) return false;
    pf::Ctl c = pf::ctl(e.name.c_str(), index);
    const pf::Control& r = pf::control(c);
    const pf::Control& f = pf::control(r.form);
    if (!f.props[pf::P_VISIBLE] || !f.props[pf::P_ENABLED]) return false;
    if (c == r.form) return true;
    for (pf::Ctl p = c; p != r.form; p = pf::control(p).parent) {
        const pf::Control& x = pf::control(p);
        if (!x.props[pf::P_VISIBLE] || !x.props[pf::P_ENABLED]) return false;
    }
    return true;
}

// What a screen reader hears when c takes the focus: its name, and its
// description or else its tooltip, as the Qt view's accessibility reports.
void take_focus(pf::Ctl c) {
    if (c == pf::focused()) return;
    pf::model_focus(c);
    if (c == pf::NO_CTL) return;
    const pf::Control& r = pf::control(c);
    const std::string& desc = r.texts[pf::T_ACCDESC];
    g_focus_events.push_back({r.name, r.index, r.texts[pf::T_ACCNAME], desc.empty() ? r.texts[pf::T_TOOLTIP] : desc});
}

// A control Tab can reach now: it takes the focus, and it and its frame and
// window are shown and enabled.
bool reachable(pf::Ctl c) {
    if (!pf::control(c).alive || !pf::control(c).props[pf::P_TABSTOP]) return false;
    for (pf::Ctl p = c;; p = pf::control(p).parent) {
        const pf::Control& x = pf::control(p);
        if (!x.props[pf::P_VISIBLE] || !x.props[pf::P_ENABLED]) return false;
        if (p == x.form) return true;
    }
}

// Tab and Shift+Tab in the main window: the next reachable control in its
// order, round the end; the first (or last) when none has the focus.
void move_focus(bool back) {
    const std::vector<pf::Ctl>& order = pf::tab_order_of(pf::ctl("frm0"));
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == pf::focused()) at = i;
    for (int step = 1; step <= n; ++step) {
        const int i = at < 0 ? (back ? n - step : step - 1) : ((at + (back ? -step : step)) % n + n) % n;
        if (reachable(order[i])) {
            take_focus(order[i]);
            return;
        }
    }
}

void deliver(const Queued& q) {
    if (q.ev.kind == pf::EV_CLOSE) {
        if (pf::form_loaded(q.ev.name.c_str())) pf::deliver_close(pf::ctl(q.ev.name.c_str()));
        return;
    }
    if (q.user && !deliverable(q.ev)) return;
    if (q.on_focus) {
        // The window hears every key; Tab moves the focus, and the focused
        // control takes the keys that are its own.
        pf::window_key(pf::ctl("frm0"), q.ev.key, q.ev.mods);
        const pf::Ctl f = pf::focused();
        if (q.ev.key == pf::VK_TAB && (q.ev.mods & ~pf::MOD_SHIFT) == 0) move_focus(q.ev.mods == pf::MOD_SHIFT);
        else if (f != pf::NO_CTL && pf::control_key_wanted(q.ev.key, q.ev.mods) && reachable(f) &&
                 pf::name_of(pf::control(f).form) == "frm0")
            pf::control_key(f, q.ev.key, q.ev.mods);
        return;
    }
    if (q.ev.kind == pf::EV_KEYDOWN) {
        pf::window_key(pf::ctl(q.ev.name.c_str()), q.ev.key, q.ev.mods);
        return;
    }
    if (q.set_value) {
        pf::model_store(pf::ctl(q.ev.name.c_str(), q.ev.index), pf::P_VALUE, q.value);
        return;
    }
    pf::dispatch(q.ev);
}

void push(pf::Event e, bool user) { g_queue.push_back({std::move(e), user}); }

void next_event() {
    if (g_queue.empty()) throw hl::Stall("waiting for an event, none scripted");
    Queued q = g_queue.front();
    g_queue.pop_front();
    deliver(q);
}

// Waits for running work to end, up to `limit`; runs held work right here.
bool background_finish(std::chrono::milliseconds limit) {
    if (g_before_held && g_background_hold && pf::background_busy() && !pf::background_ended_now()) g_before_held();
    if (pf::background_run_held()) return true;
    std::unique_lock<std::mutex> lock(g_background_mutex);
    return g_background_ended.wait_for(lock, limit, [] { return pf::background_ended_now(); });
}

bool timer_on() { return pf::ctl_exists("tmr1") && pf::get(pf::ctl("tmr1"), pf::P_ENABLED); }

// Moves the clock on, running a timer tick for each full second passed.
void tick_to(std::uint32_t target) {
    while (true) {
        if (!timer_on()) { g_now = target; g_timer_base = target; return; }
        std::uint32_t next = g_timer_base + 1000;
        if (next > target) { g_now = target; return; }
        g_now = next;
        g_timer_base = next;
        pf::dispatch(pf::Event{pf::EV_TIMER, "tmr1"});
    }
}

}  // namespace

namespace pf::view {

void init(int&, char**) {}
void reset() {
    g_queue.clear();
    g_answers.clear();
    g_asked.clear();
    g_file_answers.clear();
    g_file_dialogs.clear();
    g_dialog_folders.clear();
    g_now = g_timer_base = 0;
    g_paused_total = 0;
    int defaults[6] = {1280, 1024, 0, 0, 0, 19};
    std::copy(defaults, defaults + 6, g_metrics);
    g_status_height = 19;
    g_fail_write = g_fail_read = g_wait_cursor = false;
    g_opened.clear();
    g_opener = hl::OPENER_OPENS;
    g_focus.clear();
    g_tumbles.clear();
    g_focus_events.clear();
    g_during_pause = g_while_waiting = nullptr;
    g_background_hold = true;
    g_before_held = nullptr;
    g_writable = -1;
    for (std::string& u : g_user) u.clear();
    g_system_data.clear();
}
void form_loaded(Ctl) {}
void form_unloaded(Ctl) {}
void control_created(Ctl) {}
void prop_changed(Ctl, Prop) {}
void text_changed(Ctl, TextProp) {}
void geometry_changed(Ctl) {}
void window_icon(Ctl, const std::string&) {}
void window_font(Ctl, int) {}
void window_focus(Ctl form) { g_focus = control(form).name; }
void window_center_over(Ctl, Ctl) {}
void post_close(Ctl form) { push(Event{EV_CLOSE, control(form).name}, false); }
void main_button_set(Ctl) {}
void focus_set(Ctl c) {
    if (c == NO_CTL || reachable(c)) take_focus(c);
}
void tab_order_set(Ctl) {}
void window_beside(Ctl) {}
void chart_changed(Ctl) {}
// Only the latest are kept: a self-play run of thousands of games rolls millions of dice.
void tumble(Ctl image, int ms) {
    if (g_tumbles.size() >= 256) g_tumbles.erase(g_tumbles.begin(), g_tumbles.begin() + 128);
    g_tumbles.push_back({control(image).name, control(image).index, ms});
}
void menu_built() {}
void menu_changed(int) {}
void panels_changed() {}
void status_font(int) {}
int status_height() { return g_status_height; }
void timer_changed(Ctl) { g_timer_base = g_now; }

// Ended background work is delivered first, as a queued call would be; with
// nothing else to wait for the program waits for the work itself.
void wait_event() {
    if (g_while_waiting) g_while_waiting();
    if (background_deliver()) return;
    if (g_queue.empty() && background_busy()) {
        if (!background_finish(BACKGROUND_LIMIT)) throw hl::Stall("background work did not end");
        background_deliver();
        return;
    }
    next_event();
}

void background_wake() {
    { std::lock_guard<std::mutex> lock(g_background_mutex); }
    g_background_ended.notify_all();
}

bool background_hold() { return g_background_hold; }

// Held work is done at once; running work is waited for in real time while
// the virtual clock moves on as in a pause.
void background_wait(int ms) {
    if (!background_finish(std::chrono::milliseconds(ms))) pause_ms(ms);
}

void process_pending_no_input() {
    background_deliver();
    std::deque<Queued> keep;
    while (!g_queue.empty()) {
        Queued q = g_queue.front();
        g_queue.pop_front();
        if (q.user) keep.push_back(q);
        else deliver(q);
    }
    g_queue = std::move(keep);
}

void pause_ms(int ms) {
    background_deliver();
    g_paused_total += ms;
    // Input the test makes "meanwhile" waits in the queue like a real click.
    if (g_during_pause) g_during_pause();
    tick_to(g_now + static_cast<std::uint32_t>(ms));
}

// Space and Return waiting for a focused control of the main window go
// with the clicks they stand for.
void drop_pending_clicks() {
    std::erase_if(g_queue, [](const Queued& q) {
        if (q.on_focus && (q.ev.key == VK_SPACE || q.ev.key == VK_RETURN) && control_key_wanted(q.ev.key, q.ev.mods)) {
            const Ctl f = focused();
            return f != NO_CTL && name_of(control(f).form) == "frm0";
        }
        const bool mouse = q.ev.kind == EV_CLICK || q.ev.kind == EV_DBLCLICK || q.ev.kind == EV_MOUSEDOWN;
        if (!q.user || !mouse || !ctl_exists(q.ev.name.c_str(), q.ev.index)) return false;
        const Control& r = control(ctl(q.ev.name.c_str(), q.ev.index));
        return control(r.form).name == "frm0";
    });
}

int msgbox(const std::string& text, int buttons, int icon, const std::string& title) {
    g_asked.push_back({text, buttons, icon, title});
    if (g_answers.empty()) return buttons == MB_YESNO ? ID_YES : ID_OK;
    int a = g_answers.front();
    g_answers.pop_front();
    if (buttons == MB_OK) return ID_OK;
    return a;
}

std::string file_dialog(const FileDialogSpec& spec, const std::string& start_folder) {
    g_file_dialogs.push_back(spec);
    g_dialog_folders.push_back(start_folder);
    if (g_file_answers.empty()) return "";
    std::string a = g_file_answers.front();
    g_file_answers.pop_front();
    return a;
}

void wait_cursor(bool on) { g_wait_cursor = on; }
int metric(Metric m) { return g_metrics[m]; }
int sys_color(int) { return rgb(239, 239, 239); }
std::string program_folder() { return g_folder; }
// An opener that fails says so later, as the real one's end does.
bool open_local_file(const std::string& path) {
    g_opened.push_back(path);
    if (!file_exists(path)) return false;
    if (g_opener != hl::OPENER_OPENS) push(Event{EV_OPENFAILED, "frm0"}, false);
    return true;
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The real file layer, behind the failures a test can inject.
bool file_read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit) {
    out.clear();
    if (g_fail_read) { g_fail_read = false; return false; }
    return files::read(path, out, limit);
}

bool file_write(const std::string& path, const std::vector<std::uint8_t>& data) {
    if (g_fail_write) { g_fail_write = false; return false; }
    return !path.empty() && files::write(path, data.data(), data.size());
}

bool folder_writable(const std::string& path) {
    if (g_writable >= 0) return g_writable == 1;
    return ::access(path.c_str(), W_OK) == 0;
}
std::string user_folder(UserFolder which) { return g_user[which]; }
std::vector<std::string> system_data_folders() { return g_system_data; }
bool make_folder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

}  // namespace pf::view

namespace hl {

void run() {
    while (!g_queue.empty()) next_event();
}
int queued() { return static_cast<int>(g_queue.size()); }

static pf::Event user_ev(pf::EvKind k, const char* name, int index) {
    pf::Event e{k, name};
    e.index = index;
    return e;
}

void queue_click(const char* name, int index) { push(user_ev(pf::EV_CLICK, name, index), true); }
void queue_close_box(const char* form) { push(pf::Event{pf::EV_CLOSE, form}, true); }
void queue_key(int k, int mods) {
    pf::Event e = user_ev(pf::EV_KEYDOWN, "frm0", pf::NO_INDEX);
    e.key = k;
    e.mods = mods;
    push(e, true);
}
void queue_menu(int index) {
    // A menu choice reaches the main window only when the item is enabled.
    if (pf::menu_is_separator(index) || !pf::menu_enabled(index)) return;
    pf::Event e = user_ev(pf::EV_MENU, "frm0", pf::NO_INDEX);
    e.index = index;
    push(e, true);
}

void click(const char* name, int index) { queue_click(name, index); run(); }
void dblclick(const char* name, int index) { push(user_ev(pf::EV_DBLCLICK, name, index), true); run(); }
void mousedown(const char* name, int index, int button) {
    pf::Event e = user_ev(pf::EV_MOUSEDOWN, name, index);
    e.button = button;
    push(e, true);
    run();
}
void key(int k, int mods) { queue_key(k, mods); run(); }
void queue_press(int k, int mods) {
    pf::Event e = user_ev(pf::EV_KEYDOWN, "frm0", pf::NO_INDEX);
    e.key = k;
    e.mods = mods;
    g_queue.push_back({e, true, false, 0, true});
}
void press(int k, int mods) { queue_press(k, mods); run(); }
void tab(bool back) { press(pf::VK_TAB, back ? pf::MOD_SHIFT : 0); }
pf::Ctl focused_control() { return pf::focused(); }
const std::vector<Focus>& focus_events() { return g_focus_events; }
void queue_key_in(const char* form, int k) {
    pf::Event e = user_ev(pf::EV_KEYDOWN, form, pf::NO_INDEX);
    e.key = k;
    push(e, true);
}
void queue_value(const char* name, int index, int value) {
    g_queue.push_back({user_ev(pf::EV_CLICK, name, index), true, true, value});
}
const std::vector<Tumble>& tumbles() { return g_tumbles; }
void clear_tumbles() { g_tumbles.clear(); }
void menu(int index) { queue_menu(index); run(); }
void close_box(const char* form) { queue_close_box(form); run(); }

void answer(int id) { g_answers.push_back(id); }
const std::vector<Asked>& asked() { return g_asked; }
void answer_file(const std::string& path) { g_file_answers.push_back(path); }
const std::vector<pf::FileDialogSpec>& file_dialogs() { return g_file_dialogs; }
const std::vector<std::string>& file_dialog_folders() { return g_dialog_folders; }

void advance(int ms) { tick_to(g_now + static_cast<std::uint32_t>(ms)); }
std::uint32_t now() { return g_now; }
int paused_ms_total() { return g_paused_total; }
void seed(std::uint64_t s) { pf::random_seed(s); }
void script_dice(const std::vector<int>& faces) { pf::script_dice(faces); }
void set_metric(pf::Metric m, int value) { g_metrics[m] = value; }
void set_status_height(int h) { g_status_height = h; }
void set_folder(const std::string& folder) { g_folder = folder; }
void set_folder_writable(int writable) { g_writable = writable; }
void set_user_folders(const std::string& config, const std::string& data, const std::string& home) {
    g_user[pf::view::UF_CONFIG] = config;
    g_user[pf::view::UF_DATA] = data;
    g_user[pf::view::UF_HOME] = home;
}
void set_system_data_folders(const std::vector<std::string>& folders) { g_system_data = folders; }
void fail_next_write() { g_fail_write = true; }
void fail_next_read() { g_fail_read = true; }
bool wait_cursor_on() { return g_wait_cursor; }
const std::vector<std::string>& opened_files() { return g_opened; }
void set_opener(Opener o) { g_opener = o; }
bool focused(const char* form) { return g_focus == form; }
void during_pause(std::function<void()> f) { g_during_pause = std::move(f); }
void while_waiting(std::function<void()> f) { g_while_waiting = std::move(f); }
void background_on_thread(bool on) { g_background_hold = !on; }
void before_held_work(std::function<void()> f) { g_before_held = std::move(f); }
bool background_settle() {
    if (!pf::background_busy()) return true;
    if (!background_finish(BACKGROUND_LIMIT)) return false;
    pf::background_deliver();
    return true;
}

}  // namespace hl
