// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games as the player meets them: the files written through the save
// dialog byte for byte, loading them back into the window, games played,
// saved between turns and continued, and every file that must be refused.
#include <cstring>
#include <filesystem>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"
#include "tests/play_out.h"

namespace {

// One side's fields that a saved game carries, read through the side's shape.
struct Saved {
    std::int32_t entries, down, up, total, sections, sections_2, column;
    std::int32_t totals[SHEET_COLS][TOTAL_FIELDS];
    std::int16_t cells[SHEET_CELLS];
    bool operator==(const Saved&) const = default;
};

Saved saved_of(const Side& side) {
    Saved s{*side.entry_count, *side.down_row, *side.up_row, *side.total, *side.sections_done,
            *side.sections_done_2, *side.current_column, {}, {}};
    std::memcpy(s.totals, side.totals, sizeof s.totals);
    std::memcpy(s.cells, side.sheet, sizeof s.cells);
    return s;
}
Saved player() { return saved_of(PLAYER_SIDE); }
Saved computer() { return saved_of(CPU_SIDE); }

// What the window shows of a game.
struct Screen {
    std::string ou[SHEET_CELLS], cm[SHEET_CELLS];
    int ou_back[SHEET_CELLS];
    std::string totalll, totaccc, panel1, panel3, panel6, dbga, dbgb, heads[8];
    bool operator==(const Screen&) const = default;
};

Screen screen() {
    Screen s;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        s.ou[k] = pf::get_text("OU", k);
        s.cm[k] = pf::get_text("CM", k);
        s.ou_back[k] = pf::get("OU", k, pf::P_BACKCOLOR);
    }
    s.totalll = pf::get_text("totalll");
    s.totaccc = pf::get_text("totaccc");
    s.panel1 = pf::panel_text(PANEL_COLUMN);
    s.panel3 = pf::panel_text(PANEL_ZEROS);
    s.panel6 = pf::panel_text(PANEL_CPU_ZEROS);
    s.dbga = pf::get_text("dbga");
    s.dbgb = pf::get_text("dbgb");
    for (int i = 0; i < 4; ++i) {
        s.heads[i] = pf::get_text("head", i);
        s.heads[4 + i] = pf::get_text("head2", i);
    }
    return s;
}

// Little-endian writers for building the expected files by hand.
void le16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void le32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    le16(b, at, v & 0xFFFF);
    le16(b, at + 2, (v >> 16) & 0xFFFF);
}

// A hand-built position: the first `full` columns filled, then `partial`
// cells of the next one along its pointer's order; totals negative and
// distinct, cells that hit each display rule.  The counters are what
// entering those cells leaves in each column mode, written out by hand.
struct Counters { std::uint8_t entries, down, up, sections, sections_2, column; };
struct Fixture {
    int full, partial;
    std::int32_t total;
    Counters by_mode[3];
    int seed;
    std::int32_t total_at(int i) const { return (i * 977 - 4000) * (seed + 1); }
    bool filled(int k) const {
        const int r = row_of(k), c = column_of(k);
        if (!is_category_row(r) || c > full) return false;
        if (c < full) return true;
        const int along = c == 2 ? 15 - r - (r <= 5 ? 2 : 0) : r - (r >= 8 ? 2 : 0);  // place in the pointer's order
        return along < partial;
    }
    std::int16_t cell_at(int k) const {
        switch (k) {
        case 0: return 3;           // "Einer" on par: "X"
        case 8: return 8;           // "Zweier" two above par: "+2"
        case 21: return 9;          // "Vierer" three below par: "-3"
        case 14: case 63: return ZERO_ENTRY;
        case 49: return 35;         // a reached bonus: "+35"
        case 50: return -4;         // a missing bonus: "-4"
        default: break;
        }
        const auto v = static_cast<std::int16_t>((k * 37 + seed * 11) % 200 - 20);
        if (!is_category_row(row_of(k))) return v;
        return filled(k) ? (v == 0 ? 1 : v) : 0;
    }
};

// Columns 0-2 and seven cells of column 3 (its upper section and "2 Paar").
const Fixture PLAYER_FIX{3, 7, 0x01020304, {{7, 16, 255, 0, 0, 3}, {49, 16, 255, 5, 0, 0}, {49, 16, 255, 5, 4, 0}}, 0};
// Columns 0 and 1, and column 2 from "Chance" up to "Fünfer" and "Vierer".
const Fixture CPU_FIX{2, 10, -2, {{10, 16, 3, 0, 0, 2}, {38, 16, 3, 3, 0, 0}, {38, 16, 3, 0, 3, 0}}, 1};

