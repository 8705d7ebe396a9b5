// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten dialog frm4: ten rows of place, total and name, and the buttons
// to close it, to save the list (only after a new entry at a game's end) and
// to clear it.  The shell opens it (app/modal.cpp) from the menu or Ctrl+B,
// and at a game's end.
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr int ROW_TOP = 32, ROW_HEIGHT = 16;

void hs_ok_Click() { pf::window_post_close("frm4"); }

void hs_save_Click() {
    hs_file_save();
    hs_dirty = 0;
    pf::window_post_close("frm4");
}

void hs_losh_Click() {
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_names[i].clear();
        pf::set_text("hs_nm", i, "");
        hs_points[i] = 0;
        pf::set_text("hs_pt", i, "0");
    }
}

}  // namespace

// Builds the rows afresh (the form is loaded anew each time) and wires the buttons.
void hs_dialog_fill(int new_entry) {
    for (int i = 0; i < HS_PLACES; ++i) {
        const int top = ROW_TOP + ROW_HEIGHT * i;
        pf::Ctl nr = pf::ctl_create("frm4", "hs_nr", i, pf::K_LABEL, 16, top, 16, ROW_HEIGHT,
                                    std::to_string(i + 1), "fr4");
        pf::set(nr, pf::P_ALIGN, pf::ALIGN_RIGHT);
        pf::set(nr, pf::P_BOLD, 0);
        pf::Ctl pt = pf::ctl_create("frm4", "hs_pt", i, pf::K_LABEL, 40, top, 48, ROW_HEIGHT,
                                    std::to_string(hs_points[i]), "fr4");
        pf::set(pt, pf::P_ALIGN, pf::ALIGN_CENTER);
        pf::Ctl nm = pf::ctl_create("frm4", "hs_nm", i, pf::K_LABEL, 88, top, 176, ROW_HEIGHT,
                                    cp1252_to_utf8(hs_names[i]), "fr4");
        pf::set(nm, pf::P_BOLD, 0);
    }
    pf::set("hs_save", pf::P_ENABLED, new_entry != 0 ? 1 : 0);
    pf::on("hs_ok", pf::EV_CLICK, [](const pf::Event&) { hs_ok_Click(); });
    pf::on("hs_save", pf::EV_CLICK, [](const pf::Event&) { hs_save_Click(); });
    pf::on("hs_losh", pf::EV_CLICK, [](const pf::Event&) { hs_losh_Click(); });
}
