// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random play: whole runs of the program driven by any mix of what a
// player can do (rolls, holds, arrows, take-over, cell clicks, undo, new game,
// opponent switches, preferences, save and load, the top-ten dialog, clicks
// during the computer's turn), with the game's invariants checked after every
// input.  MORVADEL_RANDOM_RUNS sets the number of runs (default 1000), which
// eight tests share out by their number.
#include <algorithm>
#include <array>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

constexpr int DOWN_ORDER[14] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int UP_ORDER[14] = {15, 14, 13, 12, 11, 10, 9, 8, 5, 4, 3, 2, 1, 0};

// The two sections of a column: rows 0-5 and rows 8-15.
constexpr int SECTION_FIRST[2] = {0, 8}, SECTION_LAST[2] = {5, 15};

// The category cells in index order.  The checks below run after every input
// of thousands of runs, mostly in unoptimised builds, where every small
// helper costs a call: they walk this list and the sections' rows instead of
// asking row by row.
constexpr std::array<int, CATEGORY_CELLS> CATEGORY_CELL_LIST = [] {
    std::array<int, CATEGORY_CELLS> list{};
    int n = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k))) list[static_cast<std::size_t>(n++)] = k;
    return list;
}();

// The cells of both sheets and the roll buttons, looked up once per run.
pf::Ctl g_cells[2][SHEET_CELLS];
pf::Ctl g_roll[2];
void find_controls() {
    for (int k = 0; k < SHEET_CELLS; ++k) {
        g_cells[0][k] = pf::ctl("OU", k);
        g_cells[1][k] = pf::ctl("CM", k);
    }
    g_roll[0] = pf::ctl("Wurf1");
    g_roll[1] = pf::ctl("Wurf2");
}
const pf::Ctl* cells_of(const char* array) { return g_cells[array[0] == 'C' ? 1 : 0]; }
bool roll_offered(int button) { return pf::get(g_roll[button], pf::P_ENABLED) != 0; }

// What the checks need of one sheet, counted in one pass over it once per
// state: the entries of each column and of all, each section's points (a
// zero entry counts none) and whether it is full (0: upper, 1: lower).
struct SheetFacts {
    int filled[SHEET_COLS];
    int all;
    int points[SHEET_COLS][2];
    bool full[SHEET_COLS][2];
};
SheetFacts facts_of(const std::int16_t* s) {
    SheetFacts f{};
    for (int c = 0; c < SHEET_COLS; ++c)
        for (int part = 0; part < 2; ++part) {
            int n = 0, points = 0;
            for (int r = SECTION_FIRST[part]; r <= SECTION_LAST[part]; ++r) {
                const std::int16_t v = s[r * SHEET_COLS + c];
                if (v != EMPTY_CELL) ++n;
                if (v != ZERO_ENTRY) points += v;
            }
            f.filled[c] += n;
            f.points[c][part] = points;
            f.full[c][part] = n == SECTION_LAST[part] - SECTION_FIRST[part] + 1;
        }
    for (int c = 0; c < SHEET_COLS; ++c) f.all += f.filled[c];
    return f;
}
// Both sheets as they stand now.
struct Facts { SheetFacts player, cpu; };
Facts facts_now() { return {facts_of(sheet), facts_of(cpu_sheet)}; }
bool all_entered(const SheetFacts& f) { return f.all == CATEGORY_CELLS; }

// The player's column rules, judged from the outside: may cell k take dice
// rolled `rolls` times?
bool allowed_at(int k, int rolls) {
    const int r = row_of(k), c = column_of(k);
    if (!is_clickable_cell(k) || sheet[k] != EMPTY_CELL) return false;
    if (play_rules.column_mode == 0) return c == current_column;
    if (c == 0 && rolls > 1) return false;
    if (play_rules.column_mode == 2 && c == 3 && rolls > 2) return false;
    if (c == 1) return r == down_row;
    if (c == 2) return r == up_row;
    return true;
}

// The top-ten list as it stood, compared in place with the list now.
struct Hs { std::int32_t points[HS_PLACES]; std::string names[HS_PLACES]; };
Hs hs_now() {
    Hs h;
    std::copy(hs_points, hs_points + HS_PLACES, h.points);
    std::copy(hs_names, hs_names + HS_PLACES, h.names);
    return h;
}
bool hs_is(const Hs& h) {
    if (std::memcmp(h.points, hs_points, sizeof hs_points) != 0) return false;
    for (int i = 0; i < HS_PLACES; ++i)
        if (h.names[i] != hs_names[i]) return false;
    return true;
}

