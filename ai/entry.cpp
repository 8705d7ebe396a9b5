// The computer's entry into its own sheet: the points of the chosen cell, the
// cell text, the sums, the bonus with its looks, the upper deviation, the
// completed sections, the down and up pointers, the extra five-of-a-kind
// markers and the zero-entry count.  Called by cpu_turn once per turn.
#include <algorithm>
#include <string>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

std::string number(int v) { return std::to_string(v); }

void show_cm(int k, int value) {
    cpu_sheet[k] = static_cast<std::int16_t>(value);
    pf::set_text("CM", k, number(value));
}

// A completed section is shown finished and counted: in mode 1 over columns
// 1-6, in mode 2 over columns 1, 2, 4, 5 and 6 (column 3 is the second-roll
// column, which like column 0 never ends the computer's free play).
void section_completed(int c, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r) set_finished_look("CM", cell_index(r, c), true);
    if (c == 0) return;
    if (cfg_column_mode == 1) ++cpu_sections_done;
    if (cfg_column_mode == 2 && c != 3) ++cpu_sections_done_2;
}

bool seven_columns() { return cfg_column_mode == 1 || cfg_column_mode == 2; }

void enter_upper(int k, int points) {
    const int r = row_of(k), c = column_of(k);
    std::int32_t* t = cpu_col_totals[c];
    cpu_sheet[k] = points == 0 ? ZERO_ENTRY : static_cast<std::int16_t>(points);
    // The computer's deviation is kept whatever the display setting: its
    // decisions steer by it.
    add_to(t[UPPER_DEVIATION], upper_deviation(r, points));
    if (cfg_upper_plusminus == 1) pf::set_text("CM", k, deviation_text(upper_deviation(r, points)));
    else pf::set_text("CM", k, points == 0 ? "-" : number(points));
    show_cm(cell_index(ROW_UPPER_SUM, c), t[UPPER_SUM]);

    const int bonus = cell_index(ROW_BONUS, c);
    if (bonus_reached(t[UPPER_SUM])) {
        show_bonus_look("CM", bonus, true);
        show_cm(bonus, BONUS_POINTS);
        if (t[BONUS_GRANTED] == 0) {
            t[BONUS_GRANTED] = 1;
            add_to(t[COLUMN_TOTAL], BONUS_POINTS);
        }
    } else {
        show_bonus_look("CM", bonus, false);
        const int dev = bonus_deviation(t[UPPER_DEVIATION]);
        cpu_sheet[bonus] = static_cast<std::int16_t>(dev);
        pf::set_text("CM", bonus, bonus_text(dev));
    }

    if (seven_columns() && rows_filled(cpu_sheet, c, 0, 5)) {
        // The bonus is missed for good: the cell shows nothing.
        if (!bonus_reached(t[UPPER_SUM])) {
            cpu_sheet[bonus] = 0;
            pf::set_text("CM", bonus, "");
        }
        section_completed(c, 0, 5);
    }
}

void enter_lower(int k, int points) {
    const int c = column_of(k);
    pf::set_text("CM", k, points == 0 ? "-" : number(points));
    cpu_sheet[k] = points == 0 ? ZERO_ENTRY : static_cast<std::int16_t>(points);
    show_cm(cell_index(ROW_LOWER_SUM, c), cpu_col_totals[c][LOWER_SUM]);
    if (seven_columns() && rows_filled(cpu_sheet, c, 8, 15)) section_completed(c, 8, 15);
}

// The down column runs 0-5, 8-15 and the up column 15-8, 5-0, both jumping
// over the sum and bonus rows; the labels dbga and dbgb show where they are.
void move_pointers(int c) {
    if (c == 1) {
        if (++cpu_down_row == ROW_UPPER_SUM) cpu_down_row = 8;
        pf::set_text("dbga", number(cpu_down_row));
    }
    if (c == 2) {
        if (--cpu_up_row == ROW_BONUS) cpu_up_row = 5;
        pf::set_text("dbgb", number(cpu_up_row));
    }
}

// Five of a kind outside "Pentoro" shows a marker; the fourth stands for
// every later one.
void mark_extra_pentoro() {
    const int i = std::clamp(cpu_extra_pentoro_count, 0, 3);  // a loaded game may hold anything
    pf::set("ckn", i, pf::P_VISIBLE, 1);
    cpu_extra_pentoro_count = std::min(i + 1, 3);
}

}  // namespace

int cpu_points(int k) { return score_category(row_of(k), eval_dice, cpu_roll_count); }

void cpu_enter(int k) {
    const int r = row_of(k), c = column_of(k);
    if (eval_dice[0] == eval_dice[4] && r != ROW_PENTORO) mark_extra_pentoro();
    const int points = cpu_points(k);
    std::int32_t* t = cpu_col_totals[c];
    add_to(t[is_upper_row(r) ? UPPER_SUM : LOWER_SUM], points);
    add_to(t[COLUMN_TOTAL], points);

    if (is_upper_row(r)) enter_upper(k, points);
    else enter_lower(k, points);

    show_cm(cell_index(ROW_TOTAL, c), t[COLUMN_TOTAL]);
    move_pointers(c);
    if (points == 0) {
        ++cpu_zero_entries;
        pf::panel_set_text(PANEL_CPU_ZEROS, number(cpu_zero_entries));
    }
}
