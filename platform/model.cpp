// SPDX-License-Identifier: GPL-3.0-or-later
// The control model shared by both backends: every form and control with its
// properties, the menu, the status panels, the event handlers by name and the
// random generator.  Setters store the value and tell the backend's view.
#include <cstdint>
#include <iterator>
#include <map>
#include <unordered_map>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/backend.h"
#include "platform/files.h"
#include "resources/resources.h"

namespace pf {

namespace {

// A Ctl is a position in this vector. Unloading a form only marks its records dead, so an id is
// never given out twice until platform_reset empties the vector. Growing the vector moves the
// records, so a Control reference must not be used after a control has been added.
std::vector<Control> g_controls;
// Controls by name, then by index + 1 (slot 0 is the single control); looked
// up by hash without building a string, since the game asks for controls
// constantly (every change of a control asks for a few more).
struct NameHash {
    using is_transparent = void;
    // The transparent hash, together with std::equal_to<> in the map below, lets find accept a
    // string_view directly, without a temporary std::string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, std::vector<Ctl>, NameHash, std::equal_to<>> g_by_name;

// Answers NO_CTL for an unknown name, an index below NO_INDEX, a slot past the end or a slot
// emptied by forget_ctl. It never throws, so callers decide whether a missing control is an error.
Ctl find_ctl(std::string_view name, int index) {
    auto it = g_by_name.find(name);
    if (it == g_by_name.end() || index < NO_INDEX) return NO_CTL;
    std::size_t slot = static_cast<std::size_t>(index + 1);
    return slot < it->second.size() ? it->second[slot] : NO_CTL;
}

// The game names its controls by literal strings, the same few thousand
// times a game: the last answer for each name's address is kept and used
// again while that control is still there under that name and index (a name
// and index belong to one control only), so most look-ups hash nothing.
struct Recent {
    const char* name = nullptr;
    int index = 0;
    Ctl id = NO_CTL;
};
// Direct-mapped: each key has one entry, and a newer look-up simply overwrites the one before.
// Entries are not cleared when controls go away; find_ctl_by_address checks them on use instead.
Recent g_recent[512];

Ctl find_ctl_by_address(const char* name, int index) {
    // Multiplication binds before the exclusive or. For a name at address 0x1000 and index 2 this
    // is 512 ^ (3 * 31) = 512 ^ 93 = 605, which lands in entry 605 % 512 = 93.
    const auto key = (reinterpret_cast<std::uintptr_t>(name) >> 3) ^ static_cast<std::uintptr_t>(index + 1) * 31;
    Recent& r = g_recent[key % std::size(g_recent)];
    // The bounds test on the id matters after platform_reset, which empties g_controls but leaves
    // these entries standing.
    if (r.name == name && r.index == index && r.id >= 0 && static_cast<std::size_t>(r.id) < g_controls.size()) {
        const Control& c = g_controls[static_cast<std::size_t>(r.id)];
        // The text is compared as well as the address, because a caller may pass the buffer of a
        // temporary string, and the same address can later hold another name.
        if (c.alive && c.index == index && c.name == name) return r.id;
    }
    const Ctl id = find_ctl(name, index);
    // Only hits are remembered. A name that was missing is looked up in full next time, so a
    // control created in between is found.
    if (id != NO_CTL) r = Recent{name, index, id};
    return id;
}

// Empties the slot but keeps the name's list, so the same name and index can be registered again
// when the form is loaded anew.
void forget_ctl(const std::string& name, int index) {
    auto it = g_by_name.find(name);
    if (it == g_by_name.end()) return;
    std::size_t slot = static_cast<std::size_t>(index + 1);
    if (slot < it->second.size()) it->second[slot] = NO_CTL;
}
// The key is name and event kind, without the index: all controls of one name share a handler and
// tell themselves apart by the event's index. Unloading a form leaves its handlers in place, so
// they serve the next load too.
std::map<std::pair<std::string, int>, Handler> g_handlers;
std::vector<MenuItem> g_menu;
std::vector<Panel> g_panels;
// Starts from a random seed, so runs differ unless random_seed is called. platform_reset does not
// touch the generator.
std::mt19937_64 g_rng{std::random_device{}()};
std::vector<int> g_scripted_dice;  // faces handed out before any random ones
ChangeObserver g_observer = nullptr;
// While changes are held, each changed control is told once, later.
int g_holding = 0;
std::vector<Ctl> g_pending;
// Indexed by Ctl: true while that control stands in g_pending. It keeps each control in the list
// once without searching the list.
std::vector<bool> g_is_pending;

// Reports a change to the observer at once, or notes it for changes_flush while changes are held.
// A label changed three times during a hold is queued once, and the observer then sees its final
// state.
void observe(Ctl c) {
    if (!g_observer) return;
    if (g_holding == 0) {
        g_observer(c);
        return;
    }
    const auto i = static_cast<std::size_t>(c);
    if (g_is_pending.size() <= i) g_is_pending.resize(i + 1, false);
    if (g_is_pending[i]) return;
    g_is_pending[i] = true;
    g_pending.push_back(c);
}

[[noreturn]] void fail(const std::string& what) {
    // A missing control or a bad index is a fault of the program itself.
    throw std::logic_error("platform: " + what);
}

// Every access by id passes here, so an id kept from an unloaded form throws instead of reaching
// the dead record. The reference lasts only until the next control is added.
Control& at(Ctl c) {
    if (c < 0 || c >= static_cast<int>(g_controls.size()) || !g_controls[c].alive)
        fail("no such control #" + std::to_string(c));
    return g_controls[c];
}

// Registers a finished record and gives out its id. Both checks come before anything is stored, so
// a refused control leaves the model as it was.
Ctl add_control(Control rec) {
    if (rec.index < NO_INDEX) fail("bad index for " + rec.name);
    if (find_ctl(rec.name, rec.index) != NO_CTL) fail("control exists: " + rec.name + "(" + std::to_string(rec.index) + ")");
    Ctl id = static_cast<Ctl>(g_controls.size());
    // A form arrives without a form of its own and becomes its own form and parent. Walks up the
    // parents, as in pressable, rely on this to know where to stop.
    if (rec.form == NO_CTL) rec.form = id;
    if (rec.parent == NO_CTL) rec.parent = rec.form;
    g_controls.push_back(std::move(rec));
    std::vector<Ctl>& slots = g_by_name[g_controls[id].name];
    std::size_t slot = static_cast<std::size_t>(g_controls[id].index + 1);
    // Indexes may arrive in any order. Creating index 5 first makes seven slots, of which 0 to 5
    // hold NO_CTL until their controls come.
    if (slots.size() <= slot) slots.resize(slot + 1, NO_CTL);
    slots[slot] = id;
    return id;
}

// The kind must be set before this is called, since the tab stop depends on it. Callers then
// overwrite what their definition or arguments say otherwise.
void default_props(Control& r) {
    r.props[P_VISIBLE] = 1;
    r.props[P_ENABLED] = 1;
    r.props[P_BACKCOLOR] = COLOR_DEFAULT;
    r.props[P_FORECOLOR] = COLOR_DEFAULT;
    r.props[P_OUTLINE] = COLOR_DEFAULT;
    r.props[P_TABSTOP] = r.kind == K_BUTTON || r.kind == K_PICBUTTON || r.kind == K_OPTION || r.kind == K_CHECK ||
                         r.kind == K_TEXTBOX;
}

Ctl form_ctl(const char* form) {
    Ctl f = find_ctl(form, NO_INDEX);
    if (f == NO_CTL || g_controls[f].kind != K_FORM) fail(std::string("form not loaded: ") + form);
    return f;
}

}  // namespace

const Control& control(Ctl c) { return at(c); }

// Scans every record, dead ones included, and lists the live members in order of creation. The
// form itself is left out.
std::vector<Ctl> controls_of(Ctl form) {
    std::vector<Ctl> out;
    for (Ctl i = 0; i < static_cast<int>(g_controls.size()); ++i)
        if (g_controls[i].alive && g_controls[i].form == form && i != form) out.push_back(i);
    return out;
}

// For controls that must exist: a missing one throws. Use ctl_exists where absence is a normal
// case.
Ctl ctl(const char* name, int index) {
    Ctl c = find_ctl_by_address(name, index);
    if (c == NO_CTL) fail(std::string("no control ") + name + "(" + std::to_string(index) + ")");
    return c;
}

bool ctl_exists(const char* name, int index) { return find_ctl_by_address(name, index) != NO_CTL; }

bool form_loaded(const char* form) { return ctl_exists(form); }

// Builds a form and its controls from the resource definitions; a form that is already loaded is
// left untouched. The definitions must name the form before its controls, and a parent before its
// children, because both are looked up while the list is read.
void form_load(const char* form) {
    if (form_loaded(form)) return;
    bool found = false;
    for (const res::CtlDef& d : res::form_definitions()) {
        if (std::string(d.form) != form) continue;
        Control r;
        r.name = d.name;
        r.index = d.index;
        r.kind = d.kind;
        default_props(r);
        if (d.kind == K_FORM) {
            if (found) fail(std::string("form defined twice: ") + form);
            found = true;
            // A form starts hidden, so its controls can be created and filled in before it is
            // shown.
            r.props[P_VISIBLE] = 0;
            r.props[P_WIDTH] = d.width;
            r.props[P_HEIGHT] = d.height;
            r.props[P_FONTSIZE] = d.font_size;
            r.texts[T_CAPTION] = d.caption;
            // The record is stored first and the view told second, so the view can already query
            // the form by its id.
            view::form_loaded(add_control(std::move(r)));
            continue;
        }
        if (!found) fail(std::string("control before its form: ") + d.name);
        r.form = form_ctl(form);
        r.parent = d.parent ? ctl(d.parent) : r.form;
        r.props[P_LEFT] = d.left;
        r.props[P_TOP] = d.top;
        r.props[P_WIDTH] = d.width;
        r.props[P_HEIGHT] = d.height;
        r.props[P_BACKCOLOR] = d.backcolor;
        r.props[P_BOLD] = d.bold;
        r.props[P_ALIGN] = d.align;
        r.props[P_FONTSIZE] = d.font_size;
        r.props[P_ENABLED] = d.enabled;
        // A timer starts off whatever its definition says; timer_enable turns it on.
        if (d.kind == K_TIMER) r.props[P_ENABLED] = 0;
        r.texts[T_CAPTION] = d.caption;
        r.texts[T_PICTURE] = d.picture;
        Ctl id = add_control(std::move(r));
        view::control_created(id);
        observe(id);
    }
    if (!found) fail(std::string("no form definition: ") + form);
}

void form_unload(const char* form) {
    if (!form_loaded(form)) return;
    Ctl f = form_ctl(form);
    std::vector<Ctl> members = controls_of(f);
    // The view is told while the form and its members are still alive in the model, because at()
    // refuses them once they are marked dead.
    view::form_unloaded(f);
    for (Ctl c : members) {
        // The record stays in the vector, so ids waiting in g_pending or kept in g_focused still
        // point at a valid position; changes_flush and focused() test alive before using them.
        g_controls[c].alive = false;
        forget_ctl(g_controls[c].name, g_controls[c].index);
    }
    g_controls[f].alive = false;
    forget_ctl(g_controls[f].name, NO_INDEX);
}

// Adds one control to a loaded form at run time. A null parent puts it directly on the form;
// otherwise the parent must already exist. An existing name and index pair throws.
Ctl ctl_create(const char* form, const char* name, int index, CtlKind kind, int left, int top,
               int width, int height, const std::string& caption, const char* parent) {
    Control r;
    r.name = name;
    r.index = index;
    r.kind = kind;
    default_props(r);
    r.form = form_ctl(form);
    r.parent = parent ? ctl(parent) : r.form;
    r.props[P_LEFT] = left;
    r.props[P_TOP] = top;
    r.props[P_WIDTH] = width;
    r.props[P_HEIGHT] = height;
    r.props[P_ALIGN] = ALIGN_LEFT;
    r.texts[T_CAPTION] = caption;
    Ctl id = add_control(std::move(r));
    view::control_created(id);
    observe(id);
    return id;
}

void set(Ctl c, Prop p, int value) {
    Control& r = at(c);
    if (p < 0 || p >= P_COUNT_) fail("bad property");
    // An unchanged value stops here, with no redraw and no report. This also lets an observer set
    // properties freely: once its values settle, its own calls cause no further round.
    if (r.props[p] == value) return;
    r.props[p] = value;
    // Option buttons in one container are exclusive.
    if (p == P_VALUE && r.kind == K_OPTION && value) {
        // Looks for the other live options with the same parent and clears those that are set.
        // With options A, B and C in one frame and A chosen, setting C clears A and leaves B
        // alone; options in another frame are not touched.
        for (Ctl o = 0; o < static_cast<int>(g_controls.size()); ++o) {
            Control& x = g_controls[o];
            if (o != c && x.alive && x.kind == K_OPTION && x.parent == r.parent && x.props[P_VALUE]) {
                x.props[P_VALUE] = 0;
                view::prop_changed(o, P_VALUE);
            }
        }
    }
    // Position and size of a form concern the whole window and take their own route to the view;
    // the same properties of an ordinary control go through prop_changed.
    if (r.kind == K_FORM && (p == P_LEFT || p == P_TOP || p == P_WIDTH || p == P_HEIGHT))
        view::geometry_changed(c);
    else
        view::prop_changed(c, p);
    // A frame only marks a control, as a tooltip explains it: nothing said
    // about the control follows from it.
    if (p != P_OUTLINE) observe(c);
}

// Stores a value without telling the view or the observer, unlike set. The exclusive choice among
// options is kept here as well, equally silently.
void model_store(Ctl c, Prop p, int value) {
    Control& r = at(c);
    r.props[p] = value;
    if (p == P_VALUE && r.kind == K_OPTION && value) {
        for (Ctl o = 0; o < static_cast<int>(g_controls.size()); ++o) {
            Control& x = g_controls[o];
            if (o != c && x.alive && x.kind == K_OPTION && x.parent == r.parent) x.props[P_VALUE] = 0;
        }
    }
}

namespace {
// A text box's text within its length limit, counted in characters (UTF-8
// sequences), so that a character is never cut in two.
std::string within_length(const Control& r, const std::string& text) {
    const int max = r.props[P_MAXLENGTH];
    // Other kinds of control, and a limit of zero or less, leave the text whole.
    if (r.kind != K_TEXTBOX || max <= 0) return text;
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        // The cut falls on the first byte of the character that is one too many. With a limit of
        // 3, "añbc" counts a, ñ and b; c starts at byte 4 because ñ takes two bytes, so the result
        // is the first 4 bytes, "añb".
        if (chars++ == max) return text.substr(0, i);
    }
    return text;
}
}  // namespace

// Stores a caption silently, with the same length limit that set_str applies.
void model_store_text(Ctl c, const std::string& text) { at(c).texts[T_CAPTION] = within_length(at(c), text); }

int get(Ctl c, Prop p) {
    if (p < 0 || p >= P_COUNT_) fail("bad property");
    return at(c).props[p];
}

void set_str(Ctl c, TextProp p, const std::string& text) {
    Control& r = at(c);
    // Only a text box's caption can be cut; every other text is taken as given.
    std::string cut;
    // Decided beforehand so that an unlimited text is used by reference and not copied.
    const bool limited = p == T_CAPTION && r.kind == K_TEXTBOX && r.props[P_MAXLENGTH] > 0;
    if (limited) cut = within_length(r, text);
    const std::string& s = limited ? cut : text;
    // The comparison uses the text after cutting, so setting the same overlong text twice counts
    // as no change the second time.
    if (r.texts[p] == s) return;
    // Checked before the text is stored, so an unknown name leaves the old picture. The empty
    // string is allowed without a check.
    if (p == T_PICTURE && !s.empty() && !res::picture_known(s)) fail("unknown picture " + s);
    r.texts[p] = s;
    view::text_changed(c, p);
    // Names, descriptions and tooltips are not reported: an observer that writes them in answer to
    // a change would otherwise be called again for its own writing.
    if (p != T_ACCNAME && p != T_ACCDESC && p != T_TOOLTIP) observe(c);
}

std::string get_str(Ctl c, TextProp p) {
    // While changes are held, these three texts may still wait for the observer to bring them up
    // to date, so the held changes are told before reading.
    if (p == T_ACCNAME || p == T_ACCDESC || p == T_TOOLTIP) changes_flush();
    return at(c).texts[p];
}
void set_text(Ctl c, const std::string& text) { set_str(c, T_CAPTION, text); }
const std::string& get_text(Ctl c) { return at(c).texts[T_CAPTION]; }
void set_picture(Ctl c, const std::string& name) { set_str(c, T_PICTURE, name); }
const std::string& get_picture(Ctl c) { return at(c).texts[T_PICTURE]; }
// A control that is not an image, or a duration of zero or less, is quietly ignored.
void tumble(Ctl image, int ms) {
    if (at(image).kind == K_IMAGE && ms > 0) view::tumble(image, ms);
}
CtlKind kind_of(Ctl c) { return at(c).kind; }
const std::string& name_of(Ctl c) { return at(c).name; }
int index_of(Ctl c) { return at(c).index; }

// ---------------------------------------------------------------- windows
void window_set_geometry(const char* form, int left, int top, int width, int height) {
    // All four values are stored before the view is told once, so it never sees a half-changed
    // geometry. Unlike set, this also tells the view when nothing differs, and does not call the
    // observer.
    Control& r = at(form_ctl(form));
    r.props[P_LEFT] = left;
    r.props[P_TOP] = top;
    r.props[P_WIDTH] = width;
    r.props[P_HEIGHT] = height;
    view::geometry_changed(form_ctl(form));
}

void window_get_geometry(const char* form, int& left, int& top, int& width, int& height) {
    const Control& r = at(form_ctl(form));
    left = r.props[P_LEFT];
    top = r.props[P_TOP];
    width = r.props[P_WIDTH];
    height = r.props[P_HEIGHT];
}

void window_set_height(const char* form, int height) { set(form_ctl(form), P_HEIGHT, height); }
void window_set_width(const char* form, int width) { set(form_ctl(form), P_WIDTH, width); }

void window_set_icon(const char* form, const std::string& picture) {
    Ctl f = form_ctl(form);
    if (!res::picture_known(picture)) fail("unknown picture " + picture);
    at(f).texts[T_PICTURE] = picture;
    view::window_icon(f, picture);
}

void window_set_font_size(const char* form, int points) {
    Ctl f = form_ctl(form);
    at(f).props[P_FONTSIZE] = points;
    view::window_font(f, points);
}

void window_focus(const char* form) { view::window_focus(form_ctl(form)); }
void window_center_over(const char* form, const char* over) { view::window_center_over(form_ctl(form), form_ctl(over)); }
void window_post_close(const char* form) { view::post_close(form_ctl(form)); }

void window_set_main_button(const char* form, const char* button) {
    Ctl f = form_ctl(form), b = ctl(button);
    // Only a plain button belonging to this very form qualifies, since window_key later clicks it
    // on the form's behalf.
    if (at(b).form != f || at(b).kind != K_BUTTON) fail(std::string("no button of ") + form + ": " + button);
    at(f).main_button = b;
    view::main_button_set(f);
}

// A button the user could press now: it, its frame and its window shown and enabled.
static bool pressable(Ctl b) {
    // Climbs from the button to its form, which is tested too before the walk ends. An enabled
    // button in a hidden frame is therefore refused, though its own properties look fine.
    for (Ctl p = b;; p = at(p).parent) {
        const Control& x = at(p);
        if (!x.props[P_VISIBLE] || !x.props[P_ENABLED]) return false;
        if (p == x.form) return true;
    }
}

// Handles a key in a window. With a main button set, Escape asks the window to close and Return
// clicks a button; every other key, and these two without a main button, reaches the form's key
// handler.
void window_key(Ctl form, int key, int mods, Ctl focused) {
    const Control& f = at(form);
    if (f.main_button != NO_CTL && key == VK_ESCAPE) {
        view::post_close(form);
        return;
    }
    if (f.main_button != NO_CTL && key == VK_RETURN) {
        // A focused button of this window takes Return before the main button does.
        bool own = focused != NO_CTL && at(focused).kind == K_BUTTON && at(focused).form == form;
        Ctl b = own ? focused : f.main_button;
        // Return is used up here even when the button cannot be pressed; it does not go on to the
        // key handler.
        if (!pressable(b)) return;
        Event e{EV_CLICK, at(b).name};
        e.index = at(b).index;
        dispatch(e);
        return;
    }
    Event e{EV_KEYDOWN, f.name};
    e.key = key;
    e.mods = mods;
    dispatch(e);
}

// ---------------------------------------------------------------- keyboard focus
static std::map<Ctl, std::vector<Ctl>> g_tab_order;  // by form
static Ctl g_focused = NO_CTL;

void tab_order(const char* form, const std::vector<Ctl>& order) {
    Ctl f = form_ctl(form);
    // The whole list is checked before it replaces the old one. It is kept under the form's id,
    // and a reloaded form gets a new id, so the order has to be set again after each load.
    for (Ctl c : order)
        if (at(c).form != f) fail(std::string("tab order of ") + form + " names another form's control");
    g_tab_order[f] = order;
    view::tab_order_set(f);
}

const std::vector<Ctl>& tab_order_of(Ctl form) {
    // A lasting empty list, so that a reference can be returned for a form without an order.
    static const std::vector<Ctl> none;
    auto it = g_tab_order.find(form);
    return it == g_tab_order.end() ? none : it->second;
}

void focus_set(Ctl c) { view::focus_set(at(c).alive ? c : NO_CTL); }
Ctl focused() {
    // The focused control may have been unloaded since it was noted, so its record is checked on
    // every call.
    const bool alive = g_focused >= 0 && g_focused < static_cast<int>(g_controls.size()) && g_controls[g_focused].alive;
    return alive ? g_focused : NO_CTL;
}
// The only place besides platform_reset where the noted focus changes; focus_set merely passes the
// wish to the view.
void model_focus(Ctl c) { g_focused = c; }

bool control_key_wanted(int key, int mods) {
    // Shift is tolerated with Space and Return, while the arrows below count only with no modifier
    // at all.
    if (key == VK_SPACE || key == VK_RETURN) return (mods & (MOD_CTRL | MOD_ALT)) == 0;
    return mods == 0 && key >= VK_LEFT && key <= VK_DOWN;
}

// Plays a key on a control as up to three events: a press, a click and then the key itself. Space
// and Return can cause all three, while an arrow causes only the last.
void control_key(Ctl c, int key, int mods) {
    if (c == NO_CTL || !at(c).alive || !pressable(c)) return;
    // Name, index and kind are copied because the handlers called below may unload the form or
    // create controls, after which a reference into g_controls would no longer hold.
    const std::string name = at(c).name;
    const int index = at(c).index;
    const CtlKind kind = at(c).kind;
    if ((key == VK_SPACE || key == VK_RETURN) && control_key_wanted(key, mods)) {
        // As the left mouse button does: pressed (where the control reports a
        // press), then clicked, if the press left it there to be clicked.
        if (kind == K_LABEL || kind == K_IMAGE || kind == K_PICBUTTON) {
            Event press{EV_MOUSEDOWN, name};
            press.index = index;
            press.button = MOUSE_LEFT;
            dispatch(press);
        }
        // Looked up again by name, since the press may have removed, hidden or disabled the
        // control, or reloaded its form under new ids.
        if (ctl_exists(name.c_str(), index) && pressable(ctl(name.c_str(), index))) {
            Event click{EV_CLICK, name};
            click.index = index;
            dispatch(click);
        }
    }
    // For the key event it is enough that the control still exists, even if the click has just
    // disabled it.
    if (!ctl_exists(name.c_str(), index)) return;
    Event down{EV_KEYDOWN, name};
    down.index = index;
    down.key = key;
    down.mods = mods;
    dispatch(down);
}
void window_set_beside(const char* form) {
    Ctl f = form_ctl(form);
    // Such a window does not stop the main window from closing, and deliver_close unloads it along
    // with the main window.
    at(f).beside = true;
    view::window_beside(f);
}

void chart_set(Ctl chart, const std::vector<ChartLine>& lines) {
    if (at(chart).kind != K_CHART) fail("no chart: " + at(chart).name);
    at(chart).chart = lines;
    view::chart_changed(chart);
}

const std::vector<ChartLine>& chart_lines(Ctl chart) { return at(chart).chart; }

int open_window_count() {
    int n = 0;
    for (const Control& r : g_controls)
        if (r.alive && r.kind == K_FORM && r.props[P_VISIBLE]) ++n;
    return n;
}

// Closes a window as its user would: the close handler may refuse, otherwise the window is hidden
// and, unless it is the main one, unloaded. Returns true when the window is closed or was hidden
// already, and false when the closing was refused.
bool deliver_close(Ctl form) {
    const Control& r = at(form);
    if (!r.props[P_VISIBLE]) return true;
    // Copied because the close handler may unload the form or add controls; from the dispatch on,
    // only the name is used.
    std::string name = r.name;
    // Every dialog belongs to the main window: closing it under an open
    // dialog would end the program with the dialog's work undone.
    if (name == "frm0") {
        for (const Control& x : g_controls)
            if (x.alive && x.kind == K_FORM && x.props[P_VISIBLE] && x.name != "frm0" && !x.beside) return false;
    }
    bool cancel = false;
    Event e{EV_CLOSE, name};
    // The handler refuses the closing by setting the flag behind this pointer. It points to a
    // local variable, so it is valid only during the dispatch.
    e.cancel = &cancel;
    dispatch(e);
    if (cancel) return false;
    // The windows beside the main window go with it.
    if (name == "frm0") {
        // The names are gathered first, because unloading changes the very records this loop
        // reads.
        std::vector<std::string> beside;
        for (const Control& x : g_controls)
            if (x.alive && x.kind == K_FORM && x.beside) beside.push_back(x.name);
        for (const std::string& b : beside) form_unload(b.c_str());
    }
    // Dialogs are loaded afresh each time; the main window stays loaded, hidden.
    if (form_loaded(name.c_str())) {
        set(form_ctl(name.c_str()), P_VISIBLE, 0);
        if (name != "frm0") form_unload(name.c_str());
    }
    return true;
}

// ---------------------------------------------------------------- menu
void menu_build(const std::vector<std::string>& items) {
    // Menu items are addressed by their position in g_menu, so rebuilding starts the numbering
    // afresh and indexes from the earlier menu no longer apply.
    g_menu.clear();
    for (const std::string& s : items) {
        MenuItem m;
        m.text = s;
        m.separator = (s == "-");
        g_menu.push_back(m);
    }
    view::menu_built();
}

// Appends an item under the given title and returns its index. Existing items keep theirs: after
// five items the new one is number 5.
int menu_add(int title, const std::string& text) {
    MenuItem m;
    m.text = text;
    m.parent = title;
    g_menu.push_back(m);
    view::menu_built();
    return static_cast<int>(g_menu.size()) - 1;
}

static MenuItem& menu_at(int index) {
    if (index < 0 || index >= static_cast<int>(g_menu.size())) fail("bad menu index " + std::to_string(index));
    return g_menu[index];
}

void menu_set_separator(int index) { menu_at(index).separator = true; view::menu_changed(index); }
void menu_set_enabled(int index, bool on) { menu_at(index).enabled = on; view::menu_changed(index); }
void menu_set_checked(int index, bool on) { menu_at(index).checked = on; view::menu_changed(index); }
void menu_set_access(int index, int offset) {
    MenuItem& m = menu_at(index);
    // The offset counts bytes in the text, and -1 means no access letter. In "Open\tF2" offsets 0
    // to 3 are accepted, 4 is refused as the tab and 7 lies past the end.
    if (offset < -1 || offset >= static_cast<int>(m.text.size()) || (offset >= 0 && m.text[offset] == '\t'))
        fail("bad access letter for menu item " + std::to_string(index));
    m.access = offset;
    view::menu_changed(index);
}
int menu_access(int index) { return menu_at(index).access; }
std::string menu_item_text(int index) { return menu_at(index).text; }
bool menu_enabled(int index) { return menu_at(index).enabled; }
bool menu_checked(int index) { return menu_at(index).checked; }
bool menu_is_separator(int index) { return menu_at(index).separator; }
const std::vector<MenuItem>& menu_items_model() { return g_menu; }

// ---------------------------------------------------------------- status bar
static Panel& panel_at(int panel) {
    // Panels are numbered from 1, unlike menu items: panel 1 is g_panels[0], and 0 is refused.
    if (panel < 1 || panel > static_cast<int>(g_panels.size())) fail("bad panel " + std::to_string(panel));
    return g_panels[panel - 1];
}

void panel_add(const std::string& text) {
    Panel p;
    p.text = text;
    g_panels.push_back(p);
    view::panels_changed();
}
void panel_set_text(int panel, const std::string& text) {
    Panel& p = panel_at(panel);
    // Spares the view a refresh when a text is set again unchanged.
    if (p.text == text) return;
    p.text = text;
    view::panels_changed();
}
std::string panel_text(int panel) { return panel_at(panel).text; }
void panel_set_width(int panel, int width) { panel_at(panel).width = width; view::panels_changed(); }
void panel_set_fill(int panel, bool fill) { panel_at(panel).fill = fill; view::panels_changed(); }
void panel_set_clock(int panel, const std::string& format) {
    Panel& p = panel_at(panel);
    p.clock = true;
    p.format = format;
    view::panels_changed();
}
void panel_fit_text(int panel, const std::string& text) {
    // Texts accumulate: each call adds one more to the panel's list and none is replaced.
    panel_at(panel).fit.push_back(text);
    view::panels_changed();
}
void panel_set_tooltip(int panel, const std::string& text) {
    Panel& p = panel_at(panel);
    if (p.tooltip == text) return;
    p.tooltip = text;
    view::panels_changed();
}
std::string panel_tooltip(int panel) { return panel_at(panel).tooltip; }
int panel_count() { return static_cast<int>(g_panels.size()); }
const std::vector<Panel>& panels_model() { return g_panels; }
void status_set_font_size(int points) { view::status_font(points); }
int status_height() { return view::status_height(); }

// ---------------------------------------------------------------- timer
void timer_enable(const char* name, bool on) {
    Ctl t = ctl(name);
    // Repeating the present state does not reach the view, so enabling a running timer again sends
    // no second notice.
    if (at(t).props[P_ENABLED] == (on ? 1 : 0)) return;
    at(t).props[P_ENABLED] = on ? 1 : 0;
    view::timer_changed(t);
}
bool timer_enabled(const char* name) { return at(ctl(name)).props[P_ENABLED] != 0; }

// ---------------------------------------------------------------- events
void set_change_observer(ChangeObserver f) { g_observer = f; }

// A later registration for the same name and kind replaces the earlier one.
void on(const char* name, EvKind kind, Handler h) { g_handlers[{name, static_cast<int>(kind)}] = h; }

static InputObserver g_input_observer = nullptr;
void set_input_observer(InputObserver f) { g_input_observer = f; }

void dispatch(const Event& e) {
    const bool input = e.kind == EV_CLICK || e.kind == EV_DBLCLICK || e.kind == EV_MOUSEDOWN ||
                       e.kind == EV_KEYDOWN || e.kind == EV_MENU;
    // The input observer hears user input before the handler acts on it, and also when no handler
    // is registered. Other kinds, such as closing a window, do not reach it.
    if (input && g_input_observer) g_input_observer(e);
    auto it = g_handlers.find({e.name, static_cast<int>(e.kind)});
    // An event without a handler is dropped silently. Handlers may register others while they run,
    // since inserting into a std::map leaves existing entries where they are.
    if (it != g_handlers.end()) it->second(e);
}

void changes_flush() {
    // What the observer changes in turn is told too, in the same round.
    for (std::size_t n = 0; n < g_pending.size(); ++n) {
        // Read by index and copied, because the observer may append to g_pending during this loop
        // and so move its contents.
        const Ctl c = g_pending[n];
        // Cleared before the observer runs, so that if it changes this same control during a hold,
        // the control is queued once more and not lost.
        g_is_pending[static_cast<std::size_t>(c)] = false;
        // A control unloaded since its change was noted is skipped.
        if (g_observer && g_controls[static_cast<std::size_t>(c)].alive) g_observer(c);
    }
    g_pending.clear();
}
void changes_hold() { ++g_holding; }
void changes_release() {
    // Holds nest: after two calls of changes_hold, only the second release tells the changes. A
    // release without a hold does nothing.
    if (g_holding > 0 && --g_holding == 0) changes_flush();
}

// Whenever the window can be looked at, it is up to date.
void wait_event() {
    changes_flush();
    view::wait_event();
}
void process_pending_no_input() {
    changes_flush();
    view::process_pending_no_input();
}
void pause_ms(int ms) {
    changes_flush();
    view::pause_ms(ms);
}
void drop_pending_clicks() { view::drop_pending_clicks(); }

// ---------------------------------------------------------------- dialogs and system
int msgbox(const std::string& text, int buttons, int icon, const std::string& title) {
    changes_flush();
    return view::msgbox(text, buttons, icon, title);
}
std::string file_dialog(const FileDialogSpec& spec) {
    changes_flush();
    // The backend gets a starting folder along with the request: an empty one for a portable copy,
    // otherwise the user's home folder.
    return view::file_dialog(spec, dialog_start_folder(view::program_folder()));
}
void wait_cursor(bool on) { view::wait_cursor(on); }
int metric(Metric m) { return view::metric(m); }
int sys_color(int index) { return view::sys_color(index); }
std::string program_folder() { return view::program_folder(); }
bool open_local_file(const std::string& path) { return view::open_local_file(path); }

// Puts exactly one slash between the parts when the folder ends in one or none: "/usr" and "/usr/"
// with "x" both give "/usr/x". An empty folder returns the file name alone, so no slash turns it
// into a path from the root.
std::string path_join(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    if (folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

bool file_exists(const std::string& path) { return view::file_exists(path); }
bool file_read(const std::string& path, std::vector<std::uint8_t>& out, std::size_t limit) {
    return view::file_read(path, out, limit);
}
bool file_write(const std::string& path, const std::vector<std::uint8_t>& data) { return view::file_write(path, data); }
void file_remove_stale_temporaries(const std::string& path) { files::remove_stale_temporaries(path); }
int file_lock(const std::string& path) { return files::lock(path); }
void file_unlock(const std::string& path, int lock) { files::unlock(path, lock); }

// ---------------------------------------------------------------- random
void random_seed(std::uint64_t seed) { g_rng.seed(seed); }
int random_below(int n) {
    if (n <= 0) fail("random_below needs n > 0");
    // Both bounds are included, so n = 6 gives 0 to 5. The C++ standard does not fix how the
    // distribution uses the generator, so one seed may give another series with a different
    // standard library.
    return std::uniform_int_distribution<int>(0, n - 1)(g_rng);
}

// Scripted faces are used up first, in order, and do not advance the generator. Only dice look at
// the script; random_below never does.
int random_die() {
    if (!g_scripted_dice.empty()) {
        int f = g_scripted_dice.front();
        g_scripted_dice.erase(g_scripted_dice.begin());
        return f;
    }
    return 1 + random_below(6);
}

void script_dice(const std::vector<int>& faces) {
    // All faces are checked before any is added, so a bad list leaves the script unchanged. Good
    // ones queue behind those still waiting.
    for (int f : faces)
        if (f < 1 || f > 6) fail("scripted face out of range");
    g_scripted_dice.insert(g_scripted_dice.end(), faces.begin(), faces.end());
}

// ---------------------------------------------------------------- lifetime
void platform_init(int& argc, char** argv) { view::init(argc, argv); }

void platform_reset() {
    // Background work is abandoned and the view reset before the controls are cleared, so both
    // steps still find the model in place. Afterwards ids start from 0 again, so no Ctl kept from
    // before may be used.
    background_abandon();
    view::reset();
    g_controls.clear();
    g_by_name.clear();
    g_handlers.clear();
    g_menu.clear();
    g_panels.clear();
    g_scripted_dice.clear();
    g_observer = nullptr;
    g_input_observer = nullptr;
    g_tab_order.clear();
    g_focused = NO_CTL;
    g_holding = 0;
    g_pending.clear();
    g_is_pending.clear();
}

}  // namespace pf