void apply(const Fixture& f, bool cpu, int mode) {
    const Counters& n = f.by_mode[mode];
    std::int32_t up = n.up == 255 ? -1 : n.up;
    if (cpu) {
        cpu_entry_count = n.entries; cpu_down_row = n.down; cpu_up_row = up; cpu_total = f.total;
        cpu_sections_done = n.sections; cpu_sections_done_2 = n.sections_2; cpu_current_column = n.column;
    } else {
        entry_count = n.entries; down_row = n.down; up_row = up; player_total = f.total;
        sections_done = n.sections; sections_done_2 = n.sections_2; current_column = n.column;
    }
    std::int32_t(*totals)[TOTAL_FIELDS] = cpu ? cpu_col_totals : col_totals;
    std::int16_t* cells = cpu ? cpu_sheet : sheet;
    for (int i = 0; i < SHEET_COLS * TOTAL_FIELDS; ++i) totals[i / TOTAL_FIELDS][i % TOTAL_FIELDS] = f.total_at(i);
    for (int k = 0; k < SHEET_CELLS; ++k) cells[k] = f.cell_at(k);
}

// The block the layout prescribes for a fixture, written field by field.
std::vector<std::uint8_t> block_of(const Fixture& f, int mode) {
    const Counters& n = f.by_mode[mode];
    std::vector<std::uint8_t> b(410, 0);
    b[0] = 2;
    b[1] = n.entries;
    b[2] = n.down;
    b[3] = n.up;
    le32(b, 4, f.total);
    b[8] = n.sections;
    b[9] = n.sections_2;
    b[16] = static_cast<std::uint8_t>(mode);
    b[17] = n.column;
    for (int i = 0; i < 35; ++i) le32(b, 18 + 4 * i, f.total_at(i));
    for (int k = 0; k < 126; ++k) le16(b, 158 + 2 * k, f.cell_at(k));
    return b;
}

std::vector<std::uint8_t> duel_of(int mode) {
    std::vector<std::uint8_t> b = block_of(PLAYER_FIX, mode), cpu = block_of(CPU_FIX, mode);
    b.insert(b.end(), cpu.begin(), cpu.end());
    return b;
}

class Savegame : public Morvadel {
protected:
    std::string file(const char* name = "game.mvd") const { return path(name); }

    // Ctrl+S between turns, answering the dialog with `name`.
    void save_as(const char* name = "game.mvd") {
        hl::answer_file(file(name));
        hl::key('S', pf::MOD_CTRL);
    }
    void load_from(const char* name = "game.mvd") {
        hl::answer_file(file(name));
        hl::key('O', pf::MOD_CTRL);
    }
    void load_bytes(const std::vector<std::uint8_t>& bytes) {
        write_file("in.mvd", bytes);
        load_from("in.mvd");
    }

    // One turn: a single roll, then the first cell that takes the dice.
    void play_turn() {
        hl::click("Wurf1");
        ASSERT_EQ(has_rolled, 1) << "the roll was refused";
        for (int k = 0; k < SHEET_CELLS && has_rolled == 1; ++k) hl::click("OU", k);
        ASSERT_EQ(has_rolled, 0) << "no cell took the dice";
    }
    void play_turns(int n) {
        for (int i = 0; i < n; ++i) {
            play_turn();
            if (HasFatalFailure()) return;
        }
    }
};

// Cells whose redraw after loading shows what a fresh entry showed differently:
// a reached bonus gains its plus sign, an upper zero entry reads "-", a sum
// that is still 0 reads empty.
bool same_or_redrawn(int k, const std::string& before, const std::string& after, const std::int16_t* cells) {
    if (before == after) return true;
    if (cells[k] == 0) return before == "0" && after.empty();
    if (k >= 49 && k <= 55) return before == "35" && after == "+35";
    return k <= 41 && cells[k] == ZERO_ENTRY && after == "-";
}

void expect_same_screen(const Screen& before, const Screen& after) {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        EXPECT_TRUE(same_or_redrawn(k, before.ou[k], after.ou[k], sheet)) << "OU " << k << ": " << before.ou[k] << " / " << after.ou[k];
        EXPECT_TRUE(same_or_redrawn(k, before.cm[k], after.cm[k], cpu_sheet)) << "CM " << k << ": " << before.cm[k] << " / " << after.cm[k];
        // Single-column play marks a finished column's total rows too when loaded.
        bool total_row = row_of(k) == ROW_LOWER_SUM || row_of(k) == ROW_TOTAL;
        if (!(play_rules.column_mode == 0 && total_row && column_of(k) < current_column)) {
            EXPECT_EQ(before.ou_back[k], after.ou_back[k]) << "look of OU " << k;
        }
    }
    EXPECT_EQ(before.totalll, after.totalll);
    EXPECT_EQ(before.panel1, after.panel1);
    // A computer that has not played yet shows no total, and a game without
    // zero entries no count, while played; after loading both read "0".
    EXPECT_EQ(std::atoi(before.totaccc.c_str()), std::atoi(after.totaccc.c_str()));
    EXPECT_EQ(std::atoi(before.panel3.c_str()), std::atoi(after.panel3.c_str()));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(before.heads[i], after.heads[i]) << i;
}

}  // namespace

