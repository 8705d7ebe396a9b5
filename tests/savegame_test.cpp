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

// A hand-built position: every field distinct, negative totals, values that
// hit each display rule.  `seed` tells the two sides apart.
struct Fixture {
    std::uint8_t entries, down, up;  // up as stored
    std::int32_t total;
    std::uint8_t sections, sections_2, column;
    std::int32_t total_at(int i) const { return (i * 977 - 4000) * (seed + 1); }
    std::int16_t cell_at(int k) const {
        switch (k) {
        case 0: return 3;           // "Einer" on par: "X"
        case 8: return 8;           // "Zweier" two above par: "+2"
        case 21: return 9;          // "Vierer" three below par: "-3"
        case 14: case 60: return ZERO_ENTRY;
        case 49: return 35;         // a reached bonus: "+35"
        case 50: return -4;         // a missing bonus: "-4"
        case 56: return 0;
        default: return static_cast<std::int16_t>((k * 37 + seed * 11) % 200 - 20);
        }
    }
    int seed;
};

const Fixture PLAYER_FIX{17, 8, 255, 0x01020304, 3, 2, 0, 0};
const Fixture CPU_FIX{40, 16, 3, -2, 5, 4, 6, 1};

void apply(const Fixture& f, bool cpu) {
    std::int32_t up = f.up == 255 ? -1 : f.up;
    if (cpu) {
        cpu_entry_count = f.entries; cpu_down_row = f.down; cpu_up_row = up; cpu_total = f.total;
        cpu_sections_done = f.sections; cpu_sections_done_2 = f.sections_2; cpu_current_column = f.column;
    } else {
        entry_count = f.entries; down_row = f.down; up_row = up; player_total = f.total;
        sections_done = f.sections; sections_done_2 = f.sections_2; current_column = f.column;
    }
    std::int32_t(*totals)[TOTAL_FIELDS] = cpu ? cpu_col_totals : col_totals;
    std::int16_t* cells = cpu ? cpu_sheet : sheet;
    for (int i = 0; i < SHEET_COLS * TOTAL_FIELDS; ++i) totals[i / TOTAL_FIELDS][i % TOTAL_FIELDS] = f.total_at(i);
    for (int k = 0; k < SHEET_CELLS; ++k) cells[k] = f.cell_at(k);
}

// The block the layout prescribes for a fixture, written field by field.
std::vector<std::uint8_t> block_of(const Fixture& f, int mode) {
    std::vector<std::uint8_t> b(410, 0);
    b[0] = 2;
    b[1] = f.entries;
    b[2] = f.down;
    b[3] = f.up;
    le32(b, 4, f.total);
    b[8] = f.sections;
    b[9] = f.sections_2;
    b[16] = static_cast<std::uint8_t>(mode);
    b[17] = f.column;
    for (int i = 0; i < 35; ++i) le32(b, 18 + 4 * i, f.total_at(i));
    for (int k = 0; k < 126; ++k) le16(b, 158 + 2 * k, f.cell_at(k));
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
        if (!(cfg_column_mode == 0 && total_row && column_of(k) < current_column)) {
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
        cfg_column_mode = c.mode;
        apply(PLAYER_FIX, false);
        apply(CPU_FIX, true);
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
        EXPECT_EQ(cfg_column_mode, c.mode);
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
        {0, 1, "X"}, {8, 1, "+2"}, {21, 1, "-3"}, {14, 1, "-"}, {60, 1, "-"}, {56, 1, ""},
        {49, 1, "+35"}, {50, 1, "-4"}, {57, 1, std::to_string(PLAYER_FIX.cell_at(57))},
        {0, 0, "3"}, {8, 0, "8"}, {21, 0, "9"}, {14, 0, "-"}, {49, 0, "+35"}, {50, 0, "-4"},
    };
    write_file("in.mvd", block_of(PLAYER_FIX, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k * 10 + c.plusminus);
        program_reset();
        start();
        cfg_upper_plusminus = c.plusminus;
        load_from("in.mvd");
        EXPECT_EQ(pf::get_text("OU", c.k), c.text);
    }
}

