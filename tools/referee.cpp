// SPDX-License-Identifier: GPL-3.0-or-later
// The referee of either side: per column the sums, deviation, bonus, column
// total and the computed rows with their texts, the texts of the entered
// cells, and over the sheet the total, zero entries, completed sections, the
// down and up pointers, the marker count and the hold flags.
#include "tools/referee.h"

#include "platform/platform.h"
#include "store/store.h"

namespace {


// Works as a chain of comparisons in which the first mismatch comes back as text and an empty
// string means agreement. check_side sends each column through check_column, where read_column
// rebuilds the sums from the cells, and goes on to check_counters only when every column agrees.
// That order matters, because check_counters adds up the stored column totals, which have been
// confirmed by then. Nothing is written to the side.
int points_of(std::int16_t v) { return v == ZERO_ENTRY ? 0 : v; }
std::string at(const char* what, int c) { return std::string(what) + " of column " + std::to_string(c); }
// The caller picks the text for zero: "X" for an entered cell, nothing for the bonus row. Only the
// plus has to be added, since a negative number brings its own sign.
std::string signed_text(int d, const char* zero) {
    if (d == 0) return zero;
    return d > 0 ? "+" + std::to_string(d) : std::to_string(d);
}

// The two counts include zero entries, so a section holding nothing but zeros still counts as
// begun although its sum is 0.
struct Column {
    int upper = 0, lower = 0, deviation = 0, upper_n = 0, lower_n = 0;
};

// Sums of the entered cells, and whether each shows what an entry writes.
std::string read_column(const Side& s, int c, Column& col) {
    for (int r = 0; r < SHEET_ROWS; ++r) {
        if (!is_category_row(r)) continue;
        const int k = cell_index(r, c);
        const std::int16_t v = s.sheet[k];
        const std::string text = pf::get_text(s.cells, k);
        if (v == EMPTY_CELL) {
            if (!text.empty()) return "empty cell " + std::to_string(k) + " shows " + text;
            continue;
        }
        const int p = points_of(v);
        // With upper_plusminus at 1, an upper cell shows its distance from par instead of its
        // points: at a par of 9, 12 points show "+3", 9 show "X" and a zero entry shows "-9", not
        // "-".
        std::string want = p ? std::to_string(p) : "-";
        if (is_upper_row(r)) {
            col.upper += p;
            col.deviation += p - par(r);
            ++col.upper_n;
            if (play_rules.upper_plusminus == 1) want = signed_text(p - par(r), "X");
        } else {
            col.lower += p;
            ++col.lower_n;
        }
        if (text != want) return "cell " + std::to_string(k) + " shows " + text + ", expected " + want;
    }
    return "";
}

std::string check_column(const Side& s, int c) {
    Column col;
    if (std::string why = read_column(s, c, col); !why.empty()) return why;
    const std::int32_t* t = s.totals[c];
    const bool reached = col.upper >= play_rules.bonus_threshold;
    // A side that does not keep the deviation outside plus-minus play must have 0 stored, whatever
    // its cells add up to.
    const int deviation = s.keeps_deviation || play_rules.upper_plusminus == 1 ? col.deviation : 0;
    if (t[UPPER_SUM] != col.upper) return at("UPPER_SUM", c);
    if (t[LOWER_SUM] != col.lower) return at("LOWER_SUM", c);
    if (t[UPPER_DEVIATION] != deviation) return at("UPPER_DEVIATION", c);
    if (t[BONUS_GRANTED] != (reached ? 1 : 0)) return at("BONUS_GRANTED", c);
    if (t[COLUMN_TOTAL] != col.upper + col.lower + BONUS_POINTS * t[BONUS_GRANTED]) return at("COLUMN_TOTAL", c);
    const auto shows = [&](int row, const std::string& text) { return pf::get_text(s.cells, cell_index(row, c)) == text; };
    // The sum and bonus rows are compared only once the upper section has an entry; before that
    // their content is left open.
    if (col.upper_n > 0) {
        // Until the threshold is reached the row holds the value derived from the deviation. When
        // column_mode is not 0, a sixth upper entry without the threshold turns it into 0, shown
        // as empty text.
        int bonus = bonus_deviation(deviation);
        if (reached) bonus = BONUS_POINTS;
        else if (play_rules.column_mode != 0 && col.upper_n == 6) bonus = 0;
        if (s.sheet[cell_index(ROW_UPPER_SUM, c)] != col.upper || !shows(ROW_UPPER_SUM, std::to_string(col.upper)))
            return at("upper sum row", c);
        if (s.sheet[cell_index(ROW_BONUS, c)] != bonus || !shows(ROW_BONUS, reached ? "35" : signed_text(bonus, "")))
            return at("bonus row", c);
    }
    if (col.lower_n > 0 && s.sheet[cell_index(ROW_LOWER_SUM, c)] != col.lower) return at("lower sum row", c);
    if (col.upper_n + col.lower_n > 0 &&
        (s.sheet[cell_index(ROW_TOTAL, c)] != t[COLUMN_TOTAL] || !shows(ROW_TOTAL, std::to_string(t[COLUMN_TOTAL]))))
        return at("total row", c);
    return "";
}

bool filled(const Side& s, int r, int c) { return s.sheet[cell_index(r, c)] != EMPTY_CELL; }

// In seven-column play a pointer column is filled in its order with no gap.
// The pointer names the next row of that order (or the end mark) after as
// many steps as the column has entries; in single-column play it still
// steps with every entry in its column.
std::string check_pointer(const Side& s, int c, FillOrder order, int pointer, const char* name) {
    int n = 0;
    for (int r = 0; r < SHEET_ROWS; ++r)
        if (is_category_row(r) && filled(s, r, c)) ++n;
    // With n at 3, steps 0 to 2 of the order must be filled and all later ones empty.
    if (play_rules.column_mode != 0)
        for (int i = 0; i < COLUMN_CELLS; ++i)
            if (filled(s, order_row(order, i), c) != (i < n)) return std::string(name) + " column filled out of order";
    // A full column has no step n left to look up, so the end mark must be chosen first.
    const int expected = n == COLUMN_CELLS ? order_end(order) : order_row(order, n);
    if (pointer != expected)
        return std::string(name) + " pointer " + std::to_string(pointer) + ", expected " + std::to_string(expected);
    return "";
}

bool section_full(const Side& s, int c, int first, int last) {
    for (int r = first; r <= last; ++r)
        if (!filled(s, r, c)) return false;
    return true;
}

std::string check_counters(const Side& s) {
    int sections = 0, sections_2 = 0, zeros = 0, total = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        total += s.totals[c][COLUMN_TOTAL];
        // Zeros are counted before the skip below, so they include every column in every mode.
        for (int r = 0; r < SHEET_ROWS; ++r)
            if (is_category_row(r) && s.sheet[cell_index(r, c)] == ZERO_ENTRY) ++zeros;
        const KindRule& kind = kind_rule(play_rules.column_mode, c);
        if (kind.last_roll < 2 || play_rules.column_mode == 0) continue;
        const int done = (section_full(s, c, 0, 5) ? 1 : 0) + (section_full(s, c, 8, 15) ? 1 : 0);
        sections += done;
        if (kind.counts_for_forced) sections_2 += done;
    }
    // When this is false, sections_done must be 0 even if sections are full.
    const bool first_counts = play_rules.column_mode == 1 || (play_rules.column_mode == 2 && s.sections_done_in_mode_2);
    if (*s.total != total || pf::get_text(s.total_label) != std::to_string(total)) return "side total";
    if (*s.zero_entries != zeros) return "zero entries";
    if (zeros > 0 && pf::panel_text(s.zeros_panel) != std::to_string(zeros)) return "zero entries shown";
    if (*s.sections_done != (first_counts ? sections : 0)) return "sections done";
    if (*s.sections_done_2 != (play_rules.column_mode == 2 ? sections_2 : 0)) return "sections done in mode 2";
    // This count is not recomputed, only held to the range 0 to 3.
    if (*s.extra_pentoro_count < 0 || *s.extra_pentoro_count > 3) return "extra five-of-a-kind count";
    for (int i = 0; i < 5; ++i)
        if (s.held[i] != 0) return "hold flags left over";
    if (std::string why = check_pointer(s, DOWN_COLUMN, FILL_DOWN, *s.down_row, "down"); !why.empty()) return why;
    return check_pointer(s, UP_COLUMN, FILL_UP, *s.up_row, "up");
}

}  // namespace

std::string check_side(const Side& s) {
    for (int c = 0; c < SHEET_COLS; ++c)
        if (std::string why = check_column(s, c); !why.empty()) return why;
    return check_counters(s);
}