// A solo game and a game against the computer, each from a hand-built position,
// written exactly as the layout says; loading the same bytes gives the position back.
TEST_F(Savegame, BytesOfBothLengthsAndBack) {
    struct Case { const char* what; int vs_computer, mode; } cases[] = {
        {"alone, mode 2", 0, 2}, {"against the computer, mode 2", 1, 2}, {"against the computer, mode 0", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        if (c.vs_computer) play_vs_computer(); else play_alone();
        play_rules.column_mode = c.mode;
        apply(PLAYER_FIX, false, c.mode);
        apply(CPU_FIX, true, c.mode);
        game_active = 1;
        roll_count = 0;
        Saved mine = player(), cpu = computer();
        save_as();
        std::vector<std::uint8_t> want = block_of(PLAYER_FIX, c.mode);
        if (c.vs_computer) {
            std::vector<std::uint8_t> second = block_of(CPU_FIX, c.mode);
            want.insert(want.end(), second.begin(), second.end());
        }
        std::vector<std::uint8_t> got = read_file("game.mvd");
        ASSERT_EQ(got.size(), c.vs_computer ? 820u : 410u);
        for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want[i]) << "byte " << i;
        // Spot checks against the layout's own numbers, independent of the helpers.
        EXPECT_EQ(got[3], 0xFF);  // up column full
        EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 4, got.begin() + 8), bytes_of({0x04, 0x03, 0x02, 0x01}));
        EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 18, got.begin() + 22), bytes_of({0x60, 0xF0, 0xFF, 0xFF}));
        EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 158, got.begin() + 160), bytes_of({3, 0}));
        EXPECT_TRUE(hl::asked().empty());

        program_reset();
        start();
        if (c.vs_computer) play_vs_computer(); else play_alone();
        load_from();
        EXPECT_TRUE(hl::asked().empty());
        EXPECT_EQ(play_rules.column_mode, c.mode);
        mine.up = 255;  // -1 comes back as its stored byte
        EXPECT_TRUE(player() == mine);
        if (c.vs_computer) {
            EXPECT_TRUE(computer() == cpu);
            EXPECT_EQ(cpu_zero_entries, 2);
            EXPECT_EQ(pf::panel_text(PANEL_CPU_ZEROS), "2");
            EXPECT_EQ(pf::get_text("dbga"), "16");
            EXPECT_EQ(pf::get_text("dbgb"), "3");
            EXPECT_EQ(pf::get_text("totaccc"), "-2");
            EXPECT_EQ(pf::get_text("CM", 49), "+35");
        } else {
            EXPECT_TRUE(computer() == (Saved{0, 0, 15, 0, 0, 0, 0, {}, {}}));
        }
        EXPECT_EQ(pf::get_text("totalll"), std::to_string(0x01020304));
        EXPECT_EQ(zero_entries, 2);
        EXPECT_EQ(pf::panel_text(PANEL_ZEROS), "2");
        EXPECT_EQ(game_active, 0);
    }
}

// The display rule of a loaded cell, with the plus/minus display on and off.
TEST_F(Savegame, LoadedCellsFollowTheDisplayRule) {
    struct Case { int k; int plusminus; std::string text; } cases[] = {
        {0, 1, "X"}, {8, 1, "+2"}, {21, 1, "-3"}, {14, 1, "-"}, {63, 1, "-"}, {60, 1, ""},
        {49, 1, "+35"}, {50, 1, "-4"}, {57, 1, std::to_string(PLAYER_FIX.cell_at(57))},
        {0, 0, "3"}, {8, 0, "8"}, {21, 0, "9"}, {14, 0, "-"}, {49, 0, "+35"}, {50, 0, "-4"},
    };
    write_file("in.mvd", block_of(PLAYER_FIX, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k * 10 + c.plusminus);
        program_reset();
        start();
        play_rules.upper_plusminus = c.plusminus;
        load_from("in.mvd");
        EXPECT_EQ(pf::get_text("OU", c.k), c.text);
    }
}

// The file's kind (its length) decides alone or against the computer; a
// switch moves the menu checks and marks the settings; "Zug rückgängig" is
// greyed after every load, since nothing of the loaded game can be taken back.
TEST_F(Savegame, KindSwitch) {
    std::vector<std::uint8_t> solo = block_of(PLAYER_FIX, 1);
    std::vector<std::uint8_t> duel = duel_of(1);
    struct Case { const char* what; int vs_before, undo; bool duel_file; int vs_after; bool undo_item, dirty; } cases[] = {
        {"solo file while against the computer, undo allowed", 1, 1, false, 0, false, true},
        {"solo file while against the computer, undo off", 1, 0, false, 0, false, true},
        {"duel file while alone", 0, 1, true, 1, false, true},
        {"solo file while alone", 0, 1, false, 0, false, false},
        {"duel file while against the computer", 1, 1, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, c.vs_before ? 0x0F : 0x07, 0, 3, 1, 0, c.undo ? 0x3A : 0x2A}));
        start();
        ASSERT_EQ(cfg_dirty, 0);
        load_bytes(c.duel_file ? duel : solo);
        EXPECT_EQ(cfg_vs_computer, c.vs_after);
        EXPECT_EQ(pf::menu_checked(MI_ALONE), c.vs_after == 0);
        EXPECT_EQ(pf::menu_checked(MI_VS_CPU), c.vs_after == 1);
        EXPECT_EQ(pf::menu_enabled(MI_UNDO), c.undo_item);
        EXPECT_EQ(cfg_dirty != 0, c.dirty);
        // A solo file leaves the computer's side as a new game has it.
        if (!c.duel_file) {
            EXPECT_TRUE(computer() == (Saved{0, 0, 15, 0, 0, 0, 0, {}, {}}));
        }
    }
}

