// SPDX-License-Identifier: GPL-3.0-or-later
// One side of the window, the player's or the computer's: the two instances
// and the procedures both run through: entering points into a cell with its
// sums, bonus, sections and looks, redrawing a whole sheet, the column end of
// single-column play, and the cell looks.
#include <algorithm>

#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"

const Side PLAYER_SIDE = {sheet, col_totals, held, &entry_count, &down_row, &up_row, &sections_done,
                          &sections_done_2, &current_column, &player_total, &zero_entries, &extra_pentoro_count,
                          "OU", "skn", "totalll", nullptr, nullptr, PANEL_ZEROS, COLOUR_PLAYER_CELL,
                          false, true};
const Side CPU_SIDE = {cpu_sheet, cpu_col_totals, cpu_held, &cpu_entry_count, &cpu_down_row, &cpu_up_row,
                       &cpu_sections_done, &cpu_sections_done_2, &cpu_current_column, &cpu_total,
                       &cpu_zero_entries, &cpu_extra_pentoro_count, "CM", "ckn", "totaccc", "dbga", "dbgb",
                       PANEL_CPU_ZEROS, COLOUR_CPU_CELL, true, false};

namespace {

constexpr int COLOUR_MUTED_TEXT = 0x505050;  // a missing bonus, still to be reached; reads on a finished column too

bool is_sum_row(int row) { return row == ROW_UPPER_SUM || row == ROW_BONUS || row == ROW_LOWER_SUM || row == ROW_TOTAL; }

int darker(int colour) {
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    return pf::rgb(r * 85 / 100, g * 85 / 100, b * 85 / 100);
}

std::string number(int v) { return std::to_string(v); }

bool seven_columns() { return play_rules.column_mode == 1 || play_rules.column_mode == 2; }

void show_cell(const Side& s, int k, int value) {
    s.sheet[k] = static_cast<std::int16_t>(value);
    pf::set_text(s.cells, k, number(value));
}

std::int16_t stored(int points) { return points == 0 ? ZERO_ENTRY : static_cast<std::int16_t>(points); }

// Five of a kind outside its own row earns a marker; the fourth marker stands
// for every one after it (a loaded game may hold any count).
void mark_extra_pentoro(const Side& s) {
    const int i = std::clamp(*s.extra_pentoro_count, 0, 3);
    pf::set(s.markers, i, pf::P_VISIBLE, 1);
    *s.extra_pentoro_count = std::min(i + 1, 3);
}

// A completed section is shown finished; the columns that take a second roll
// count towards the forced entry, in mode 2 those whose kind does not count
// for it (the second-roll column) only in the first counter, and the
// computer's first counter runs in mode 1 only.
void section_completed(const Side& s, int c, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r) set_finished_look(s, cell_index(r, c), true);
    const KindRule& kind = kind_rule(play_rules.column_mode, c);
    if (kind.last_roll < 2) return;
    if (play_rules.column_mode == 1 || s.sections_done_in_mode_2) ++*s.sections_done;
    if (play_rules.column_mode == 2 && kind.counts_for_forced) ++*s.sections_done_2;
}

void enter_upper(const Side& s, int k, int points) {
    const int r = row_of(k), c = column_of(k);
    std::int32_t* t = s.totals[c];
    s.sheet[k] = stored(points);
    if (s.keeps_deviation || play_rules.upper_plusminus == 1) add_to(t[UPPER_DEVIATION], upper_deviation(r, points));
    if (play_rules.upper_plusminus == 1) pf::set_text(s.cells, k, deviation_text(upper_deviation(r, points)));
    else pf::set_text(s.cells, k, points == 0 ? "-" : number(points));
    show_cell(s, cell_index(ROW_UPPER_SUM, c), t[UPPER_SUM]);

    const int bonus = cell_index(ROW_BONUS, c);
    if (bonus_reached(t[UPPER_SUM])) {
        show_bonus_look(s, bonus, true);
        show_cell(s, bonus, BONUS_POINTS);
        if (t[BONUS_GRANTED] == 0) {
            t[BONUS_GRANTED] = 1;
            add_to(t[COLUMN_TOTAL], BONUS_POINTS);
        }
    } else {
        show_bonus_look(s, bonus, false);
        const int d = bonus_deviation(t[UPPER_DEVIATION]);
        s.sheet[bonus] = static_cast<std::int16_t>(d);
        pf::set_text(s.cells, bonus, bonus_text(d));
    }

    if (seven_columns() && rows_filled(s.sheet, c, ROW_ONES, ROW_SIXES)) {
        // The section is over: a bonus missed for good shows nothing.
        if (!bonus_reached(t[UPPER_SUM])) {
            s.sheet[bonus] = 0;
            pf::set_text(s.cells, bonus, "");
        }
        section_completed(s, c, ROW_ONES, ROW_SIXES);
    }
}

void enter_lower(const Side& s, int k, int points) {
    const int c = column_of(k);
    pf::set_text(s.cells, k, points == 0 ? "-" : number(points));
    s.sheet[k] = stored(points);
    show_cell(s, cell_index(ROW_LOWER_SUM, c), s.totals[c][LOWER_SUM]);
    if (seven_columns() && rows_filled(s.sheet, c, ROW_TWO_PAIRS, ROW_CHANCE))
        section_completed(s, c, ROW_TWO_PAIRS, ROW_CHANCE);
}

