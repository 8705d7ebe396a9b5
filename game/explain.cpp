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

// What a cell's preview says, as the few numbers its words are made of: the
// same numbers give the same words, so a cell whose numbers stayed keeps its
// tooltip without the words being made again (a roll changes the points of
// the open cells, the reasons of the closed ones mostly stay).
enum PreviewWhat { PREVIEW_NONE, PREVIEW_POINTS, PREVIEW_RULE };

// What each cell's tooltip and frame were last set to, so that
// refresh_previews sets only what changed: the preview's kind and the numbers
// its words are made of.
struct PreviewKey {
    int what = PREVIEW_NONE, a = 0, b = 0, c = 0;
    bool operator==(const PreviewKey&) const = default;
};
struct PreviewShown {
    bool known = false;  // false: set the cell whatever it shows
    bool open = false;   // framed as taking the dice
    PreviewKey key;      // what the tooltip shows now
    PreviewKey made;     // the last preview whose words were made (none yet: PREVIEW_NONE)
    std::string words;   // the words of `made`
};
PreviewShown previews_shown[SHEET_CELLS];

// Points: a = the points of row r for the dice at this roll, b = what of them
// only the first roll earns (the scoring itself says how much: the same dice
// later).  A rule: a = the rule, b = the column mode (the column's title and
// its kind's words), c = the row or column the rule names.
PreviewKey preview_key(int k, bool open) {
    if (!previewing() || k < 0 || k >= SHEET_CELLS || !is_clickable_cell(k) || sheet[k] != EMPTY_CELL) return {};
    const int r = row_of(k);
    if (open) {
        const int v = score_category(r, dice, roll_count);
        const int first_roll_extra = v != 0 && roll_count == 1 ? v - score_category(r, dice, 2) : 0;
        return {PREVIEW_POINTS, v, first_roll_extra > 0 ? first_roll_extra : 0, 0};
    }
    const ColumnRule rule = player_column_rule(k);
    const int named = rule == RULE_DOWN_NEXT ? down_row : rule == RULE_UP_NEXT ? up_row : rule == RULE_OTHER_COLUMN ? current_column : 0;
    return rule == RULE_OPEN ? PreviewKey{} : PreviewKey{PREVIEW_RULE, rule, play_rules.column_mode, named};
}

// The words are made in the string that keeps them, which keeps its room
// from one preview to the next.
void points_text(int r, const PreviewKey& key, std::string& out) {
    const int v = key.a;
    out = CATEGORY_NAMES[r];
    out += ": ";
    append_number(out, v);
    out += v == 1 ? " Punkt" : " Punkte";
    if (v == 0) out += " (gestrichen)";
    if (v == 0 || key.b <= 0) return;
    out += " (davon ";
    append_number(out, key.b);
    out += " für den ersten Wurf)";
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

void preview_text(int k, const PreviewKey& key, std::string& out) {
    if (key.what == PREVIEW_POINTS) points_text(row_of(k), key, out);
    else if (key.what == PREVIEW_RULE) out = rule_text(static_cast<ColumnRule>(key.a), column_of(k));
    else out.clear();
}

}  // namespace

void append_number(std::string& s, int n) {
    if (n >= 0 && n < 10) s += static_cast<char>('0' + n);
    else s += std::to_string(n);
}

std::string column_rule_words(int c) {
    if (play_rules.column_mode == 0) return "Einzelne Spalten, eine nach der anderen, Felder in beliebiger Reihenfolge";
    return kind_rule(play_rules.column_mode, c).words;
}

std::string cell_preview(int k) {
    std::string text;
    preview_text(k, preview_key(k, entry_allowed(k)), text);
    return text;
}

// Only the cells whose words or frame differ from what they show are set.
void refresh_previews() {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        const bool open = entry_allowed(k);
        const PreviewKey key = preview_key(k, open);
        PreviewShown& shown = previews_shown[k];
        if (shown.known && shown.key == key && shown.open == open) continue;
        // The words last made for the cell are kept, also while it shows none
        // (an entry clears every preview, and the next roll mostly brings the
        // closed cells' words back).
        if (key.what != PREVIEW_NONE && !(shown.made == key)) {
            preview_text(k, key, shown.words);
            shown.made = key;
        }
        pf::Ctl cell = pf::ctl("OU", k);
        pf::set_str(cell, pf::T_TOOLTIP, key.what == PREVIEW_NONE ? std::string() : shown.words);
        pf::set(cell, pf::P_OUTLINE, open ? COLOUR_ACCEPTS : pf::COLOR_DEFAULT);
        shown.known = true;
        shown.open = open;
        shown.key = key;
    }
}

void previews_forget() {
    for (PreviewShown& shown : previews_shown) shown = PreviewShown{};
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