// A game saved in another column mode brings its mode, headers and panel 1;
// the mode alone does not mark the settings as changed.
TEST_F(Savegame, ColumnModeComesWithTheGame) {
    struct Case { int mode, column; const char* heads[4]; const char* panel; } cases[] = {
        {0, 3, {"1. Sp.", "2. Sp.", "3. Sp.", "4. Sp."}, "Spalte 4"},
        {1, 0, {"1. Wf", "Ab", "Auf", "4. Sp."}, "7 Spalten"},
        {2, 0, {"1. Wf", "Ab", "Auf", "2. Wf"}, "7 Spalten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        program_reset();
        write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, 0x07, 0, 3, c.mode == 1 ? 2 : 1, 0, 0x2A}));
        start();
        load_bytes(block_of(PLAYER_FIX, c.mode));
        EXPECT_EQ(play_rules.column_mode, c.mode);
        EXPECT_EQ(current_column, c.column);
        EXPECT_EQ(pf::panel_text(PANEL_COLUMN), c.panel);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pf::get_text("head", i), c.heads[i]);
            EXPECT_EQ(pf::get_text("head2", i), c.heads[i]);
        }
        EXPECT_EQ(cfg_dirty, 0);
    }
}

// Wrong lengths and unreadable files: the message, and the game in memory
// and on screen exactly as before.
TEST_F(Savegame, WrongLengthOrUnreadableIsRefused) {
    start();
    play_alone();
    play_turns(3);
    Saved mine = player();
    Screen shown = screen();
    struct Case { const char* what; int size; bool folder, missing, read_fails; } cases[] = {
        {"0 bytes", 0, false, false, false},       {"409 bytes", 409, false, false, false},
        {"411 bytes", 411, false, false, false},   {"819 bytes", 819, false, false, false},
        {"821 bytes", 821, false, false, false},   {"1230 bytes", 1230, false, false, false},
        {"a folder", 0, true, false, false},       {"missing", 0, false, true, false},
        {"read error", 410, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file("in.mvd"));
        if (c.folder) std::filesystem::create_directory(file("in.mvd"));
        else if (!c.missing) write_file("in.mvd", std::vector<std::uint8_t>(static_cast<std::size_t>(c.size), 0));
        if (c.read_fails) hl::fail_next_read();
        std::size_t asked = hl::asked().size();
        load_from("in.mvd");
        ASSERT_EQ(hl::asked().size(), asked + 1);
        EXPECT_EQ(hl::asked().back().text, "Dateilänge falsch. Abbruch!");
        EXPECT_EQ(hl::asked().back().buttons, pf::MB_OK);
        EXPECT_TRUE(player() == mine);
        EXPECT_TRUE(screen() == shown);
        EXPECT_EQ(game_active, 1);
        EXPECT_FALSE(hl::wait_cursor_on());
    }
}

// Every field that picks a row, a column or a table entry is checked before
// anything changes; the fields the reader does not use take any value.
TEST_F(Savegame, FieldsOutOfRangeAreRefused) {
    struct Case { const char* what; std::size_t at; int value; } cases[] = {
        {"column mode 3", 16, 3},        {"column mode 255", 16, 255},   {"player column 7", 17, 7},
        {"computer column 7", 427, 7},   {"player entries 99", 1, 99},   {"computer entries 99", 411, 99},
        {"down row 6", 2, 6},            {"down row 7", 2, 7},           {"down row 17", 2, 17},
        {"computer down row 7", 412, 7}, {"up row 6", 3, 6},             {"up row 7", 3, 7},
        {"up row 16", 3, 16},            {"up row 254", 3, 254},         {"computer up row 16", 413, 16},
        {"as written", 0, -1},
    };
    std::vector<std::uint8_t> good = duel_of(1);
    for (std::size_t unused : {0u, 10u, 13u, 15u, 410u, 420u, 425u, 426u}) good[unused] = 0xAB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        play_turns(2);
        Saved mine = player(), theirs = computer();
        Screen shown = screen();
        std::vector<std::uint8_t> bytes = good;
        if (c.value >= 0) bytes[c.at] = static_cast<std::uint8_t>(c.value);
        load_bytes(bytes);
        if (c.value < 0) {
            EXPECT_TRUE(hl::asked().empty());
            EXPECT_EQ(entry_count, 49);
            continue;
        }
        ASSERT_EQ(hl::asked().size(), 1u);
        EXPECT_EQ(hl::asked()[0].text, "Spieldatei fehlerhaft. Abbruch!");
        EXPECT_EQ(hl::asked()[0].buttons, pf::MB_OK);
        EXPECT_TRUE(player() == mine);
        EXPECT_TRUE(computer() == theirs);
        EXPECT_TRUE(screen() == shown);
        EXPECT_EQ(play_rules.column_mode, 1);
        EXPECT_EQ(cfg_dirty, 0);
    }
}