// The player's sheet and grand total as they stood, compared in place with
// the sheet now.
struct SheetCopy { std::int16_t cells[SHEET_CELLS]; std::int32_t total; };
SheetCopy sheet_now() {
    SheetCopy s;
    std::memcpy(s.cells, sheet, sizeof sheet);
    s.total = player_total;
    return s;
}
bool sheet_is(const SheetCopy& s) { return s.total == player_total && std::memcmp(s.cells, sheet, sizeof sheet) == 0; }

// Sums, bonus and totals of one side agree with its cells.  The message is
// put together only for a broken one.
std::string check_sums(const char* side, const Side& of, const SheetFacts& f) {
    const std::int16_t* total_row = of.sheet + ROW_TOTAL * SHEET_COLS;
    std::int32_t sum = 0;
    for (int c = 0; c < SHEET_COLS; ++c) {
        const std::int32_t* t = of.totals[c];
        const int upper = f.points[c][0], lower = f.points[c][1];
        const char* broken = nullptr;
        if (t[UPPER_SUM] != upper) broken = "upper sum";
        else if (t[LOWER_SUM] != lower) broken = "lower sum";
        else if (t[BONUS_GRANTED] == 1 && upper < 63) broken = "bonus without the points";
        else if (t[BONUS_GRANTED] == 0 && upper >= 64) broken = "bonus missing";
        else if (t[COLUMN_TOTAL] != upper + lower + BONUS_POINTS * t[BONUS_GRANTED]) broken = "column total";
        else if (f.filled[c] > 0 && total_row[c] != t[COLUMN_TOTAL]) broken = "total cell";
        if (broken) return std::string(side) + " column " + std::to_string(c) + ": " + broken;
        sum += t[COLUMN_TOTAL];
    }
    if (sum != *of.total) return std::string(side) + ": grand total";
    return "";
}

// Every cell's text agrees with the sheet: an empty cell shows nothing, an
// entered one something.
std::string check_texts(const Side& of) {
    const pf::Ctl* cells = cells_of(of.cells);
    const std::int16_t* s = of.sheet;
    for (const int k : CATEGORY_CELL_LIST)
        if (pf::get_text(cells[k]).empty() != (s[k] == EMPTY_CELL))
            return std::string(of.cells) + " cell " + std::to_string(k) + " shows what the sheet does not hold";
    return "";
}

// Finished parts look finished: complete sections (modes 1, 2) or the columns
// already played (mode 0).
std::string check_looks(const Side& of, const SheetFacts& f, bool all_done) {
    const pf::Ctl* cells = cells_of(of.cells);
    const int column_now = *of.current_column, colour = of.cell_colour;
    for (int c = 0; c < SHEET_COLS; ++c)
        for (int part = 0; part < 2; ++part) {
            const bool done = play_rules.column_mode == 0 ? (all_done || c < column_now) : f.full[c][part];
            if (!done) continue;
            for (int r = SECTION_FIRST[part]; r <= SECTION_LAST[part]; ++r)
                if (pf::get(cells[r * SHEET_COLS + c], pf::P_BACKCOLOR) == colour)
                    return std::string(of.cells) + " column " + std::to_string(c) + " row " + std::to_string(r) +
                           " lacks the finished look";
        }
    return "";
}

// The down (column 1) and up (column 2) pointers name the next row of their
// order; in seven-column play the column is filled in that order.  n is the
// column's entries.
std::string check_pointer(int c, int n, const int (&order)[14], int pointer, int end_mark, const char* name) {
    if (play_rules.column_mode != 0)
        for (int i = 0; i < 14; ++i)
            if ((sheet[order[i] * SHEET_COLS + c] != EMPTY_CELL) != (i < n)) return std::string(name) + " column out of order";
    const int expected = n == 14 ? end_mark : order[n];
    // A full up column comes back from a saved game as its stored low byte.
    if (pointer != expected && !(n == 14 && end_mark == -1 && pointer == 255)) return std::string(name) + " pointer " + std::to_string(pointer);
    return "";
}

