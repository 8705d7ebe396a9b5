// SPDX-License-Identifier: GPL-3.0-or-later
// Playing by keyboard: the order Tab follows through the main window (roll
// buttons, the dice with their hold controls, the dice buttons, then the
// player's sheet as one stop), the arrow keys moving between the sheet's
// category cells, and the focus that stays with a die when its hold control
// gives way to the other one.  Space and Return act as clicks in the
// platform; the rules refuse them where they refuse a click.
#include <vector>

#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

int g_sheet_stop = 0;  // the player's cell Tab enters the sheet at; moved by the arrow keys

// The only cell of the sheet in the tab order's reach: the others are
// reached by the arrow keys from it.
void make_sheet_stop(int k) {
    pf::set("OU", g_sheet_stop, pf::P_TABSTOP, 0);
    g_sheet_stop = k;
    pf::set("OU", g_sheet_stop, pf::P_TABSTOP, 1);
}

// The category cell beside k in the arrow's direction, k itself at the
// sheet's edge; up and down pass over the sum and bonus rows.
int cell_beside(int k, int key) {
    int r = row_of(k), c = column_of(k);
    if (key == pf::VK_LEFT) return c > 0 ? cell_index(r, c - 1) : k;
    if (key == pf::VK_RIGHT) return c < SHEET_COLS - 1 ? cell_index(r, c + 1) : k;
    const int step = key == pf::VK_UP ? -1 : 1;
    for (int row = r + step; row >= 0 && row < SHEET_ROWS; row += step)
        if (is_category_row(row)) return cell_index(row, c);
    return k;
}

void OU_KeyDown(int k, int key) {
    if (key < pf::VK_LEFT || key > pf::VK_DOWN) return;
    const int next = cell_beside(k, key);
    make_sheet_stop(next);
    pf::focus_set(pf::ctl("OU", next));
}

// A hold control that hid itself under the focus hands it to the control
// that now stands for the same die.
void dice_control_KeyDown(const char* name, int i) {
    if (pf::get(name, i, pf::P_VISIBLE)) return;
    for (const char* other : {"Wokb", "Wok", "arup", "ardo"})
        if (pf::get(other, i, pf::P_VISIBLE)) {
            pf::focus_set(pf::ctl(other, i));
            return;
        }
}

}  // namespace

void keyboard_setup() {
    std::vector<pf::Ctl> order = {pf::ctl("Wurf1"), pf::ctl("Wurf2")};
    for (int i = 0; i < 5; ++i)
        for (const char* name : {"arup", "ardo", "Wok", "Wokb"}) order.push_back(pf::ctl(name, i));
    for (const char* name : {"umdr1", "umdr2", "sort1", "sort2", "ubn1", "ubn2"}) order.push_back(pf::ctl(name));
    for (int k = 0; k < SHEET_CELLS; ++k) order.push_back(pf::ctl("OU", k));
    g_sheet_stop = 0;
    make_sheet_stop(0);
    pf::tab_order("frm0", order);

    pf::on("OU", pf::EV_KEYDOWN, [](const pf::Event& e) { OU_KeyDown(e.index, e.key); });
    for (const char* name : {"Wok", "Wokb", "arup", "ardo"})
        pf::on(name, pf::EV_KEYDOWN, [](const pf::Event& e) { dice_control_KeyDown(e.name.c_str(), e.index); });
    pf::focus_set(pf::ctl("Wurf1"));
}