namespace {

// Offsets of a block's fields and cells, for the cases below.
constexpr std::size_t CPU = 410, ENTRIES = 1, DOWN = 2, UP = 3, SECTIONS = 8, SECTIONS_2 = 9, COLUMN = 17;
constexpr std::size_t cell_at(int row, int col) { return 158 + 2 * static_cast<std::size_t>(cell_index(row, col)); }

struct Change { std::size_t at; int value; bool cell; };
struct Mismatch { const char* what; int mode; std::vector<Change> changes; bool loads; };

// The files a loaded game could never be finished from, or that no game
// leaves behind, each next to a change of the same kind that still agrees.
const std::vector<Mismatch> MISMATCHES = {
    {"player entries one short", 1, {{ENTRIES, 48, false}}, false},
    {"player entries one over", 1, {{ENTRIES, 50, false}}, false},
    {"a cell more and an entry more", 1, {{cell_at(15, 6), 12, true}, {ENTRIES, 50, false}}, true},
    {"98 cells, no entry counted", 1, {}, false},  // filled in below
    {"full sheet, entries 98", 1, {}, false},       // a finished game: nothing left to play
    {"down pointer on a filled cell", 1, {{cell_at(8, 1), 0, true}, {ENTRIES, 48, false}}, false},
    {"down column emptied from its end", 1,
     {{cell_at(15, 1), 0, true}, {ENTRIES, 48, false}, {DOWN, 15, false}, {SECTIONS, 4, false}}, true},
    {"down column with a hole", 1,
     {{cell_at(10, 1), 0, true}, {ENTRIES, 48, false}, {DOWN, 15, false}, {SECTIONS, 4, false}}, false},
    {"up column with a hole", 1,
     {{cell_at(10, 2), 0, true}, {ENTRIES, 48, false}, {UP, 0, false}, {SECTIONS, 4, false}}, false},
    {"up column emptied from its end", 1,
     {{cell_at(0, 2), 0, true}, {ENTRIES, 48, false}, {UP, 0, false}, {SECTIONS, 4, false}}, true},
    {"sections one short", 1, {{SECTIONS, 4, false}}, false},
    {"second sections in mode 1", 1, {{SECTIONS_2, 4, false}}, false},
    {"mode 2 sections as written", 2, {}, true},
    {"mode 2 second sections one over", 2, {{SECTIONS_2, 5, false}}, false},
    {"player column 1 in mode 1", 1, {{COLUMN, 1, false}}, false},
    {"computer entries one short of its cells", 1, {{CPU + ENTRIES, 37, false}}, false},
    {"computer turn without a cell", 1, {{CPU + ENTRIES, 39, false}}, true},
    {"computer ahead of the player", 1, {{CPU + ENTRIES, 50, false}}, false},
    {"computer down pointer off", 1, {{CPU + DOWN, 15, false}}, false},
    {"computer up pointer off", 1, {{CPU + UP, 2, false}}, false},
    {"computer sections in mode 2", 2, {{CPU + SECTIONS, 3, false}}, false},
    {"computer column 3 in mode 1", 1, {{CPU + COLUMN, 3, false}}, false},
    {"mode 0 as written", 0, {}, true},
    {"mode 0 column one on", 0, {{COLUMN, 4, false}}, false},
    {"mode 0 cell right of the column", 0, {{cell_at(0, 5), 6, true}}, false},
    {"mode 0 cell missing left of the column", 0, {{cell_at(15, 1), 0, true}, {DOWN, 15, false}}, false},
    {"mode 0 entries one over", 0, {{ENTRIES, 8, false}}, false},
    {"mode 0 column in any order", 0, {{cell_at(0, 3), 0, true}, {cell_at(15, 3), 20, true}}, true},
    {"mode 0 computer in a later column", 0, {{CPU + COLUMN, 4, false}}, false},
    {"mode 0 computer's column left unfinished", 0, {{CPU + COLUMN, 3, false}, {CPU + ENTRIES, 0, false}}, false},
};

}  // namespace

