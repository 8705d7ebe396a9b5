// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dice column wired to their handlers (the sheet's cells
// and the roll buttons are the turn sequence's, app/sequence.cpp): each
// control's event reaches the rule it stands for with the element index (and
// the mouse button).  Called once at start-up by register_handlers.
#include "game/game.h"
#include "platform/platform.h"

void game_register_handlers() {
    pf::on("Wim", pf::EV_MOUSEDOWN, [](const pf::Event& e) { Wim_MouseDown(e.index, e.button); });
    pf::on("Wok", pf::EV_MOUSEDOWN, [](const pf::Event& e) { Wok_MouseDown(e.index, e.button); });
    pf::on("Wok", pf::EV_DBLCLICK, [](const pf::Event& e) { Wok_DblClick(e.index); });
    pf::on("Wokb", pf::EV_CLICK, [](const pf::Event& e) { Wokb_Click(e.index); });
    pf::on("arup", pf::EV_CLICK, [](const pf::Event& e) { arup_Click(e.index); });
    pf::on("ardo", pf::EV_CLICK, [](const pf::Event& e) { ardo_Click(e.index); });
    // Each pair of like buttons does the same thing.
    for (const char* b : {"umdr1", "umdr2"}) pf::on(b, pf::EV_CLICK, [](const pf::Event&) { invert_holds(); });
    for (const char* b : {"ubn1", "ubn2"}) pf::on(b, pf::EV_CLICK, [](const pf::Event&) { ubn_Click(); });
    pf::on("sort1", pf::EV_CLICK, [](const pf::Event&) { sort_dice(0); });
    pf::on("sort2", pf::EV_CLICK, [](const pf::Event&) { sort_dice(1); });
}