// The strong computer and the coach play by the one set of rules whose
// column tables the test makes once in the build's shared table folder (the
// first test process to need them computes them, all kinds at once on
// threads of their own) and hands every run as cache files beside its
// program.
constexpr int STRONG_THRESHOLD = 63;
constexpr bool STRONG_PLUS = true;
bool strong_rules() {
    return play_rules.bonus_threshold == STRONG_THRESHOLD && (play_rules.pentoro_plus != 0) == STRONG_PLUS;
}

std::string table_path(const std::string& dir, int k) {
    return pf::path_join(dir, table_file_name(static_cast<ColumnKind>(k), STRONG_THRESHOLD, STRONG_PLUS));
}

// A file another process is writing at the same time only ever appears
// whole: each is written under a name of this process and then renamed.
void make_tables_once(const std::string& dir) {
    static bool made = false;
    if (made) return;
    made = true;
    std::filesystem::create_directories(dir);
    std::vector<std::thread> workers;
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        if (std::filesystem::exists(table_path(dir, k))) continue;
        workers.emplace_back([k, dir] {
            const auto kind = static_cast<ColumnKind>(k);
            std::vector<float> v(TABLE_SIZE);
            solve_column(kind, STRONG_THRESHOLD, STRONG_PLUS, v.data());
            const std::vector<std::uint8_t> b = table_encode(kind, STRONG_THRESHOLD, STRONG_PLUS, v.data());
            const std::string file = table_path(dir, k), part = file + "." + std::to_string(getpid()) + ".part";
            FILE* f = std::fopen(part.c_str(), "wb");
            const bool written = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
            if (f && std::fclose(f) == 0 && written) std::filesystem::rename(part, file);
        });
    }
    for (std::thread& w : workers) w.join();
    for (int k = 0; k < COLUMN_KINDS; ++k) ASSERT_TRUE(std::filesystem::exists(table_path(dir, k))) << table_path(dir, k);
}

// The column mode the game on screen was started (or loaded) in; a finished
// game may see the mode changed before the next one starts.
int g_game_mode = 0;

// The state invariants that hold between any two inputs; f holds the counts
// of both sheets as they stand.
std::string check_state(const Facts& f) {
    if (cpu_turn_active != 0) return "the computer's turn is still marked active";
    if (!pf::panel_text(PANEL_CPU).empty()) return "panel 7 still shows the computer's turn";
    if (std::string e = check_sums("player", PLAYER_SIDE, f.player); !e.empty()) return e;
    if (std::string e = check_sums("computer", CPU_SIDE, f.cpu); !e.empty()) return e;
    if (std::string e = check_texts(PLAYER_SIDE); !e.empty()) return e;
    if (std::string e = check_texts(CPU_SIDE); !e.empty()) return e;
    if (std::string e = check_pointer(1, f.player.filled[1], DOWN_ORDER, down_row, 16, "down"); !e.empty()) return e;
    if (std::string e = check_pointer(2, f.player.filled[2], UP_ORDER, up_row, -1, "up"); !e.empty()) return e;
    if (f.cpu.all > f.player.all) return "the computer has more entries than the player";

    const bool done = all_entered(f.player);
    if (play_rules.column_mode == 0) {
        for (int c = 0; c < SHEET_COLS; ++c) {
            const int n = f.player.filled[c];
            if (!done && c < current_column && n != 14) return "an earlier column was left unfinished";
            if (!done && c > current_column && n != 0) return "a later column has entries";
        }
        if (!done && f.player.filled[current_column] != entry_count) return "entry count differs from the column";
        if (!done && f.player.filled[current_column] == 14) return "the current column is full, the game stuck";
    } else if (!done) {  // a finished game's counters may follow another mode chosen since
        if (f.player.all != entry_count) return "entry count differs from the sheet";
        int sections = 0, sections_2 = 0;
        for (int c = 1; c < SHEET_COLS; ++c)
            for (int part = 0; part < 2; ++part)
                if (f.player.full[c][part]) {
                    ++sections;
                    if (c != 3) ++sections_2;
                }
        if (sections_done != sections) return "sections_done differs from the sheet";
        if (play_rules.column_mode == 2 && sections_done_2 != sections_2) return "sections_done_2 differs from the sheet";
    }
    const bool cpu_done = play_rules.column_mode == 0 && cpu_current_column == 0 && f.cpu.filled[0] == 14;
    if (play_rules.column_mode != g_game_mode) return "";
    if (std::string e = check_looks(PLAYER_SIDE, f.player, done); !e.empty()) return e;
    if (std::string e = check_looks(CPU_SIDE, f.cpu, cpu_done); !e.empty()) return e;

    // Dice: held and shown only while rolled in this turn.
    const bool in_play = has_rolled == 1 && roll_count > 0;
    for (int i = 0; i < 5; ++i) {
        if (held[i] != 0 && !in_play) return "a die is held that was never rolled";
        if (in_play && (dice[i] < 1 || dice[i] > 6)) return "a rolled die without a face";
    }

    // A running game can always be finished by legal moves.
    if (done) {
        if (game_active != 0 || has_rolled != 0) return "a complete game still runs";
        if (roll_offered(0) || roll_offered(1)) return "rolling offered after the end";
        return "";
    }
    if (has_rolled == 1) {
        if (game_active != 1) return "rolled dice in a game that does not run";
        bool any = false;
        for (int k = 0; k < SHEET_CELLS && !any; ++k) any = allowed_at(k, roll_count);
        if (!any) return "rolled dice with no cell to take them";
        // A tip stands in the main panel in place of the request until the next input.
        if (roll_count < 3 && roll_locked == 0 && !roll_offered(0)) {
            const std::string main_panel = pf::panel_text(PANEL_MAIN);
            if (main_panel != "Bitte nun in den Block eintragen" && main_panel.rfind("Tipp: ", 0) != 0)
                return "rolling refused with rolls left";
        }
    } else {
        if (roll_locked != 0) return "locked without dice";
        if (!roll_offered(0) || !pf::get(g_roll[0], pf::P_VISIBLE)) return "cannot roll in a running game";
    }
    return "";
}