// Loading takes a file only when its counters agree with its cells, and
// refuses any other before changing anything, as for a field out of range.
TEST_F(Savegame, CountersMustAgreeWithTheCells) {
    for (const Mismatch& m : MISMATCHES) {
        SCOPED_TRACE(m.what);
        std::vector<std::uint8_t> bytes = duel_of(m.mode);
        for (const Change& c : m.changes) {
            if (c.cell) le16(bytes, c.at, c.value);
            else bytes[c.at] = static_cast<std::uint8_t>(c.value);
        }
        const std::string what = m.what;
        if (what.rfind("98 cells", 0) == 0 || what.rfind("full sheet", 0) == 0) {
            for (int k = 0; k < SHEET_CELLS; ++k)
                if (is_category_row(row_of(k))) le16(bytes, 158 + 2 * static_cast<std::size_t>(k), 7);
            bytes[ENTRIES] = what[0] == '9' ? 0 : 98;
            bytes[SECTIONS] = 12;
        }
        program_reset();
        start();
        play_turns(2);
        Saved mine = player(), theirs = computer();
        Screen shown = screen();
        load_bytes(bytes);
        if (m.loads) {
            EXPECT_TRUE(hl::asked().empty());
            EXPECT_EQ(entry_count, bytes[ENTRIES]);
            continue;
        }
        ASSERT_EQ(hl::asked().size(), 1u);
        EXPECT_EQ(hl::asked()[0].text, "Spieldatei fehlerhaft. Abbruch!");
        EXPECT_TRUE(player() == mine);
        EXPECT_TRUE(computer() == theirs);
        EXPECT_TRUE(screen() == shown);
        EXPECT_EQ(cfg_dirty, 0);
    }
}

// A full up column is stored as 255 and takes no entry after loading; a
// pointer at row 0 takes exactly that cell.
TEST_F(Savegame, FullUpColumnStaysClosed) {
    struct Case { int up; bool taken; } cases[] = {{255, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        program_reset();
        start();
        play_alone();
        std::vector<std::uint8_t> bytes = block_of(PLAYER_FIX, 1);
        if (c.up == 0) {
            le16(bytes, cell_at(0, 2), 0);  // "Einer" of the up column still empty
            bytes[ENTRIES] = 48;
            bytes[UP] = 0;
            bytes[SECTIONS] = 4;
        }
        load_bytes(bytes);
        ASSERT_TRUE(hl::asked().empty());
        EXPECT_EQ(up_row, c.up);
        hl::click("Wurf1");
        for (int k : {cell_index(0, 2), cell_index(15, 2)}) hl::click("OU", k);
        EXPECT_EQ(has_rolled == 0, c.taken);
        EXPECT_EQ(entry_count, 49);
    }
}

// A failed write tells the player and leaves the old file as it was.
TEST_F(Savegame, FailedWriteKeepsTheOldFile) {
    start();
    play_alone();
    play_turns(2);
    write_file("game.mvd", bytes_of({'o', 'l', 'd'}));
    hl::fail_next_write();
    save_as();
    ASSERT_EQ(hl::asked().size(), 1u);
    EXPECT_EQ(hl::asked()[0].text, "Spiel konnte nicht gespeichert werden.");
    EXPECT_EQ(hl::asked()[0].buttons, pf::MB_OK);
    EXPECT_EQ(hl::asked()[0].icon, pf::MB_ICON_WARNING);
    EXPECT_EQ(hl::asked()[0].title, "Morvadel");
    EXPECT_EQ(read_file("game.mvd"), bytes_of({'o', 'l', 'd'}));
    EXPECT_FALSE(hl::wait_cursor_on());
    // The next try succeeds and replaces it.
    save_as();
    EXPECT_EQ(hl::asked().size(), 1u);
    EXPECT_EQ(read_file("game.mvd").size(), 410u);
}

// The two dialogs as the player sees them; cancelling or naming a folder does nothing.
TEST_F(Savegame, DialogsAndCancelling) {
    start();
    play_turns(1);
    Saved mine = player();
    hl::key('S', pf::MOD_CTRL);   // cancelled
    hl::key('O', pf::MOD_CTRL);   // cancelled
    hl::answer_file(folder + "/");
    hl::key('S', pf::MOD_CTRL);
    hl::answer_file("C:\\Spiele\\");
    hl::key('O', pf::MOD_CTRL);
    const std::vector<pf::FileDialogSpec>& d = hl::file_dialogs();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].kind, pf::FD_SAVE);
    EXPECT_EQ(d[0].title, "Morvadel Spiel speichern");
    EXPECT_EQ(d[0].initial_name, "Spiel-");
    EXPECT_EQ(d[0].default_ext, "mvd");
    EXPECT_TRUE(d[0].confirm_overwrite);
    EXPECT_EQ(d[1].kind, pf::FD_OPEN);
    EXPECT_EQ(d[1].title, "Morvadel Spiel laden");
    for (const pf::FileDialogSpec& s : d) {
        EXPECT_EQ(s.filter_name, "Mvd-Dateien");
        EXPECT_EQ(s.pattern, "*.mvd");
    }
    EXPECT_TRUE(hl::asked().empty());
    EXPECT_TRUE(player() == mine);
    EXPECT_FALSE(hl::wait_cursor_on());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 0);
}

