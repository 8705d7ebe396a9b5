// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement: the client area stays WINDOW_WIDTH x WINDOW_HEIGHT between menu bar and
// status bar, whatever the title bar, frame and menu metrics are.  The window
// is centred once at start-up; later only its size follows the metrics.
#include "app/app.h"
#include "platform/platform.h"

namespace {

void read_frame_metrics() {
    caption_height = pf::metric(pf::M_CAPTION);
    frame_width = pf::metric(pf::M_FRAME_W);
    frame_height = pf::metric(pf::M_FRAME_H);
    menu_height = pf::metric(pf::M_MENU);
}

int window_height(int status_bar) { return caption_height + WINDOW_HEIGHT + 2 * frame_height + menu_height + status_bar; }

}  // namespace

void window_place() {
    screen_width = pf::metric(pf::M_SCREEN_W);
    screen_height = pf::metric(pf::M_SCREEN_H);
    read_frame_metrics();
    // The status bar does not exist yet: a second menu height stands in for it.
    int w = WINDOW_WIDTH + 2 * frame_width;
    int h = window_height(menu_height);
    pf::window_set_geometry("frm0", (screen_width - w) / 2, (screen_height - h) / 2, w, h);
}

void window_fit() {
    read_frame_metrics();
    pf::window_set_height("frm0", window_height(pf::status_height()));
    pf::window_set_width("frm0", WINDOW_WIDTH + 2 * frame_width);
}

void frm0_WinIniChange() { window_fit(); }

void frm0_DisplayChange() {
    screen_width = pf::metric(pf::M_SCREEN_W);
    screen_height = pf::metric(pf::M_SCREEN_H);
    window_fit();
}