// The pointers move along their fill orders; the computer's side shows where
// they are.
void move_pointers(const Side& s, int c) {
    if (c == DOWN_COLUMN) {
        *s.down_row = order_next(FILL_DOWN, *s.down_row);
        if (s.down_label) pf::set_text(s.down_label, number(*s.down_row));
    }
    if (c == UP_COLUMN) {
        *s.up_row = order_next(FILL_UP, *s.up_row);
        if (s.up_label) pf::set_text(s.up_label, number(*s.up_row));
    }
}

}  // namespace

// ---------------------------------------------------------------- entering
int side_enter(const Side& s, int k, int rolls) {
    const int r = row_of(k), c = column_of(k);
    if (eval_dice[0] == eval_dice[4] && r != ROW_PENTORO) mark_extra_pentoro(s);
    const int points = score_category(r, eval_dice, rolls);
    std::int32_t* t = s.totals[c];
    add_to(t[is_upper_row(r) ? UPPER_SUM : LOWER_SUM], points);
    add_to(t[COLUMN_TOTAL], points);

    if (is_upper_row(r)) enter_upper(s, k, points);
    else enter_lower(s, k, points);

    if (points == 0) {
        ++*s.zero_entries;
        pf::panel_set_text(s.zeros_panel, number(*s.zero_entries));
    }
    show_cell(s, cell_index(ROW_TOTAL, c), t[COLUMN_TOTAL]);
    move_pointers(s, c);
    side_show_total(s);
    return points;
}

void side_show_total(const Side& s) {
    *s.total = 0;
    for (int c = 0; c < SHEET_COLS; ++c) add_to(*s.total, s.totals[c][COLUMN_TOTAL]);
    pf::set_text(s.total_label, number(*s.total));
}

// ---------------------------------------------------------------- new game
void side_reset(const Side& s) {
    std::fill(s.sheet, s.sheet + SHEET_CELLS, EMPTY_CELL);
    std::fill(&s.totals[0][0], &s.totals[0][0] + SHEET_COLS * TOTAL_FIELDS, 0);
    std::fill(s.held, s.held + 5, 0);
    for (std::int32_t* v : {s.entry_count, s.down_row, s.sections_done, s.sections_done_2, s.current_column,
                            s.total, s.zero_entries, s.extra_pentoro_count})
        *v = 0;
    *s.up_row = ROW_CHANCE;
}

void side_clear_view(const Side& s) {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        pf::set_text(s.cells, k, "");
        set_finished_look(s, k, false);
        // An unplayed column's bonus cell wears the look of a reached bonus, as at start-up.
        if (is_bonus_cell(k)) show_bonus_look(s, k, true);
    }
    for (int i = 0; i < 4; ++i) pf::set(s.markers, i, pf::P_VISIBLE, 0);
    pf::set_text(s.total_label, "");
    if (s.down_label) pf::set_text(s.down_label, number(*s.down_row));
    if (s.up_label) pf::set_text(s.up_label, number(*s.up_row));
}

// ---------------------------------------------------------------- column end
int side_end_column(const Side& s, int finished) {
    for (int r = 0; r < SHEET_ROWS; ++r)
        if (is_category_row(r)) set_finished_look(s, cell_index(r, finished), true);
    *s.current_column = (*s.current_column + 1) % SHEET_COLS;
    return *s.current_column;
}

// ---------------------------------------------------------------- redrawing
// A redrawn sheet shows a zero entry as "-" and a reached bonus as "+35",
// unlike a fresh entry; a redraw knows only the stored values.
std::string cell_text(int k, int v) {
    if (v == EMPTY_CELL) return "";
    if (v == ZERO_ENTRY) return "-";
    if (k <= LAST_UPPER_CELL && play_rules.upper_plusminus != 0) return deviation_text(upper_deviation(row_of(k), v));
    if (is_bonus_cell(k) && v > 0) return "+" + number(v);
    return number(v);
}

void side_redraw(const Side& s) {
    int zeros = 0;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        pf::set_text(s.cells, k, cell_text(k, s.sheet[k]));
        if (s.sheet[k] == ZERO_ENTRY) ++zeros;
    }
    *s.zero_entries = zeros;
    pf::panel_set_text(s.zeros_panel, number(zeros));
}

// ---------------------------------------------------------------- looks
// A loaded sheet's bonus cells get the look their column's entries gave them:
// a reached bonus (a positive value), the missing one's once the column has
// an upper entry, else the unplayed look.  The undo leaves looks alone.
void side_show_bonus_looks(const Side& s) {
    for (int c = 0; c < SHEET_COLS; ++c) {
        const int bonus = cell_index(ROW_BONUS, c);
        bool played = false;
        for (int r = ROW_ONES; r <= ROW_SIXES; ++r) played = played || s.sheet[cell_index(r, c)] != EMPTY_CELL;
        show_bonus_look(s, bonus, s.sheet[bonus] > 0 || !played);
    }
}

void set_finished_look(const Side& s, int k, bool on) {
    const int colour = is_sum_row(row_of(k)) ? COLOUR_SUM_ROWS : s.cell_colour;
    pf::set(s.cells, k, pf::P_BACKCOLOR, on ? darker(colour) : colour);
}

void show_bonus_look(const Side& s, int k, bool reached) {
    pf::set(s.cells, k, pf::P_BOLD, reached ? 1 : 0);
    pf::set(s.cells, k, pf::P_ITALIC, reached ? 0 : 1);
    pf::set(s.cells, k, pf::P_FORECOLOR, reached ? pf::COLOR_DEFAULT : COLOUR_MUTED_TEXT);
}

std::string deviation_text(int d) {
    if (d == 0) return "X";
    return d > 0 ? "+" + number(d) : number(d);
}

std::string bonus_text(int d) { return d == 0 ? "" : deviation_text(d); }