// One seeded run of the program.
class RandomRun {
public:
    RandomRun(std::uint64_t seed, const std::string& folder, const std::string& tables)
        : rng(seed), folder(folder), tables(tables) {}

    // Returns the first violation, or "" when the run held.
    std::string play(int inputs) {
        start();
        find_controls();
        hl::during_pause([this] { during_turn(); });
        hl::while_waiting([this] { in_dialog(); });
        // Counted once per state: the checks of one input and of the state
        // it leaves all read these, and the next input starts from them.
        Facts facts = facts_now();
        hs_seen = hs_now();
        std::string why = check_state(facts);
        for (step = 0; step < inputs && why.empty(); ++step) {
            try {
                why = one_input(facts);
                if (!hs_is(hs_seen)) hs_seen = hs_now();
            } catch (const hl::Stall& s) {
                why = std::string("the program waited for input: ") + s.what();
            }
            if (why.empty()) why = dialog_failure;
            if (why.empty()) why = check_state(facts);
        }
        hl::during_pause(nullptr);
        hl::while_waiting(nullptr);
        if (why.empty()) return "";
        std::ostringstream out;
        out << why << " (after input " << step << ", " << action_text() << ", mode " << play_rules.column_mode
            << (cfg_vs_computer ? ", against the computer" : ", alone") << ")";
        return out.str();
    }
    int step = 0, games_ended = 0, undos = 0, clicks_in_turns = 0, tips = 0, strong_turns = 0;

private:
    std::mt19937_64 rng;
    std::string folder, tables;
    // The last input, put into words only for a failure's message: its name
    // and up to two numbers ("cell 12", "dice control 3 of die 4").
    static constexpr int NONE = -1000;
    const char* last_action = "";
    int action_number = NONE, action_die = NONE;
    std::string dialog_failure;
    // The top-ten list as it stood before the coming input: nothing between
    // two inputs changes it, so it is copied again only when one did.
    Hs hs_seen;
    bool undo_expected = false;
    int undo_choice = 0, undo_choice_pending = -1;  // the player's own undo setting
    SheetCopy before_last_entry{};
    int inserts_this_game = 0;