// Played games, alone and against the computer, in each column mode: saved
// between turns at several points, a new game, loaded again: the same
// position, the same screen, and play goes on from there.
TEST_F(Savegame, SaveNewGameLoadContinues) {
    struct Case { const char* what; int vs_computer, mode; } cases[] = {
        {"alone, mode 1", 0, 1}, {"alone, mode 2", 0, 2}, {"alone, mode 0", 0, 0},
        {"against the computer, mode 1", 1, 1}, {"against the computer, mode 0", 1, 0},
        {"against the computer, mode 2", 1, 2},
    };
    const int stops[] = {1, 6, 17, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, c.vs_computer ? 0x0F : 0x07, 0, 3, c.mode, 0, 0x2A}));
        start();
        int played = 0;
        for (int stop : stops) {
            SCOPED_TRACE(stop);
            play_turns(stop - played);
            ASSERT_FALSE(HasFatalFailure());
            played = stop;
            ASSERT_TRUE(pf::menu_enabled(MI_SAVE));
            Saved mine = player(), theirs = computer();
            int zeros = zero_entries, cpu_zeros = cpu_zero_entries;
            Screen shown = screen();
            save_as();
            ASSERT_EQ(read_file("game.mvd").size(), c.vs_computer ? 820u : 410u);
            hl::key('N', pf::MOD_CTRL);
            ASSERT_EQ(player_total, 0);
            ASSERT_EQ(entry_count, 0);
            load_from();
            ASSERT_TRUE(hl::asked().empty());
            EXPECT_TRUE(player() == mine);
            EXPECT_TRUE(computer() == theirs);
            EXPECT_EQ(zero_entries, zeros);
            if (c.vs_computer) {
                EXPECT_EQ(cpu_zero_entries, cpu_zeros);
            }
            EXPECT_EQ(play_rules.column_mode, c.mode);
            expect_same_screen(shown, screen());
            EXPECT_EQ(game_active, 0);
            EXPECT_FALSE(pf::menu_enabled(MI_SAVE));
            EXPECT_EQ(cfg_dirty, 0);
        }
    }
}

// Single-column play saved in its fourth column goes on in that column, the
// first three shown finished (all but the upper sum and bonus rows).
TEST_F(Savegame, SingleColumnGameContinuesInItsColumn) {
    write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, 0x07, 0, 3, 0, 0, 0x2A}));
    start();
    play_turns(3 * 14 + 2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(current_column, 3);
    ASSERT_NE(pf::get("OU", cell_index(0, 0), pf::P_BACKCOLOR), COLOUR_PLAYER_CELL);
    save_as();
    hl::key('N', pf::MOD_CTRL);
    load_from();
    EXPECT_EQ(current_column, 3);
    EXPECT_EQ(entry_count, 2);
    EXPECT_EQ(pf::panel_text(PANEL_COLUMN), "Spalte 4");
    for (int k = 0; k < SHEET_CELLS; ++k) {
        int r = row_of(k), c = column_of(k);
        bool finished = c < 3 && r != ROW_UPPER_SUM && r != ROW_BONUS;
        int back = pf::get("OU", k, pf::P_BACKCOLOR);
        int plain = is_category_row(r) ? COLOUR_PLAYER_CELL : COLOUR_SUM_ROWS;
        if (finished) {
            EXPECT_NE(back, plain) << k;
        } else {
            EXPECT_EQ(back, plain) << k;
        }
    }
    // Only the fourth column takes the next entry.
    hl::click("Wurf1");
    int before = entry_count;
    for (int k : {cell_index(15, 2), cell_index(15, 4), cell_index(15, 0)}) hl::click("OU", k);
    EXPECT_EQ(entry_count, before);
    hl::click("OU", cell_index(15, 3));
    EXPECT_EQ(entry_count, before + 1);
    EXPECT_NE(sheet[cell_index(15, 3)], 0);
}

// Seven-column play: complete sections are shown finished after loading,
// the others are not.
TEST_F(Savegame, CompleteSectionsLookFinished) {
    start();
    play_alone();
    // Column 3: upper section complete, one lower cell empty; column 5: lower
    // section complete, one upper cell empty; 26 entries, two sections.
    std::vector<std::uint8_t> bytes(410, 0);
    bytes[0] = 2;
    bytes[ENTRIES] = 26;
    bytes[UP] = 15;
    bytes[SECTIONS] = 2;
    bytes[16] = 1;
    for (int r = 0; r <= 15; ++r) {
        if (!is_category_row(r)) continue;
        if (r != 9) le16(bytes, cell_at(r, 3), 5);
        if (r != 2) le16(bytes, cell_at(r, 5), 20);
    }
    int plain = pf::get("OU", cell_index(0, 3), pf::P_BACKCOLOR);
    load_bytes(bytes);
    for (int r = 0; r <= 5; ++r) {
        EXPECT_NE(pf::get("OU", cell_index(r, 3), pf::P_BACKCOLOR), plain) << r;
        EXPECT_EQ(pf::get("OU", cell_index(r, 5), pf::P_BACKCOLOR), plain) << r;
    }
    for (int r = 8; r <= 15; ++r) {
        EXPECT_EQ(pf::get("OU", cell_index(r, 3), pf::P_BACKCOLOR), plain) << r;
        EXPECT_NE(pf::get("OU", cell_index(r, 5), pf::P_BACKCOLOR), plain) << r;
    }
    EXPECT_EQ(pf::get("OU", cell_index(ROW_TOTAL, 5), pf::P_BACKCOLOR), COLOUR_SUM_ROWS);
}

