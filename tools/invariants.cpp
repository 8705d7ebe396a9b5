// The self-play tool's referee: after every computer turn it checks the entry
// against the column rules as they stood before the turn, and the whole
// computer side against the sheet's invariants (sums, bonus, deviation,
// computed rows, pointers, section and zero counts).  It recomputes from the
// cells; it never trusts the counters it checks.
#include <cstring>

#include "ai/ai.h"
#include "store/store.h"
#include "tools/selfplay.h"

namespace {

constexpr int DOWN_ORDER[14] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int UP_ORDER[14] = {15, 14, 13, 12, 11, 10, 9, 8, 5, 4, 3, 2, 1, 0};

int points_of(std::int16_t v) { return v == ZERO_ENTRY ? 0 : v; }
bool filled(int r, int c) { return cpu_sheet[cell_index(r, c)] != EMPTY_CELL; }
std::string at(const char* what, int c) { return std::string(what) + " of column " + std::to_string(c); }

bool section_full(int c, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (!filled(r, c)) return false;
    return true;
}

// In seven-column play a pointer column is filled in its order with no gap.
// The pointer names the next row of that order (or the end mark) after as
// many steps as the column has entries; in single-column play it still
// steps with every entry in its column.
std::string check_pointer(int c, const int (&order)[14], int pointer, int end_mark, const char* name) {
    int n = 0;
    for (int r = 0; r < SHEET_ROWS; ++r)
        if (is_category_row(r) && filled(r, c)) ++n;
    if (cfg_column_mode != 0)
        for (int i = 0; i < 14; ++i)
            if (filled(order[i], c) != (i < n)) return std::string(name) + " column filled out of order";
    const int expected = n == 14 ? end_mark : order[n];
    if (pointer != expected)
        return std::string(name) + " pointer " + std::to_string(pointer) + ", expected " + std::to_string(expected);
    return "";
}

std::string check_column(int c) {
    const std::int32_t* t = cpu_col_totals[c];
    int upper = 0, lower = 0, dev = 0, upper_entries = 0;
    for (int r = 0; r <= 5; ++r)
        if (filled(r, c)) {
            const int v = points_of(cpu_sheet[cell_index(r, c)]);
            upper += v;
            dev += v - par(r);
            ++upper_entries;
        }
    for (int r = 8; r <= 15; ++r)
        if (filled(r, c)) lower += points_of(cpu_sheet[cell_index(r, c)]);
    const bool reached = upper >= cfg_bonus_threshold;
    if (t[UPPER_SUM] != upper) return at("UPPER_SUM", c);
    if (t[LOWER_SUM] != lower) return at("LOWER_SUM", c);
    if (t[UPPER_DEVIATION] != dev) return at("UPPER_DEVIATION", c);
    if (t[BONUS_GRANTED] != (reached ? 1 : 0)) return at("BONUS_GRANTED", c);
    if (t[COLUMN_TOTAL] != upper + lower + BONUS_POINTS * t[BONUS_GRANTED]) return at("COLUMN_TOTAL", c);
    if (cpu_sheet[cell_index(ROW_UPPER_SUM, c)] != upper) return at("upper sum row", c);
    if (cpu_sheet[cell_index(ROW_LOWER_SUM, c)] != lower) return at("lower sum row", c);
    if (cpu_sheet[cell_index(ROW_TOTAL, c)] != t[COLUMN_TOTAL]) return at("total row", c);
    int bonus = 0;
    if (reached) bonus = BONUS_POINTS;
    else if (cfg_column_mode != 0 && upper_entries == 6) bonus = 0;
    else if (upper_entries > 0) bonus = bonus_deviation(dev);
    if (cpu_sheet[cell_index(ROW_BONUS, c)] != bonus) return at("bonus row", c);
    return "";
}

// The column rules of the computer's side for an entry at this roll.
std::string check_allowed(const TurnBefore& b, int cell, int roll) {
    const int r = row_of(cell), c = column_of(cell);
    if (!is_category_row(r)) return "entry into a computed row";
    if (cfg_column_mode == 0)
        return c == b.current_column ? "" : "entry outside the current column";
    if (c == 0 && roll != 1) return "first-roll column after roll " + std::to_string(roll);
    if (c == 3 && cfg_column_mode == 2 && roll > 2) return "second-roll column after roll 3";
    if (c == 1 && r != b.down_row) return "down column row " + std::to_string(r);
    if (c == 2 && r != b.up_row) return "up column row " + std::to_string(r);
    return "";
}

std::string check_counters() {
    int sections = 0, sections_2 = 0, zeros = 0, total = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        total += cpu_col_totals[c][COLUMN_TOTAL];
        for (int r = 0; r < SHEET_ROWS; ++r)
            if (is_category_row(r) && cpu_sheet[cell_index(r, c)] == ZERO_ENTRY) ++zeros;
        if (c == 0) continue;
        const int done = (section_full(c, 0, 5) ? 1 : 0) + (section_full(c, 8, 15) ? 1 : 0);
        sections += done;
        if (c != 3) sections_2 += done;
    }
    if (cpu_total != total) return "cpu_total";
    if (cpu_zero_entries != zeros) return "cpu_zero_entries";
    if (cfg_column_mode == 1 && cpu_sections_done != sections) return "cpu_sections_done";
    if (cfg_column_mode == 2 && cpu_sections_done_2 != sections_2) return "cpu_sections_done_2";
    if (cpu_extra_pentoro_count < 0 || cpu_extra_pentoro_count > 3) return "cpu_extra_pentoro_count";
    if (cpu_roll_count != 0 || cpu_turn_active != 0) return "turn state left over";
    for (int i = 0; i < 5; ++i)
        if (cpu_held[i] != 0 || cpu_dice[i] != 0) return "dice left over";
    if (std::string why = check_pointer(1, DOWN_ORDER, cpu_down_row, 16, "down"); !why.empty()) return why;
    return check_pointer(2, UP_ORDER, cpu_up_row, -1, "up");
}

}  // namespace

void take_before(TurnBefore& b) {
    std::memcpy(b.sheet, cpu_sheet, sizeof b.sheet);
    b.down_row = cpu_down_row;
    b.up_row = cpu_up_row;
    b.current_column = cpu_current_column;
}

int entered_cell(const TurnBefore& b, std::string& why) {
    int cell = -1;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        if (!is_category_row(row_of(k)) || b.sheet[k] == cpu_sheet[k]) continue;
        if (b.sheet[k] != EMPTY_CELL) { why = "filled cell " + std::to_string(k) + " changed"; return -2; }
        if (cell >= 0) { why = "two cells entered in one turn"; return -2; }
        cell = k;
    }
    return cell;
}

std::string check_turn(const TurnBefore& b, const LastRoll& last, int cell) {
    if (cell >= 0) {
        if (std::string why = check_allowed(b, cell, last.roll); !why.empty()) return why;
        const int expected = score_category(row_of(cell), last.dice, last.roll);
        if (points_of(cpu_sheet[cell]) != expected) return "cell " + std::to_string(cell) + " holds the wrong points";
    }
    for (int c = 0; c < SHEET_COLS; ++c)
        if (std::string why = check_column(c); !why.empty()) return why;
    return check_counters();
}

int filled_cells() {
    int n = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && cpu_sheet[k] != EMPTY_CELL) ++n;
    return n;
}
