// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games "*.mvd": game_file_save writes the player's 410-byte block and,
// against the computer, the computer's block of the same layout;
// game_file_open reads and checks such a file, and game_restore puts it on
// screen, both sides and the whole window, once the shell has started a new
// game for it (app/new_game.cpp).
#include <initializer_list>

#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr std::size_t BLOCK = 410;
// Offsets within a block.
constexpr std::size_t AT_ENTRIES = 1, AT_DOWN = 2, AT_UP = 3, AT_TOTAL = 4, AT_SECTIONS = 8, AT_SECTIONS_2 = 9,
                      AT_MODE = 16, AT_COLUMN = 17, AT_TOTALS = 18, AT_SHEET = 158;
constexpr std::uint8_t UP_FULL = 255;  // an up_row of -1 written as its low byte

// One side's state as a block holds it.
using Block = SavedSide;

// Fills one block from a side; the zero fields are left as the caller gave them.
void encode(const Side& s, std::uint8_t* b) {
    b[0] = 2;
    b[AT_ENTRIES] = low_byte(*s.entry_count);
    b[AT_DOWN] = low_byte(*s.down_row);
    b[AT_UP] = low_byte(*s.up_row);
    put32(b + AT_TOTAL, *s.total);
    b[AT_SECTIONS] = low_byte(*s.sections_done);
    b[AT_SECTIONS_2] = low_byte(*s.sections_done_2);
    b[AT_MODE] = low_byte(play_rules.column_mode);
    b[AT_COLUMN] = low_byte(*s.current_column);
    for (int c = 0; c < SHEET_COLS; ++c)
        for (int j = 0; j < TOTAL_FIELDS; ++j) put32(b + AT_TOTALS + 4 * (c * TOTAL_FIELDS + j), s.totals[c][j]);
    for (int k = 0; k < SHEET_CELLS; ++k) put16(b + AT_SHEET + 2 * k, s.sheet[k]);
}

Block decode(const std::uint8_t* b) {
    Block x{};
    x.entries = b[AT_ENTRIES];
    x.down = b[AT_DOWN];
    x.up = b[AT_UP];
    x.total = get32(b + AT_TOTAL);
    x.sections = b[AT_SECTIONS];
    x.sections_2 = b[AT_SECTIONS_2];
    x.mode = b[AT_MODE];
    x.column = b[AT_COLUMN];
    for (int i = 0; i < SHEET_COLS * TOTAL_FIELDS; ++i) x.totals[i] = get32(b + AT_TOTALS + 4 * i);
    for (int k = 0; k < SHEET_CELLS; ++k) x.cells[k] = get16(b + AT_SHEET + 2 * k);
    return x;
}

// The fields that pick a column or a row must name one the sheet has; the
// computer's copy of the column mode is not read, so it is not judged either.
bool block_valid(const Block& x) {
    bool down_ok = x.down <= 5 || (x.down >= 8 && x.down <= 16);
    bool up_ok = x.up <= 5 || (x.up >= 8 && x.up <= 15) || x.up == UP_FULL;
    return x.column < SHEET_COLS && x.entries <= CATEGORY_CELLS && down_ok && up_ok;
}

// ---------------------------------------------------------------- consistency
// Fields in range can still describe a game that never ends (98 filled cells
// and no entry counted, a down pointer on a filled cell).  A side is taken
// only when its counters are what entering its cells one by one leaves.

bool filled(const Block& x, int row, int c) { return x.cells[cell_index(row, c)] != EMPTY_CELL; }

int filled_in_column(const Block& x, int c) {
    int n = 0;
    for (int i = 0; i < COLUMN_CELLS; ++i) n += filled(x, order_row(FILL_DOWN, i), c) ? 1 : 0;
    return n;
}

// The pointer column c is filled along `order`: its pointer byte after n
// entries, and in seven-column play its cells are exactly the first n.
bool pointer_agrees(const Block& x, int c, FillOrder order, std::uint8_t pointer, bool in_order) {
    const int n = filled_in_column(x, c);
    if (pointer != low_byte(n < COLUMN_CELLS ? order_row(order, n) : order_end(order))) return false;
    if (!in_order) return true;
    for (int i = 0; i < COLUMN_CELLS; ++i)
        if (filled(x, order_row(order, i), c) != (i < n)) return false;
    return true;
}