    int below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void start() {
        const int mode = below(3);
        int options = below(64) & ~OPT_CONFIRM;
        const bool vs = chance(40), strong = chance(40);
        // The strong computer and the coach play by the rules of the tables made.
        if (strong || chance(50)) options = (options & ~OPT_BONUS64) | (STRONG_PLUS ? OPT_PENTORO : 0);
        undo_choice = options & OPT_UNDO ? 1 : 0;
        std::vector<std::uint8_t> b = {0x10, 0x01, static_cast<std::uint8_t>(0x06 | (vs ? 8 : 0)), 0,
                                       static_cast<std::uint8_t>(below(6)), static_cast<std::uint8_t>(mode),
                                       static_cast<std::uint8_t>(strong ? 1 : 0), static_cast<std::uint8_t>(options)};
        std::filesystem::create_directories(folder);
        for (int k = 0; k < COLUMN_KINDS; ++k)
            std::filesystem::create_hard_link(table_path(tables, k), table_path(folder, k));
        std::vector<char> chars(b.begin(), b.end());
        FILE* f = std::fopen(pf::path_join(folder, SETTINGS_FILE).c_str(), "wb");
        std::fwrite(chars.data(), 1, chars.size(), f);
        std::fclose(f);
        hl::set_folder(folder);
        hl::seed(rng());
        app_start();
        g_game_mode = play_rules.column_mode;
    }

    void act(const char* name, int number = NONE, int die = NONE) {
        last_action = name;
        action_number = number;
        action_die = die;
    }
    std::string action_text() const {
        std::string text = last_action;
        if (action_number != NONE) text += " " + std::to_string(action_number);
        if (action_die != NONE) text += " of die " + std::to_string(action_die);
        return text;
    }

    // Clicks a player might make while the computer plays; they must be lost.
    void during_turn() {
        if (roll_offered(0) || roll_offered(1))
            dialog_failure = "the roll buttons look enabled during the computer's turn";
        if (!chance(30)) return;
        clicks_in_turns += 2;
        hl::queue_click("Wurf1");
        hl::queue_click("OU", random_empty_cell());
        hl::queue_click("hs_ok");
    }

    // The top-ten dialog of a game end comes after the computer's turn is over.
    void in_dialog() {
        if (pf::form_loaded("frm4") && (cpu_turn_active != 0 || !pf::panel_text(PANEL_CPU).empty()))
            dialog_failure = "the top-ten dialog opened during the computer's turn";
    }

    int random_empty_cell() {
        int cells[SHEET_CELLS], n = 0;
        for (const int k : CATEGORY_CELL_LIST)
            if (sheet[k] == EMPTY_CELL) cells[n++] = k;
        return n == 0 ? below(SHEET_CELLS) : cells[below(n)];
    }
    int allowed_cell() {
        int cells[SHEET_CELLS], n = 0;
        const int rolls = roll_locked ? 0 : roll_count;
        for (const int k : CATEGORY_CELL_LIST)
            if (allowed_at(k, rolls)) cells[n++] = k;
        return n == 0 ? -1 : cells[below(n)];
    }

    // Runs the queued events; a top-ten dialog a game end opens is closed.
    static void run_with_dialog_close() {
        hl::queue_click("hs_ok");
        hl::run();
    }

    void prefs(bool ok) {
        static RandomRun* self;
        self = this;
        pf::on("lbl7", pf::EV_CLICK, [](const pf::Event&) { self->change_prefs(); });
        hl::queue_key('E', pf::MOD_CTRL);
        hl::queue_click("lbl7");
        hl::queue_click(ok ? "pref_ok" : "pref_cc");
        undo_choice_pending = -1;
        run_with_dialog_close();
        if (ok && undo_choice_pending >= 0) undo_choice = undo_choice_pending;
    }
    // What a player can change in the open dialog: only enabled controls.
    void change_prefs() {
        // The strong computer is chosen only under the rules of the tables,
        // and those rules stay while it plays.
        if (pf::get("pref_strong", pf::P_ENABLED) && chance(20))
            pf::set("pref_strong", pf::P_VALUE, strong_rules() && chance(60) ? 1 : 0);
        const bool keep_rules = pf::get("pref_strong", pf::P_VALUE) != 0;
        for (const char* box : {"pref_pm", "pref_b64", "pref_k50p", "pref_back", "pref_vorsor", "pref_au"})
            if (pf::get(box, pf::P_ENABLED) && chance(30)) {
                if (keep_rules && (std::strcmp(box, "pref_b64") == 0 || std::strcmp(box, "pref_k50p") == 0)) continue;
                const int v = chance(50) ? 1 : 0;
                pf::set(box, pf::P_VALUE, std::strcmp(box, "pref_au") == 0 ? v && chance(20) : v);
                if (std::strcmp(box, "pref_back") == 0) undo_choice_pending = v;
            }
        if (chance(30)) {
            const int m = below(3);
            if (pf::get("pref_sp", m, pf::P_ENABLED))
                for (int i = 0; i < 3; ++i) pf::set("pref_sp", i, pf::P_VALUE, i == m);
        }
        if (chance(20)) {
            const int w = below(6);
            for (int i = 0; i < 6; ++i) pf::set("pref_wf", i, pf::P_VALUE, i == w);
        }
    }

