// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs of the real program belong to its main window: the about box, the
// preferences and the top-ten list, message boxes and file dialogs are owned
// by it (so a window manager keeps them above it), usable while it is
// disabled, take the keyboard back when the main window is activated, and a
// close of the main window under them is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

// What a window looked like while it was open.
struct Seen {
    bool open = false;
    QWidget* owner = nullptr;
    bool enabled = false;
    bool modal = false;
    bool main_visible_after_close = false;
    bool keyboard_back = false;
};

class DialogsQt : public MainWindowTest {
protected:
    void SetUp() override { start_window(); }
    void TearDown() override { program_reset(); }

    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    // From inside the program's own waiting loop: waits for the window `find`
    // names, runs `look` on it, then `close` (also when it never showed, so a
    // failing check cannot leave the program waiting).
    static void while_open(Find find, Act look, Act close) {
        QTimer::singleShot(0, qApp, [find, look, close] {
            QWidget* w = nullptr;
            pump_until([&] { return (w = find()) != nullptr && w->isVisible(); });
            if (w) look(w);
            close(w);
        });
    }

    // The top modal window other than `under`: a message box or file dialog.
    static Find modal_above(QWidget* under = nullptr) {
        return [under]() -> QWidget* {
            QWidget* w = QApplication::activeModalWidget();
            return w != under ? w : nullptr;
        };
    }

    static Find form_window(const char* form) {
        return [form]() -> QWidget* { return pf::form_loaded(form) ? pf::qtv::window_of(pf::ctl(form)) : nullptr; };
    }

    // The owner and state of the window `open` shows, and what the main
    // window's close request and activation do while it is open.
    Seen look_at(const std::function<void()>& open, Find find, Act close) {
        Seen seen;
        QMainWindow* m = win;
        while_open(find, [&seen, m](QWidget* w) {
            seen.open = true;
            seen.owner = w->parentWidget();
            seen.enabled = w->isEnabled();
            seen.modal = w->isModal();
            // The main window's close request (its close button) under the dialog.
            m->close();
            settle();
            seen.main_visible_after_close = m->isVisible();
            // A click on the main window activates it (the window system asked
            // directly: Qt itself counts the owner of an active dialog as active).
            m->windowHandle()->requestActivate();
            seen.keyboard_back = pump_until([w] { return QApplication::activeWindow() == w; }, 1000);
        }, close);
        open();
        return seen;
    }
};

void post_close(const char* form) { pf::window_post_close(form); }

// The program's own dialogs, opened as the menu opens them.
struct FormCase { const char* form; void (*open)(); };
const FormCase FORM_CASES[] = {
    {"frm1", [] { about_show(); }},
    {"frm2", [] { form_conf(); }},
    {"frm4", [] { hs_show(0); }},
};

TEST_F(DialogsQt, ProgramDialogsBelongToTheMainWindow) {
    for (const FormCase& c : FORM_CASES) {
        SCOPED_TRACE(c.form);
        const char* form = c.form;
        Seen seen = look_at(c.open, form_window(form), [form](QWidget*) { post_close(form); });
        ASSERT_TRUE(seen.open);
        EXPECT_EQ(seen.owner, win);
        EXPECT_TRUE(seen.enabled);  // the main window is disabled, its dialog is not
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(seen.main_visible_after_close);
        EXPECT_TRUE(seen.keyboard_back);
        EXPECT_FALSE(pf::form_loaded(form));
        EXPECT_TRUE(win->isVisible());
        EXPECT_TRUE(win->isEnabled());
    }
}

// Message boxes and file dialogs, the real ones (no test hook): owned by the
// main window, or by the dialog open at the time; usable even when the main
// window is disabled without any dialog.
TEST_F(DialogsQt, MessageBoxesAndFileDialogsBelongToTheOpenWindow) {
    auto reject = [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    };
    auto find_box = modal_above();
    Seen box = look_at([] { pf::msgbox("Frage?", pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel"); }, find_box, reject);
    ASSERT_TRUE(box.open);
    EXPECT_EQ(box.owner, win);
    EXPECT_TRUE(box.main_visible_after_close);

    Seen files = look_at([] {
        pf::FileDialogSpec spec{pf::FD_OPEN, "Spiel laden", "Mvd-Dateien", "*.mvd", "", "mvd"};
        pf::file_dialog(spec);
    }, find_box, reject);
    ASSERT_TRUE(files.open);
    EXPECT_EQ(files.owner, win);
    EXPECT_TRUE(files.main_visible_after_close);

    pf::set("frm0", pf::P_ENABLED, 0);
    Seen disabled_main = look_at([] { pf::msgbox("Hinweis", pf::MB_OK, pf::MB_ICON_WARNING, "Morvadel"); }, find_box, reject);
    pf::set("frm0", pf::P_ENABLED, 1);
    ASSERT_TRUE(disabled_main.open);
    EXPECT_TRUE(disabled_main.enabled);

    // A message box asked while the about box is open belongs to the about box.
    QWidget* box_owner = nullptr;
    QWidget* about = nullptr;
    while_open(form_window("frm1"), [&](QWidget* w) {
        about = w;
        while_open(modal_above(w), [&](QWidget* inner) { box_owner = inner->parentWidget(); }, reject);
        pf::msgbox("Frage?", pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel");
    }, [](QWidget*) { post_close("frm1"); });
    about_show();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(box_owner, about);
}

}  // namespace
