// SPDX-License-Identifier: GPL-3.0-or-later
// The modal pattern shared by all dialogs: the main window is disabled while
// the dialog's events are pumped until its close handler sets dialog_closed;
// the preferences and the top-ten list opened through it with their contents
// (store/); and the about box, which is nothing but that pattern with an OK
// button.
#include <cstring>

#include "app/app.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

// The button Return presses in each dialog: its OK or closing button.
struct MainButton { const char* form; const char* button; };
constexpr MainButton MAIN_BUTTONS[] = {
    {"frm1", "about_ok"}, {"frm2", "pref_ok"}, {"frm4", "hs_ok"}, {"frm6", "rev_ok"}};

}  // namespace

void show_modal(const char* form, const std::function<void()>& fill) {
    pf::set("frm0", pf::P_ENABLED, 0);
    pf::form_load(form);
    if (fill) fill();
    for (const MainButton& m : MAIN_BUTTONS)
        if (std::strcmp(m.form, form) == 0) pf::window_set_main_button(form, m.button);
    pf::window_center_over(form, "frm0");
    pf::set(form, pf::P_VISIBLE, 1);
    while (dialog_closed == 0) pf::wait_event();
    dialog_closed = 0;
    pf::set("frm0", pf::P_ENABLED, 1);
    pf::window_focus("frm0");
}

void dialog_Close() { dialog_closed = -1; }

void form_conf() { show_modal("frm2", prefs_dialog_fill); }

void hs_show(int new_entry) {
    show_modal("frm4", [new_entry] { hs_dialog_fill(new_entry); });
}

void about_show() { show_modal("frm1", nullptr); }

void about_ok_Click() { pf::window_post_close("frm1"); }