// Completed sections of the columns of a mode whose kind passes the test.
template <class Test>
int sections_in(const Block& x, int mode, Test test) {
    int n = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        if (!test(kind_rule(mode, c))) continue;
        bool upper = true, lower = true;
        for (int i = 0; i < COLUMN_CELLS; ++i) {
            const int r = order_row(FILL_DOWN, i);
            (is_upper_row(r) ? upper : lower) &= filled(x, r, c);
        }
        n += (upper ? 1 : 0) + (lower ? 1 : 0);
    }
    return n;
}

// What entering a side's cells leaves in its counters.  The player counts
// completed sections of columns 1-6 in both seven-column modes and, in mode
// 2, those outside the second-roll column apart; the computer counts the
// former in mode 1 only and the latter in mode 2 only.
bool counters_agree(const Block& x, int mode, bool computer) {
    const bool seven = mode != 0;
    if (!pointer_agrees(x, DOWN_COLUMN, FILL_DOWN, x.down, seven)) return false;
    if (!pointer_agrees(x, UP_COLUMN, FILL_UP, x.up, seven)) return false;
    // Sections count in the columns that take a second roll, and apart in
    // those that count toward the forced entry.
    const int all = sections_in(x, mode, [](const KindRule& k) { return k.last_roll >= 2; });
    const int outside = sections_in(x, mode, [](const KindRule& k) { return k.last_roll >= 2 && k.counts_for_forced; });
    int sections = 0, sections_2 = 0;
    if (mode == 1) sections = all;
    if (mode == 2) {
        sections = computer ? 0 : all;
        sections_2 = outside;
    }
    if (x.sections != sections || x.sections_2 != sections_2) return false;

    if (seven) {
        int cells = 0;
        for (int c = 0; c < SHEET_COLS; ++c) cells += filled_in_column(x, c);
        // A computer's turn may end without a cell; a full sheet has no game left to play.
        const bool entries_ok = computer ? x.entries >= cells : x.entries == cells;
        return x.column == 0 && entries_ok && cells < CATEGORY_CELLS;
    }
    // One column after the other: those left of the current one full, those right of it empty.
    for (int c = 0; c < SHEET_COLS; ++c) {
        const int n = filled_in_column(x, c);
        if (c < x.column && n != COLUMN_CELLS) return false;
        if (c > x.column && n != 0) return false;
        if (c == x.column && (n != x.entries || n == COLUMN_CELLS)) return false;
    }
    return true;
}

// The computer plays one turn after each of the player's entries, so it is
// never ahead of the player (it may be behind after playing alone a while).
bool computer_not_ahead(const Block& mine, const Block& cpu, int mode) {
    if (mode != 0) return cpu.entries <= mine.entries;
    return cpu.column < mine.column || (cpu.column == mine.column && cpu.entries <= mine.entries);
}

bool game_consistent(const Block& mine, const Block* cpu) {
    if (mine.mode > 2 || !block_valid(mine) || !counters_agree(mine, mine.mode, false)) return false;
    if (!cpu) return true;
    return block_valid(*cpu) && counters_agree(*cpu, mine.mode, true) && computer_not_ahead(mine, *cpu, mine.mode);
}

void restore(const Block& x, const Side& s) {
    *s.entry_count = x.entries;
    *s.down_row = x.down;
    *s.up_row = x.up;
    *s.total = x.total;
    *s.sections_done = x.sections;
    *s.sections_done_2 = x.sections_2;
    *s.current_column = x.column;
    for (int c = 0; c < SHEET_COLS; ++c)
        for (int j = 0; j < TOTAL_FIELDS; ++j) s.totals[c][j] = x.totals[c * TOTAL_FIELDS + j];
    for (int k = 0; k < SHEET_CELLS; ++k) s.sheet[k] = x.cells[k];
}

void finish_rows(const Side& s, int c, int first, int last) {
    for (int r = first; r <= last; ++r) set_finished_look(s, cell_index(r, c), true);
}