    void forget_undo() { undo_expected = false; }

    // One input from the state `now` describes; `now` is then counted anew
    // for the state the input leaves.
    std::string one_input(Facts& now) {
        const SheetCopy before = sheet_now();
        const int filled_before = now.player.all;
        const int column_before = current_column;
        const int undo_setting = cfg_undo;
        const int cpu_filled_before = now.cpu.all;
        const int rolls_before = roll_count;
        std::int32_t dice_before[5], held_before[5];
        std::memcpy(dice_before, dice, sizeof dice);
        std::memcpy(held_before, held, sizeof held);
        bool is_undo = false, resets = false, entering = false, is_tip = false;

        // Most inputs move the game on, so that runs reach the game's end.
        int pick = below(1000);
        if (chance(55)) pick = has_rolled && !(roll_count < 3 && chance(25)) ? 400 : 0;
        if (pick < 300) {
            act("roll");
            hl::queue_click(chance(50) ? "Wurf1" : "Wurf2");
            run_with_dialog_close();
        } else if (pick < 560) {
            const int k = chance(90) ? allowed_cell() : random_empty_cell();
            act("cell", k);
            entering = true;
            if (cfg_confirm_entry && chance(30)) hl::answer(pf::ID_CANCEL);
            hl::queue_click("OU", k < 0 ? random_empty_cell() : k);
            run_with_dialog_close();
        } else if (pick < 760) {
            const int i = below(5);
            const int what = below(9);
            act("dice control", what, i);
            switch (what) {
            case 0: hl::mousedown("Wok", i, pf::MOUSE_LEFT); break;
            case 1: hl::mousedown("Wok", i, pf::MOUSE_RIGHT); break;
            case 2: hl::dblclick("Wok", i); break;
            case 3: hl::mousedown("Wim", i, chance(70) ? pf::MOUSE_LEFT : pf::MOUSE_RIGHT); break;
            case 4: hl::click("Wokb", i); break;
            case 5: hl::click(chance(50) ? "arup" : "ardo", i); break;
            case 6: hl::click(chance(50) ? "ubn1" : "umdr1"); break;
            case 7: hl::click(chance(50) ? "sort1" : "sort2"); break;
            default:
                // The real window hands a double click whose first click hid the
                // hold mark to that hidden mark.
                if (!pf::get("Wok", i, pf::P_VISIBLE)) {
                    pf::Event e{pf::EV_DBLCLICK, "Wok"};
                    e.index = i;
                    pf::dispatch(e);
                }
                break;
            }
        } else if (pick < 830) {
            act("undo");
            is_undo = true;
            hl::menu(MI_UNDO);
        } else if (pick < 835) {
            act("new game");
            resets = true;
            if (chance(50)) hl::menu(MI_NEW);
            else hl::key('N', pf::MOD_CTRL);
        } else if (pick < 870) {
            act("opponent switch");
            forget_undo();
            hl::menu(chance(50) ? MI_ALONE : MI_VS_CPU);
        } else if (pick < 900) {
            act("preferences");
            prefs(chance(60));
        } else if (pick < 915) {
            act("save");
            hl::answer_file(pf::path_join(folder, "r.mvd"));
            hl::queue_menu(MI_SAVE);
            hl::run();
        } else if (pick < 930) {
            act("load");
            const std::string file = pf::path_join(folder, "r.mvd");
            if (std::filesystem::exists(file)) {
                resets = true;
                hl::answer_file(file);
                hl::queue_menu(MI_LOAD);
                run_with_dialog_close();
            }
        } else if (pick < 960 || (pick < 990 && !strong_rules())) {
            act("top ten");
            hl::queue_menu(MI_HIGHSCORES);
            run_with_dialog_close();
        } else if (pick < 990) {
            act("tip");
            is_tip = true;
            ++tips;
            if (chance(50)) hl::menu(MI_TIP);
            else hl::key('T', pf::MOD_CTRL);
        } else {
            act("ctrl+s");
            hl::answer_file(pf::path_join(folder, "r.mvd"));
            hl::key('S', pf::MOD_CTRL);
        }

        // From here on nothing changes the game: what is counted now is the
        // state every check below and the next input see.
        now = facts_now();
        const int filled = now.player.all;
        const bool sheet_changed = !sheet_is(before);
        const bool moved = sheet_changed || roll_count != rolls_before || std::memcmp(dice, dice_before, sizeof dice) != 0 ||
                           std::memcmp(held, held_before, sizeof held) != 0;
        if (play_rules.strong_cpu && now.cpu.all > cpu_filled_before) ++strong_turns;
        // A tip shows, it plays nothing; any other input takes its marks away.
        if (is_tip) return moved ? "the tip changed the game" : "";
        // (A click on a disabled control reaches nothing, and the marks may stay.)
        if (moved && coach_marked_cell() >= 0) return "the coach's cell mark outlived a move";
        for (int i = 0; i < 5 && moved; ++i)
            if (coach_marked_die(i)) return "the coach's die mark outlived a move";
        if (resets) {
            g_game_mode = play_rules.column_mode;
            inserts_this_game = 0;
            forget_undo();
        }
        if (!hs_is(hs_seen) && ++inserts_this_game > 1) return "one game entered the top ten twice";
        // The settings file keeps the player's own choice; a new game plays by it.
        if (((conf_encode()[7] >> 4) & 1) != undo_choice) return "the settings would store another undo choice";
        if (resets && cfg_undo != undo_choice) return "a new game does not play by the player's undo choice";
        if (!resets && !is_undo && filled == CATEGORY_CELLS && filled_before < CATEGORY_CELLS) ++games_ended;
        if (is_undo && sheet_changed) ++undos;

        if (is_undo) {
            if (undo_expected && !sheet_is(before_last_entry)) return "undo restored something else than the last entry";
            if (!undo_expected && sheet_changed) return "undo changed a game with nothing to take back";
            return "";
        }
        if (resets) return "";
        if (filled > filled_before + 1) return "one input made more than one entry";
        if (filled < filled_before) return "entries vanished";
        if (filled == filled_before + 1) {
            if (!entering) return "an entry nobody clicked";
            if (roll_count != 0) return "dice were rolled after the entry without a click";
            undo_expected = undo_setting == 1 && cfg_vs_computer == 0;
            before_last_entry = before;
            // A column's or the game's end leaves nothing to take back.
            if (current_column != column_before || all_entered(now.player)) forget_undo();
        }
        return "";
    }
};

