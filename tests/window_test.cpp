// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement from the system metrics, and the modal pattern of the
// dialogs as the about box shows it.
#include "app/app.h"
#include "tests/fixture.h"

using Window = Morvadel;

namespace {

void set_metrics(int caption, int frame, int menu, int status) {
    hl::set_metric(pf::M_SCREEN_W, 1280);
    hl::set_metric(pf::M_SCREEN_H, 1024);
    hl::set_metric(pf::M_CAPTION, caption);
    hl::set_metric(pf::M_FRAME_W, frame);
    hl::set_metric(pf::M_FRAME_H, frame);
    hl::set_metric(pf::M_MENU, menu);
    hl::set_status_height(status);
}

struct Geometry { int left, top, width, height; };

Geometry geometry() {
    Geometry g{};
    pf::window_get_geometry("frm0", g.left, g.top, g.width, g.height);
    return g;
}

}  // namespace

TEST_F(Window, SizeFollowsTheMetrics) {
    // Title 19, frames 4, menu 19: a 19-pixel status bar gives 1040 x 544.
    set_metrics(19, 4, 19, 19);
    start();
    Geometry g = geometry();
    EXPECT_EQ(g.width, 1040);
    EXPECT_EQ(g.height, 544);
    EXPECT_EQ(g.left, (1280 - 1040) / 2);
    EXPECT_EQ(g.top, (1024 - 544) / 2);

    // A 22-pixel status bar: 547 high, the top stays where 544 centred it.
    program_reset();
    set_metrics(19, 4, 19, 22);
    start();
    g = geometry();
    EXPECT_EQ(g.height, 547);
    EXPECT_EQ(g.top, (1024 - 544) / 2);
}

TEST_F(Window, MetricChangesResizeWithoutMoving) {
    set_metrics(19, 4, 19, 19);
    start();
    Geometry before = geometry();
    hl::set_metric(pf::M_CAPTION, 30);
    hl::set_metric(pf::M_FRAME_W, 6);
    pf::dispatch(pf::Event{pf::EV_WININICHANGE, "frm0"});
    Geometry after = geometry();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.width, 1032 + 12);
    EXPECT_EQ(after.height, 30 + 479 + 8 + 19 + 19);

    // A new display size is remembered but does not move the window.
    hl::set_metric(pf::M_SCREEN_W, 1024);
    hl::set_metric(pf::M_SCREEN_H, 768);
    pf::dispatch(pf::Event{pf::EV_DISPLAYCHANGE, "frm0"});
    EXPECT_EQ(screen_width, 1024);
    EXPECT_EQ(screen_height, 768);
    EXPECT_EQ(geometry().left, before.left);
}

TEST_F(Window, SmallScreenGivesANegativeLeftEdge) {
    set_metrics(19, 4, 19, 19);
    hl::set_metric(pf::M_SCREEN_W, 1024);
    hl::set_metric(pf::M_SCREEN_H, 768);
    start();
    EXPECT_LT(geometry().left, 0);
}

// The about box: the main window is disabled while it is open and enabled and
// focused again however it closed.
TEST_F(Window, AboutBoxIsModal) {
    start();
    for (bool by_close_box : {false, true}) {
        SCOPED_TRACE(by_close_box);
        bool seen_disabled = false;
        static bool* seen;
        seen = &seen_disabled;
        // A click and a shortcut on the main window while the box is open are dropped.
        pf::on("OU", pf::EV_CLICK, [](const pf::Event&) { *seen = true; });
        hl::queue_key('V', pf::MOD_CTRL);
        hl::queue_click("OU", 0);
        hl::queue_key('V', pf::MOD_CTRL);
        if (by_close_box) hl::queue_close_box("frm1");
        else hl::queue_click("about_ok");
        hl::run();
        EXPECT_FALSE(seen_disabled);
        EXPECT_FALSE(pf::form_loaded("frm1"));
        EXPECT_EQ(pf::get("frm0", pf::P_ENABLED), 1);
        EXPECT_TRUE(hl::focused("frm0"));
        EXPECT_EQ(dialog_closed, 0);
    }
}

// Every dialog belongs to the main window: its close box, used while one is
// open, closes nothing; once the dialog is closed it works again.
TEST_F(Window, MainWindowStaysOpenUnderEachDialog) {
    struct DialogCase { int key; const char* form; const char* close_button; };
    const DialogCase cases[] = {{'V', "frm1", "about_ok"}, {'E', "frm2", "pref_cc"}, {'B', "frm4", "hs_ok"}};
    start();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.form);
        hl::queue_key(c.key, pf::MOD_CTRL);
        hl::queue_close_box("frm0");
        hl::queue_click(c.close_button);
        hl::run();
        EXPECT_FALSE(pf::form_loaded(c.form));
        EXPECT_EQ(pf::get("frm0", pf::P_VISIBLE), 1);
        EXPECT_EQ(pf::get("frm0", pf::P_ENABLED), 1);
    }
    hl::close_box("frm0");
    EXPECT_EQ(pf::get("frm0", pf::P_VISIBLE), 0);
}

TEST_F(Window, AboutBoxTexts) {
    start();
    pf::form_load("frm1");
    bool has_version = false;
    for (const char* l : {"lbl1", "lbl2", "lbl3", "lbl4", "lbl5", "lbl6", "lbl23"})
        if (pf::get_text(l).find("1.0.0.1") != std::string::npos) has_version = true;
    EXPECT_TRUE(has_version);
    // The licence the program is given under, by name and version.
    EXPECT_EQ(pf::get_text("lbl23"), "Lizenz: GNU GPL, Version 3 oder neuer");
    EXPECT_EQ(pf::get_text("about_ok"), "OK");
}

TEST_F(Window, ClockKeepsTickingInADialog) {
    start();
    pf::timer_enable("tmr1", true);
    static int ticks;
    ticks = 0;
    pf::on("tmr1", pf::EV_TIMER, [](const pf::Event&) { ++ticks; });
    pf::on("about_ok", pf::EV_CLICK, [](const pf::Event&) {
        hl::advance(3000);
        about_ok_Click();
    });
    hl::queue_click("about_ok");
    about_show();
    EXPECT_EQ(ticks, 3);
}