// Every cell looks after loading as it looked in the game that was saved, even
// when the window showed another game before: a bonus reached in the fourth
// column and one still missing in the fifth, loaded over a game whose fourth
// column missed its bonus and whose fifth was unplayed.
TEST_F(Savegame, LoadedLooksAreThoseOfTheSavedGame) {
    struct Look {
        int bold, italic, fore, back;
        bool operator==(const Look&) const = default;
    };
    auto looks = [] {
        std::vector<Look> v;
        for (int k = 0; k < SHEET_CELLS; ++k)
            v.push_back({pf::get("OU", k, pf::P_BOLD), pf::get("OU", k, pf::P_ITALIC), pf::get("OU", k, pf::P_FORECOLOR),
                         pf::get("OU", k, pf::P_BACKCOLOR)});
        return v;
    };
    auto turn = [](std::vector<int> faces, int row, int col) {
        hl::script_dice(faces);
        hl::click("Wurf1");
        hl::click("OU", cell_index(row, col));
    };
    start();
    play_alone();
    const std::vector<Look> fresh = looks();
    turn({6, 6, 6, 6, 1}, 5, 3);
    turn({5, 5, 5, 5, 1}, 4, 3);
    turn({4, 4, 4, 4, 1}, 3, 3);
    turn({3, 3, 3, 3, 1}, 2, 3);
    turn({1, 1, 2, 3, 4}, 0, 4);
    ASSERT_EQ(col_totals[3][BONUS_GRANTED], 1);
    ASSERT_EQ(col_totals[4][BONUS_GRANTED], 0);
    const std::vector<Look> saved = looks();
    save_as();

    hl::menu(MI_NEW);
    EXPECT_TRUE(looks() == fresh) << "a new game looks like a fresh start";
    turn({1, 2, 3, 4, 5}, 0, 3);
    ASSERT_NE(looks(), saved);
    load_from();
    const std::vector<Look> loaded = looks();
    for (int k = 0; k < SHEET_CELLS; ++k)
        EXPECT_TRUE(loaded[k] == saved[k]) << "OU " << k << " (" << pf::get_text("OU", k) << "): bold " << loaded[k].bold
                                           << " italic " << loaded[k].italic << " colour " << loaded[k].fore;
}

// Whole games played at random, alone (with undo now and then), against the
// computer, and alone at first with the computer joining after 20 turns (so
// that it stays behind), in each column mode: the game saved between every
// two turns and loaded straight back is the same position, and play goes on
// from the loaded game to its end.
TEST_F(Savegame, EveryFileTheGameWritesLoadsBack) {
    constexpr int JOINS_LATER = 2;
    int games = 0, saves = 0;
    for (int vs : {0, 1, JOINS_LATER})
        for (int mode : {0, 1, 2})
            for (unsigned seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(std::to_string(vs) + " " + std::to_string(mode) + " " + std::to_string(seed));
                program_reset();
                write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, vs == 1 ? 0x0F : 0x07, 0, 3, mode, 0, 0x3A}));
                start();
                hl::seed(seed);
                for (std::int32_t& p : hs_points) p = INT32_MAX;  // no top-ten dialog at the end
                std::mt19937 rng(seed);
                int turns = 0;
                while (!game_ended()) {
                    if (pf::menu_enabled(MI_SAVE)) {
                        Saved mine = player(), theirs = computer();
                        hl::answer_file(file());
                        hl::menu(MI_SAVE);
                        load_from();
                        ASSERT_TRUE(hl::asked().empty()) << "refused after " << turns << " turns";
                        if (mine.up == -1) mine.up = 255;  // the stored byte comes back
                        if (theirs.up == -1) theirs.up = 255;
                        ASSERT_TRUE(player() == mine) << "after " << turns << " turns";
                        ASSERT_TRUE(computer() == theirs) << "after " << turns << " turns";
                        ++saves;
                    }
                    ASSERT_EQ(play_one_turn(rng), "") << "after " << turns << " turns";
                    ASSERT_LT(++turns, 1000);
                    if (vs != 1 && undo_offered() && rng() % 7 == 0) hl::menu(MI_UNDO);
                    if (vs == JOINS_LATER && turns >= 20 && cfg_vs_computer == 0 && !roll_locked) hl::menu(MI_VS_CPU);
                }
                EXPECT_EQ(cfg_vs_computer, vs == 0 ? 0 : 1);
                ++games;
            }
    // Every turn but those that end a column or the game is followed by a save.
    EXPECT_GE(saves, games * (CATEGORY_CELLS - SHEET_COLS - 1));
}
