// SPDX-License-Identifier: GPL-3.0-or-later
// The coach ("Tipp"): what the strong player would do with the player's dice
// now, shown without doing it: the dice it would keep (and their hold marks)
// get a coloured back, or the cell it would enter does, and status panel 2
// names the choice and the points still to expect with it.  Any input of the
// player takes the marks away again.
#include <cstdio>
#include <string>

#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

namespace {

// What the marks replaced, to put back.
struct Marks {
    bool shown = false;
    int cell = -1, cell_back = 0;
    bool die[5] = {};
    int die_back[5] = {}, mark_back[5] = {};
    std::string panel;
    bool waiting = false;  // for the tables, the panel saying so
};
Marks g_marks;

// "23,4": one decimal, the German way.
std::string worth(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

void remember_panel() {
    if (!g_marks.shown) g_marks.panel = pf::panel_text(PANEL_MAIN);
    g_marks.shown = true;
}

}  // namespace

void coach_reset() { g_marks = Marks{}; }

// The marks are forgotten before the looks go back, so whatever follows the
// looks (the dice's accessible descriptions) sees them gone.
void coach_clear() {
    if (!g_marks.shown) return;
    const Marks old = g_marks;
    g_marks = Marks{};
    if (old.cell >= 0) pf::set("OU", old.cell, pf::P_BACKCOLOR, old.cell_back);
    for (int i = 0; i < 5; ++i)
        if (old.die[i]) {
            pf::set("Wim", i, pf::P_BACKCOLOR, old.die_back[i]);
            pf::set("Wok", i, pf::P_BACKCOLOR, old.mark_back[i]);
        }
    pf::panel_set_text(PANEL_MAIN, old.panel);
}

void coach_tip() {
    coach_clear();
    if (cpu_turn_active != 0) return;
    // Before the first roll of a turn there is nothing to advise but rolling.
    if (has_rolled == 0 && roll_locked == 0 && pf::get("Wurf1", pf::P_ENABLED)) {
        remember_panel();
        pf::panel_set_text(PANEL_MAIN, TEXT_TIP_ROLL_FIRST);
        return;
    }
    if (game_active == 0 || has_rolled == 0 || roll_count < 1 || roll_count > 3) return;
    if (!strong_tables_ready(play_rules.column_mode)) {
        remember_panel();
        g_marks.waiting = true;
        pf::panel_set_text(PANEL_MAIN, TABLE_TEXT_WAIT);
        return;
    }
    SideView side{sheet, col_totals, down_row, up_row, current_column, play_rules.column_mode, roll_count, {}};
    std::copy(dice, dice + 5, side.dice);
    const StrongChoice choice = strong_choice(side);
    // The choice's worth as the points the whole sheet can still be expected
    // to reach with it, said in words.
    const std::string expected = "; erwartet ≈ " + worth(strong_sheet_value(side) + choice.value) + " Punkte";
    remember_panel();
    if (choice.cell >= 0) {
        g_marks.cell = choice.cell;
        g_marks.cell_back = pf::get("OU", choice.cell, pf::P_BACKCOLOR);
        pf::set("OU", choice.cell, pf::P_BACKCOLOR, COLOUR_TIP);
        pf::panel_set_text(PANEL_MAIN, "Tipp: " + std::string(CATEGORY_NAMES[row_of(choice.cell)]) + " in " +
                                           column_header(play_rules.column_mode, column_of(choice.cell)) + expected);
        return;
    }
    int need[7];
    std::copy(choice.kept, choice.kept + 7, need);
    int kept = 0;
    for (int i = 0; i < 5; ++i) {
        const int f = dice[i];
        if (f < 1 || f > 6 || need[f] == 0) continue;
        --need[f];
        ++kept;
        g_marks.die[i] = true;
        g_marks.die_back[i] = pf::get("Wim", i, pf::P_BACKCOLOR);
        g_marks.mark_back[i] = pf::get("Wok", i, pf::P_BACKCOLOR);
        // The die and its hold mark beside it: the die alone shows only a rim.
        pf::set("Wim", i, pf::P_BACKCOLOR, COLOUR_TIP);
        pf::set("Wok", i, pf::P_BACKCOLOR, COLOUR_TIP);
    }
    pf::panel_set_text(PANEL_MAIN,
                       std::string(kept ? "Tipp: Markierte halten" : "Tipp: alle neu würfeln") + expected);
}

// Any input since the question cleared the marks, and with them the wait.
void coach_tables_arrived() {
    if (g_marks.waiting) coach_tip();
    if (coach_tables_observer) coach_tables_observer();
}

void (*coach_tables_observer)() = nullptr;

bool coach_marked_die(int i) { return i >= 0 && i < 5 && g_marks.die[i]; }
int coach_marked_cell() { return g_marks.cell; }