// What a played game showed as done on one side: in single-column play every
// column left of the side's current one, in seven-column play each complete
// section.
void show_finished_parts(const Side& s) {
    for (int c = 0; c < SHEET_COLS; ++c) {
        if (play_rules.column_mode == 0) {
            if (c >= *s.current_column) continue;
            finish_rows(s, c, ROW_ONES, ROW_SIXES);
            finish_rows(s, c, ROW_TWO_PAIRS, SHEET_ROWS - 1);
            continue;
        }
        if (rows_filled(s.sheet, c, ROW_ONES, ROW_SIXES)) finish_rows(s, c, ROW_ONES, ROW_SIXES);
        if (rows_filled(s.sheet, c, ROW_TWO_PAIRS, ROW_CHANCE)) finish_rows(s, c, ROW_TWO_PAIRS, ROW_CHANCE);
    }
}

void refuse(const char* text) {
    pf::wait_cursor(false);
    pf::msgbox(text, pf::MB_OK, pf::MB_ICON_WARNING, "Morvadel");
}

void save_game(const std::string& path) {
    std::vector<std::uint8_t> bytes(BLOCK * (cfg_vs_computer == 1 ? 2 : 1), 0);
    encode(PLAYER_SIDE, bytes.data());
    if (cfg_vs_computer == 1) encode(CPU_SIDE, bytes.data() + BLOCK);
    // The file is replaced whole or not at all.
    if (!pf::file_write(path, bytes)) refuse("Spiel konnte nicht gespeichert werden.");
}

// The file's two sides, read and checked; false after telling the player why not.
bool read_game(const std::string& path, SavedGame& g) {
    std::vector<std::uint8_t> bytes;
    // One byte more than the longest game tells any longer file apart without reading it.
    // A file that cannot be read is no more a saved game than one of the wrong size.
    if (!pf::file_read(path, bytes, 2 * BLOCK + 1) || (bytes.size() != BLOCK && bytes.size() != 2 * BLOCK)) {
        refuse("Dateilänge falsch. Abbruch!");
        return false;
    }
    g.kind = static_cast<int>(bytes.size() / BLOCK) - 1;
    g.mine = decode(bytes.data());
    g.cpu = g.kind == 1 ? decode(bytes.data() + BLOCK) : Block{};
    if (!game_consistent(g.mine, g.kind == 1 ? &g.cpu : nullptr)) {
        refuse("Spieldatei fehlerhaft. Abbruch!");
        return false;
    }
    return true;
}

// A path that names a folder (the platform's or the Windows separator last) is no file.
bool names_a_file(const std::string& path) { return !path.empty() && path.back() != '\\' && path.back() != '/'; }

// The file the player picks in the dialog to load or save a game, or "".
std::string ask_file(bool load) {
    pf::FileDialogSpec spec{load ? pf::FD_OPEN : pf::FD_SAVE,
                            load ? "Morvadel Spiel laden" : "Morvadel Spiel speichern",
                            "Mvd-Dateien",
                            "*.mvd",
                            load ? "" : "Spiel-",
                            load ? "" : "mvd",
                            !load};
    std::string path = pf::file_dialog(spec);
    return names_a_file(path) ? path : "";
}

}  // namespace

void game_file_save() {
    const std::string path = ask_file(false);
    if (path.empty()) return;
    pf::wait_cursor(true);
    save_game(path);
    pf::wait_cursor(false);
}

bool game_file_open(SavedGame& g) {
    const std::string path = ask_file(true);
    if (path.empty()) return false;
    pf::wait_cursor(true);
    return read_game(path, g);
}

void game_restore(const SavedGame& g) {
    const Block& mine = g.mine;
    const Block& cpu = g.cpu;
    const int kind = g.kind;
    play_rules.column_mode = mine.mode;
    restore(mine, PLAYER_SIDE);
    pf::set_text("totalll", std::to_string(player_total));
    side_redraw(PLAYER_SIDE);
    if (kind == 1) {
        restore(cpu, CPU_SIDE);
        pf::set_text("totaccc", std::to_string(cpu_total));
        side_redraw(CPU_SIDE);
        pf::set_text("dbga", std::to_string(cpu_down_row));
        pf::set_text("dbgb", std::to_string(cpu_up_row));
    }
    show_finished_parts(PLAYER_SIDE);
    side_show_bonus_looks(PLAYER_SIDE);
    if (kind == 1) {
        show_finished_parts(CPU_SIDE);
        side_show_bonus_looks(CPU_SIDE);
    }

    show_column_headers();
    show_column_panel();
    pf::wait_cursor(false);
}