// The file's kind (its length) decides alone or against the computer; a
// switch moves the menu checks and "Zug rückgängig" and marks the settings.
TEST_F(Savegame, KindSwitch) {
    std::vector<std::uint8_t> solo = block_of(PLAYER_FIX, 1);
    std::vector<std::uint8_t> duel = solo;
    std::vector<std::uint8_t> cpu = block_of(CPU_FIX, 1);
    duel.insert(duel.end(), cpu.begin(), cpu.end());
    struct Case { const char* what; int vs_before, undo; bool duel_file; int vs_after; bool undo_item, dirty; } cases[] = {
        {"solo file while against the computer, undo allowed", 1, 1, false, 0, true, true},
        {"solo file while against the computer, undo off", 1, 0, false, 0, false, true},
        {"duel file while alone", 0, 1, true, 1, false, true},
        {"solo file while alone", 0, 1, false, 0, true, false},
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
        {0, 4, {"1. Sp.", "2. Sp.", "3. Sp.", "4. Sp."}, "Spalte 5"},
        {1, 0, {"1. Wf", "Ab", "Auf", "4. Sp."}, "7 Spalten"},
        {2, 0, {"1. Wf", "Ab", "Auf", "2. Wf"}, "7 Spalten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        program_reset();
        write_file(SETTINGS_FILE, bytes_of({0x10, 0x01, 0x07, 0, 3, c.mode == 1 ? 2 : 1, 0, 0x2A}));
        start();
        Fixture f = PLAYER_FIX;
        f.column = static_cast<std::uint8_t>(c.column);
        load_bytes(block_of(f, c.mode));
        EXPECT_EQ(cfg_column_mode, c.mode);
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
// anything changes; the edges the format allows still load.
TEST_F(Savegame, FieldsOutOfRangeAreRefused) {
    struct Case { const char* what; std::size_t at; int value; const std::int32_t* field; } cases[] = {
        {"column mode 3", 16, 3, nullptr},             {"column mode 255", 16, 255, nullptr},
        {"column mode 2", 16, 2, &cfg_column_mode},    {"player column 7", 17, 7, nullptr},
        {"player column 6", 17, 6, &current_column},   {"computer column 7", 427, 7, nullptr},
        {"computer column 6", 427, 6, &cpu_current_column}, {"player entries 99", 1, 99, nullptr},
        {"player entries 98", 1, 98, &entry_count},    {"computer entries 99", 411, 99, nullptr},
        {"computer entries 98", 411, 98, &cpu_entry_count}, {"down row 6", 2, 6, nullptr},
        {"down row 7", 2, 7, nullptr},                 {"down row 17", 2, 17, nullptr},
        {"down row 16 (full)", 2, 16, &down_row},      {"down row 5", 2, 5, &down_row},
        {"computer down row 7", 412, 7, nullptr},      {"up row 6", 3, 6, nullptr},
        {"up row 7", 3, 7, nullptr},                   {"up row 16", 3, 16, nullptr},
        {"up row 254", 3, 254, nullptr},               {"up row 255 (full)", 3, 255, &up_row},
        {"up row 8", 3, 8, &up_row},                   {"computer up row 16", 413, 16, nullptr},
        {"computer up row 255", 413, 255, &cpu_up_row},
    };
    std::vector<std::uint8_t> good = block_of(PLAYER_FIX, 1);
    std::vector<std::uint8_t> cpu = block_of(CPU_FIX, 1);
    good.insert(good.end(), cpu.begin(), cpu.end());
    // The fields the reader does not use take any value.
    for (std::size_t unused : {0u, 10u, 13u, 15u, 410u, 420u, 425u, 426u}) good[unused] = 0xAB;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        start();
        play_turns(2);
        Saved mine = player(), theirs = computer();
        Screen shown = screen();
        std::vector<std::uint8_t> bytes = good;
        bytes[c.at] = static_cast<std::uint8_t>(c.value);
        load_bytes(bytes);
        if (c.field) {
            EXPECT_TRUE(hl::asked().empty());
            EXPECT_EQ(*c.field, c.value);
            continue;
        }
        ASSERT_EQ(hl::asked().size(), 1u);
        EXPECT_EQ(hl::asked()[0].text, "Spieldatei fehlerhaft. Abbruch!");
        EXPECT_EQ(hl::asked()[0].buttons, pf::MB_OK);
        EXPECT_TRUE(player() == mine);
        EXPECT_TRUE(computer() == theirs);
        EXPECT_TRUE(screen() == shown);
        EXPECT_EQ(cfg_column_mode, 1);
        EXPECT_EQ(cfg_dirty, 0);
    }
}

// An up column stored as full (255) takes no entry after loading, even where
// a cell of it is still empty; a pointer at row 0 does.
TEST_F(Savegame, FullUpColumnStaysClosed) {
    struct Case { int up; bool taken; } cases[] = {{255, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        program_reset();
        start();
        play_alone();
        Fixture f = PLAYER_FIX;
        f.up = static_cast<std::uint8_t>(c.up);
        std::vector<std::uint8_t> bytes = block_of(f, 1);
        le16(bytes, 158 + 2 * cell_index(0, 2), 0);  // "Einer" of the up column still empty
        load_bytes(bytes);
        ASSERT_TRUE(hl::asked().empty());
        EXPECT_EQ(up_row, c.up);
        hl::click("Wurf1");
        hl::click("OU", cell_index(0, 2));
        EXPECT_EQ(sheet[cell_index(0, 2)] != 0, c.taken);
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
            EXPECT_EQ(cfg_column_mode, c.mode);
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
    Fixture f = PLAYER_FIX;
    std::vector<std::uint8_t> bytes = block_of(f, 1);
    // Column 3: upper section complete, one lower cell empty; column 5: lower
    // section complete, one upper cell empty.
    for (int r : {0, 1, 2, 3, 4, 5}) le16(bytes, 158 + 2 * cell_index(r, 3), 5);
    le16(bytes, 158 + 2 * cell_index(9, 3), 0);
    for (int r = 8; r <= 15; ++r) le16(bytes, 158 + 2 * cell_index(r, 5), 20);
    le16(bytes, 158 + 2 * cell_index(2, 5), 0);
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