int runs_wanted() {
    const char* env = std::getenv("MORVADEL_RANDOM_RUNS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 1000;
}

// The runs are shared out over this many tests by their number, so that
// they run beside each other and beside the rest of the suite.
constexpr int SHARDS = 8;

}  // namespace

class RandomPlay : public Morvadel, public testing::WithParamInterface<int> {};

// Thousands of seeded runs across the three column modes, alone and against
// the computer; a failure names the seed, the input and the broken invariant.
TEST_P(RandomPlay, InvariantsHoldAfterEveryInput) {
    const int runs = runs_wanted(), first = runs * GetParam() / SHARDS, end = runs * (GetParam() + 1) / SHARDS;
    long inputs = 0, ended = 0, undos = 0, blind = 0, tips = 0, strong_turns = 0;
    const std::string tables = MORVADEL_TABLE_DIR;
    make_tables_once(tables);
    for (int run = first; run < end; ++run) {
        program_reset();
        const std::string dir = folder + "/run";
        std::filesystem::remove_all(dir);
        RandomRun r(static_cast<std::uint64_t>(run) * 7919 + 1, dir, tables);
        const std::string why = r.play(500);
        inputs += r.step;
        ended += r.games_ended;
        undos += r.undos;
        blind += r.clicks_in_turns;
        tips += r.tips;
        strong_turns += r.strong_turns;
        ASSERT_EQ(why, "") << "seed run " << run;
    }
    std::printf("random play: runs %d to %d, %ld inputs, %ld games played to the end, %ld undos, %ld clicks during "
                "the computer's turns, %ld tips, %ld turns of the strong computer\n",
                first, end - 1, inputs, ended, undos, blind, tips, strong_turns);
    if (end - first >= 50) {  // a few runs may happen to ask for neither
        EXPECT_GT(tips, 0);
        EXPECT_GT(strong_turns, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomPlay, testing::Range(0, SHARDS));
