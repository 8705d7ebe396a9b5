// Entering a score: OU_Click tests whether the clicked cell may take the dice,
// asks when so set, takes the undo snapshot, writes the cell, the sums, the
// bonus and the totals, and hands over to end_of_turn.  The cell looks
// (bonus reached or not, finished section) are set here for both sheets.
#include <algorithm>
#include <cstring>

#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr int COLOUR_MUTED_TEXT = 0x808080;  // a missing bonus, still to be reached

bool is_sum_row(int row) { return row == ROW_UPPER_SUM || row == ROW_BONUS || row == ROW_LOWER_SUM || row == ROW_TOTAL; }

// The sheet colour of a cell, and the same a shade darker for a finished section.
int base_colour(const char* array, int k) {
    if (is_sum_row(row_of(k))) return COLOUR_SUM_ROWS;
    return std::strcmp(array, "CM") == 0 ? COLOUR_CPU_CELL : COLOUR_PLAYER_CELL;
}
int darker(int colour) {
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    return pf::rgb(r * 85 / 100, g * 85 / 100, b * 85 / 100);
}

std::string number(int v) { return std::to_string(v); }

void show_cell(int k, int value) {
    sheet[k] = static_cast<std::int16_t>(value);
    pf::set_text("OU", k, number(value));
}

// A completed section is shown finished; columns 1-6 count towards the forced
// entry (in mode 2 the second-roll column 3 only in sections_done).
void section_completed(int c, int first_row, int last_row) {
    for (int r = first_row; r <= last_row; ++r) set_finished_look("OU", cell_index(r, c), true);
    if (c > 0) {
        ++sections_done;
        if (cfg_column_mode == 2 && c != 3) ++sections_done_2;
    }
}

// Whether the click on cell k may take the dice now; refusals are silent.
bool entry_allowed(int k) {
    const int r = row_of(k), c = column_of(k);
    const bool seven_columns = cfg_column_mode == 1 || cfg_column_mode == 2;
    if (cpu_turn_active == 1 || has_rolled == 0 || game_active == 0) return false;
    if (sheet[k] != EMPTY_CELL || !is_clickable_cell(k)) return false;
    if (seven_columns && c == 0 && roll_count > 1) return false;
    if (cfg_column_mode == 2 && c == 3 && roll_count > 2) return false;
    if (seven_columns && c == 1 && r != down_row) return false;
    if (seven_columns && c == 2 && r != up_row) return false;
    if (cfg_column_mode == 0 && c != current_column) return false;
    return true;
}

bool entry_confirmed(int r, int c) {
    if (cfg_confirm_entry != 1) return true;
    std::string text = category_names[r] + " in der " + number(c + 1) + ". Spalte ist gewählt.";
    return pf::msgbox(text, pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel") != pf::ID_CANCEL;
}

// Five of a kind outside its own row earns a marker; the fourth marker stands
// for every one after it.
void mark_extra_pentoro() {
    int i = std::clamp(extra_pentoro_count, 0, 3);
    pf::set("skn", i, pf::P_VISIBLE, 1);
    extra_pentoro_count = std::min(i + 1, 3);
}

void enter_upper(int k, int v) {
    const int r = row_of(k), c = column_of(k);
    std::int32_t* t = col_totals[c];
    sheet[k] = v == 0 ? ZERO_ENTRY : static_cast<std::int16_t>(v);
    if (cfg_upper_plusminus == 1) {
        add_to(t[UPPER_DEVIATION], upper_deviation(r, v));
        pf::set_text("OU", k, deviation_text(upper_deviation(r, v)));
    } else {
        pf::set_text("OU", k, v == 0 ? "-" : number(v));
    }
    show_cell(cell_index(ROW_UPPER_SUM, c), t[UPPER_SUM]);

    const int bonus = cell_index(ROW_BONUS, c);
    if (bonus_reached(t[UPPER_SUM])) {
        show_bonus_look("OU", bonus, true);
        show_cell(bonus, BONUS_POINTS);
        if (t[BONUS_GRANTED] == 0) {
            t[BONUS_GRANTED] = 1;
            add_to(t[COLUMN_TOTAL], BONUS_POINTS);
        }
    } else {
        show_bonus_look("OU", bonus, false);
        const int d = bonus_deviation(t[UPPER_DEVIATION]);
        sheet[bonus] = static_cast<std::int16_t>(d);
        pf::set_text("OU", bonus, bonus_text(d));
    }

    if ((cfg_column_mode == 1 || cfg_column_mode == 2) && rows_filled(sheet, c, 0, 5)) {
        // The section is over: a bonus missed for good shows nothing.
        if (!bonus_reached(t[UPPER_SUM])) {
            sheet[bonus] = 0;
            pf::set_text("OU", bonus, "");
        }
        section_completed(c, 0, 5);
    }
}

void enter_lower(int k, int v) {
    const int c = column_of(k);
    pf::set_text("OU", k, v == 0 ? "-" : number(v));
    sheet[k] = v == 0 ? ZERO_ENTRY : static_cast<std::int16_t>(v);
    show_cell(cell_index(ROW_LOWER_SUM, c), col_totals[c][LOWER_SUM]);
    if ((cfg_column_mode == 1 || cfg_column_mode == 2) && rows_filled(sheet, c, 8, 15)) section_completed(c, 8, 15);
}

// The down column runs 0-5, 8-15 and the up column 15-8, 5-0, both skipping
// the sum and bonus rows.
void move_pointers(int c) {
    if (c == 1 && ++down_row == 6) down_row = 8;
    if (c == 2 && --up_row == 7) up_row = 5;
}

}  // namespace

