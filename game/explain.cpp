// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows to explain a turn, beside the rules: the tooltip of
// each empty cell of the player's sheet (its points for the dice, or the
// column rule that closes it) with a frame on the cells a click would take,
// the computer's last cell, and the outcome of a game against the computer.
// The points come from score_category and the reasons from
// player_column_rule, exactly as the entry asks them.
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

int cpu_last_cell = -1;

namespace {

bool previewing() { return has_rolled == 1 && game_active == 1 && cpu_turn_active == 0; }

std::string column_title(int c) { return column_header(play_rules.column_mode, c); }

// A row the down or up pointer names; a damaged saved game may point anywhere.
std::string next_row(int row) { return is_category_row(row) ? CATEGORY_NAMES[row] : "nichts mehr"; }

// The points of row r for the dice at this roll, and what of them only the
// first roll earns (the scoring itself says how much: the same dice later).
std::string points_text(int r) {
    const int v = score_category(r, dice, roll_count);
    std::string text = std::string(CATEGORY_NAMES[r]) + ": " + std::to_string(v) + (v == 1 ? " Punkt" : " Punkte");
    if (v == 0) return text + " (gestrichen)";
    const int first_roll_extra = roll_count == 1 ? v - score_category(r, dice, 2) : 0;
    if (first_roll_extra > 0) text += " (davon " + std::to_string(first_roll_extra) + " für den ersten Wurf)";
    return text;
}

std::string rule_text(ColumnRule rule, int c) {
    const std::string column = "Spalte " + column_title(c) + ": ";
    switch (rule) {
    case RULE_OTHER_ROLL: return column + kind_rule(play_rules.column_mode, c).words;
    case RULE_DOWN_NEXT: return column + "als Nächstes " + next_row(down_row);
    case RULE_UP_NEXT: return column + "als Nächstes " + next_row(up_row);
    case RULE_OTHER_COLUMN: return "Einzelne Spalten: gespielt wird Spalte " + std::to_string(current_column + 1);
    case RULE_OPEN: break;
    }
    return "";
}

}  // namespace

std::string column_rule_words(int c) {
    if (play_rules.column_mode == 0) return "Einzelne Spalten, eine nach der anderen, Felder in beliebiger Reihenfolge";
    return kind_rule(play_rules.column_mode, c).words;
}

std::string cell_preview(int k) {
    if (!previewing() || k < 0 || k >= SHEET_CELLS || !is_clickable_cell(k) || sheet[k] != EMPTY_CELL) return "";
    const int r = row_of(k);
    if (entry_allowed(k)) return points_text(r);
    return rule_text(player_column_rule(k), column_of(k));
}

void refresh_previews() {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        pf::Ctl cell = pf::ctl("OU", k);
        pf::set_str(cell, pf::T_TOOLTIP, cell_preview(k));
        pf::set(cell, pf::P_OUTLINE, entry_allowed(k) ? COLOUR_ACCEPTS : pf::COLOR_DEFAULT);
    }
}

void mark_cpu_entry(int k) {
    clear_cpu_entry_mark();
    if (k < 0 || k >= SHEET_CELLS) return;
    cpu_last_cell = k;
    pf::set("CM", k, pf::P_OUTLINE, COLOUR_CPU_LAST);
    pf::set_str(pf::ctl("CM", k), pf::T_TOOLTIP, "Zuletzt vom Computer eingetragen");
}

void clear_cpu_entry_mark() {
    if (cpu_last_cell < 0) return;
    pf::set("CM", cpu_last_cell, pf::P_OUTLINE, pf::COLOR_DEFAULT);
    pf::set_str(pf::ctl("CM", cpu_last_cell), pf::T_TOOLTIP, "");
    cpu_last_cell = -1;
}

std::string game_outcome() {
    if (cfg_vs_computer == 0) return "";
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && sheet[k] == EMPTY_CELL) return "";
    const char* result = player_total > cpu_total ? "Gewonnen" : player_total < cpu_total ? "Verloren" : "Unentschieden";
    return std::string(result) + " " + std::to_string(player_total) + " : " + std::to_string(cpu_total);
}

// The outcome stays in the window's title, where no dialog's width cuts it and
// no pointer has to find it, until the next game starts or is loaded.
void show_outcome() {
    const std::string outcome = game_outcome();
    if (outcome.empty()) return;
    pf::panel_set_tooltip(PANEL_MAIN, outcome);
    pf::set_text("frm0", std::string(WINDOW_TITLE) + " - " + outcome);
}

void explain_reset() {
    clear_cpu_entry_mark();
    refresh_previews();
    pf::set_text("frm0", WINDOW_TITLE);
}
