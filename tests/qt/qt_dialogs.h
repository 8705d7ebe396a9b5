// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own dialogs for the Qt backend tests: how the menu opens
// each, and a look at a dialog's window while the program waits in it.
#pragma once
#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"
#include "store/store.h"

// The about box, the preferences and the top ten, opened as the menu opens them.
struct DialogCase { const char* form; void (*open)(); };
inline const DialogCase PROGRAM_DIALOGS[] = {
    {"frm1", [] { about_show(); }},
    {"frm2", [] { form_conf(); }},
    {"frm4", [] { hs_show(1); }},
};

// Opens the dialog and, from inside the program's own waiting loop, runs
// `look` on its window once it shows, then closes it (also when it never
// showed, so a failing check cannot leave the program waiting).
inline void look_while_open(const DialogCase& d, const std::function<void(QWidget*)>& look) {
    const char* form = d.form;
    QTimer::singleShot(0, qApp, [form, look] {
        pump_until([form] { return pf::form_loaded(form) && pf::qtv::window_of(pf::ctl(form))->isVisible(); });
        if (pf::form_loaded(form)) look(pf::qtv::window_of(pf::ctl(form)));
        pf::window_post_close(form);
    });
    d.open();
}