// ---------------------------------------------------------------- undo snapshot
namespace {
template <typename T>
void copy_block(T& to, const T& from) { std::memcpy(&to, &from, sizeof to); }
template <typename T>
void copy_one_way(bool take, T& live, T& saved) {
    if (take) copy_block(saved, live);
    else copy_block(live, saved);
}
}  // namespace

void undo_snapshot_copy(bool take) {
    copy_one_way(take, sections_done, undo_sections_done);
    copy_one_way(take, sections_done_2, undo_sections_done_2);
    copy_one_way(take, entry_count, undo_entry_count);
    copy_one_way(take, down_row, undo_down_row);
    copy_one_way(take, up_row, undo_up_row);
    copy_one_way(take, col_totals, undo_col_totals);
    copy_one_way(take, sheet, undo_sheet);
    copy_one_way(take, dice, undo_dice);
    copy_one_way(take, player_total, undo_player_total);
}

// ---------------------------------------------------------------- looks
void set_finished_look(const char* array, int k, bool on) {
    int colour = base_colour(array, k);
    pf::set(array, k, pf::P_BACKCOLOR, on ? darker(colour) : colour);
}

void show_bonus_look(const char* array, int k, bool reached) {
    pf::set(array, k, pf::P_BOLD, reached ? 1 : 0);
    pf::set(array, k, pf::P_ITALIC, reached ? 0 : 1);
    pf::set(array, k, pf::P_FORECOLOR, reached ? pf::COLOR_DEFAULT : COLOUR_MUTED_TEXT);
}

std::string deviation_text(int d) {
    if (d == 0) return "X";
    return d > 0 ? "+" + number(d) : number(d);
}

std::string bonus_text(int d) { return d == 0 ? "" : deviation_text(d); }

// ---------------------------------------------------------------- entering
void OU_Click(int k) {
    if (k < 0 || k >= SHEET_CELLS || !entry_allowed(k)) return;
    const int r = row_of(k), c = column_of(k);
    if (!entry_confirmed(r, c)) return;
    if (cfg_undo == 1) {
        undo_snapshot_copy(true);
        undo_taken = 1;
        undo_menu_update();
    }

    std::copy(dice, dice + 5, eval_dice);
    std::sort(eval_dice, eval_dice + 5);
    if (eval_dice[0] == eval_dice[4] && r != ROW_PENTORO) mark_extra_pentoro();
    const int v = score_category(r, eval_dice, roll_count);
    std::int32_t* t = col_totals[c];
    add_to(t[is_upper_row(r) ? UPPER_SUM : LOWER_SUM], v);
    add_to(t[COLUMN_TOTAL], v);

    if (is_upper_row(r)) enter_upper(k, v);
    else enter_lower(k, v);

    if (v == 0) {
        ++zero_entries;
        pf::panel_set_text(PANEL_ZEROS, number(zero_entries));
    }
    show_cell(cell_index(ROW_TOTAL, c), t[COLUMN_TOTAL]);
    move_pointers(c);
    player_total = 0;
    for (int col = 0; col < SHEET_COLS; ++col) add_to(player_total, col_totals[col][COLUMN_TOTAL]);
    pf::set_text("totalll", number(player_total));
    end_of_turn(c);
}

// ---------------------------------------------------------------- redrawing
// A redrawn sheet shows a zero entry as "-" and a reached bonus as "+35",
// unlike a fresh entry; a redraw knows only the stored values.
std::string cell_text(int k, int v) {
    if (v == EMPTY_CELL) return "";
    if (v == ZERO_ENTRY) return "-";
    if (k <= 41 && cfg_upper_plusminus != 0) return deviation_text(upper_deviation(row_of(k), v));
    if (k >= 49 && k <= 55 && v > 0) return "+" + number(v);
    return number(v);
}

void redraw_player_sheet() {
    int zeros = 0;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        pf::set_text("OU", k, cell_text(k, sheet[k]));
        if (sheet[k] == ZERO_ENTRY) ++zeros;
    }
    zero_entries = zeros;
    pf::panel_set_text(PANEL_ZEROS, number(zero_entries));
}
