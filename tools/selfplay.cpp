// SPDX-License-Identifier: GPL-3.0-or-later
// morvadel-selfplay: plays computer-only games on the headless backend, with
// no window, and prints per column mode the mean, spread and range of the
// totals, the turns without entry and the fallback counts.  Every turn is
// checked against the rules (tools/invariants.cpp); a violation ends the run
// with exit code 1, naming game and turn.  --trace writes JSON lines from
// which the computer's play can be replayed.  --paired seeds each roll's
// dice by seed, game, turn and roll, so that two players (--lookahead on and off)
// can be compared game by game on the same dice, and a run split in slices.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "app/app.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"
#include "tools/selfplay.h"

namespace {

struct Options {
    long games = 1000;
    int mode = -1;  // -1 = all three
    std::uint64_t seed = 1;
    bool trace = false;
    bool strong = false;  // --player strong: the strong player instead of the rule system
    std::string tables;   // --tables DIR: the column tables' cache; beside the tool when not given
    bool lookahead = true;  // --lookahead off: the strong player without its look one turn ahead
    bool paired = false;    // --paired: each turn's dice from a generator seeded by seed, game and turn
    long first_game = 1;    // --first-game G: the games are numbered from G (with --paired, a slice of a run)
    bool totals = false;    // --totals: one line per game with its final total
};

struct ModeStats {
    long games = 0;
    double mean = 0, m2 = 0;  // running mean and sum of squared deviations
    int min = 0, max = 0;
    long no_choice = 0, late = 0, first_roll = 0, fallback_entries = 0;
};

// What the observers collect during one turn.
struct TurnLog {
    long game = 0;
    int turn = 0;
    LastRoll last{};
    int last_choice = -1;
    std::vector<int> draws;  // n, result, n, result, ...
};
TurnLog g_log;
bool g_trace = false;
bool g_paired = false;
std::uint64_t g_seed = 0;
std::filesystem::path g_folder;  // the run's own empty program folder

// A generator state of its own for each roll of each game, so that two runs
// of the same seed roll the same dice in every turn whatever either player
// kept before (splitmix64 of the numbers).
std::uint64_t turn_seed(std::uint64_t seed, long game, int turn) {
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(game) * 0xBF58476D1CE4E5B9ULL +
                      static_cast<std::uint64_t>(turn) * 0x94D049BB133111EBULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void on_draw(int n, int result) {
    g_log.draws.push_back(n);
    g_log.draws.push_back(result);
}

void print_ints(const std::int32_t* v, int n) {
    std::fputc('[', stdout);
    for (int i = 0; i < n; ++i) std::printf(i ? ",%d" : "%d", v[i]);
    std::fputc(']', stdout);
}

void on_decision(int choice) {
    // Each roll of a paired run draws from its own generator: the dice
    // rolled again are the same whatever was kept.
    if (g_paired) pf::random_seed(turn_seed(g_seed, g_log.game, g_log.turn * 4 + cpu_roll_count + 1));
    std::copy(eval_dice, eval_dice + 5, g_log.last.dice);
    g_log.last.roll = cpu_roll_count;
    g_log.last_choice = choice;
    if (g_trace) {
        std::printf("{\"game\":%ld,\"turn\":%d,\"roll\":%d,\"dice\":", g_log.game, g_log.turn, cpu_roll_count);
        print_ints(eval_dice, 5);
        std::printf(",\"held\":");
        print_ints(cpu_held, 5);
        std::printf(",\"draws\":[");
        for (std::size_t i = 0; i < g_log.draws.size(); i += 2)
            std::printf(i ? ",[%d,%d]" : "[%d,%d]", g_log.draws[i], g_log.draws[i + 1]);
        std::printf("],\"choice\":%d}\n", choice);
    }
    g_log.draws.clear();
}

[[noreturn]] void violation(const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "violation in mode %d, game %ld, turn %d: %s\n", play_rules.column_mode, g_log.game, g_log.turn,
                 why.c_str());
    std::filesystem::remove_all(g_folder);
    std::exit(1);
}

void play_game(ModeStats& st, const Options& o) {
    new_game();
    int entries = 0;
    for (g_log.turn = 1; g_log.turn <= CATEGORY_CELLS; ++g_log.turn) {
        if (o.paired) pf::random_seed(turn_seed(o.seed, g_log.game, g_log.turn * 4 + 1));
        TurnBefore before;
        take_before(CPU_SIDE, before);
        g_log.last_choice = -1;
        cpu_turn();
        std::string why;
        const int cell = entered_cell(CPU_SIDE, before, why);
        if (cell == -2) violation(why);
        if (cell >= 0) ++entries;
        if (cell >= 0 && g_log.last_choice < 0) ++st.fallback_entries;
        if (play_rules.column_mode == 2 && cell < 0) violation("mode 2 turn without entry");
        why = check_turn(before, g_log.last, cell);
        if (!why.empty()) violation(why);
        // The player's side ends a game; the computer's turns never do.
        if (pf::panel_text(PANEL_MAIN) == "Spiel beendet") violation("the computer's turn ended the game");
        if (g_trace) {
            const int points = cell >= 0 ? (cpu_sheet[cell] == ZERO_ENTRY ? 0 : cpu_sheet[cell]) : 0;
            std::printf("{\"game\":%ld,\"turn\":%d,\"cell\":%d,\"points\":%d}\n", g_log.game, g_log.turn, cell, points);
        }
    }
    if (filled_cells(CPU_SIDE) != entries) violation("filled cells differ from the entries made");
    if (play_rules.column_mode != 1 && entries != CATEGORY_CELLS) violation("sheet not full at the end");
    if (cpu_current_column != 0) violation("single-column play did not wrap to column 0");
    // After its 98 turns the computer plays no more.
    const int turns_before = cpu_entry_count;
    cpu_turn();
    if (filled_cells(CPU_SIDE) != entries || cpu_entry_count != turns_before) violation("the computer played after its last turn");

    if (o.totals) std::printf("game %ld total %d\n", g_log.game, static_cast<int>(cpu_total));
    ++st.games;
    const double delta = cpu_total - st.mean;
    st.mean += delta / static_cast<double>(st.games);
    st.m2 += delta * (cpu_total - st.mean);
    st.min = st.games == 1 ? cpu_total : std::min(st.min, static_cast<int>(cpu_total));
    st.max = st.games == 1 ? cpu_total : std::max(st.max, static_cast<int>(cpu_total));
    st.no_choice += cpu_no_choice_count;
    st.late += cpu_late_fallbacks;
    st.first_roll += cpu_first_roll_fallbacks;
}

void run_mode(int mode, const Options& o) {
    play_rules.column_mode = mode;
    conf_apply();
    if (o.strong) {
        const auto computing = std::chrono::steady_clock::now();
        const int computed = strong_tables_make_cached(mode, o.tables);
        std::fprintf(stderr, "mode %d: column tables ready in %.1f s (%d computed, the rest read from %s)\n", mode,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - computing).count(), computed,
                     o.tables.c_str());
    }
    pf::random_seed(o.seed);
    if (o.trace)
        std::printf("{\"mode\":%d,\"threshold\":%d,\"pentoro_plus\":%d,\"seed\":%llu}\n", mode, play_rules.bonus_threshold,
                    play_rules.pentoro_plus, static_cast<unsigned long long>(o.seed));
    ModeStats st;
    const auto started = std::chrono::steady_clock::now();
    for (g_log.game = o.first_game; g_log.game < o.first_game + o.games; ++g_log.game) play_game(st, o);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double sd = st.games > 1 ? std::sqrt(st.m2 / static_cast<double>(st.games - 1)) : 0.0;
    std::fprintf(o.trace ? stderr : stdout,
                 "mode %d: games %ld, total mean %.2f, std dev %.2f, min %d, max %d; turns without entry %ld; "
                 "fallbacks: third roll %ld, first/second roll %ld, entries by any fallback %ld (%.1f s)\n",
                 mode, st.games, st.mean, sd, st.min, st.max, st.no_choice, st.late, st.first_roll,
                 st.fallback_entries, seconds);
}

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr, "morvadel-selfplay: %s\nusage: morvadel-selfplay --games N [--mode 0|1|2] --seed S [--player rules|strong] [--tables DIR] [--lookahead on|off] [--paired] [--first-game G] [--totals] [--trace]\n",
                 why);
    std::exit(2);
}

bool parse_number(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long v = 0;
        if (a == "--trace") { o.trace = true; continue; }
        if (a == "--paired") { o.paired = true; continue; }
        if (a == "--totals") { o.totals = true; continue; }
        if (i + 1 >= argc) usage(("missing value after " + a).c_str());
        const char* value = argv[++i];
        if (a == "--games" && parse_number(value, 1, 100000000, v)) o.games = static_cast<long>(v);
        else if (a == "--mode" && parse_number(value, 0, 2, v)) o.mode = static_cast<int>(v);
        else if (a == "--seed" && parse_number(value, 0, INT64_MAX, v)) o.seed = static_cast<std::uint64_t>(v);
        else if (a == "--player" && (std::strcmp(value, "rules") == 0 || std::strcmp(value, "strong") == 0))
            o.strong = std::strcmp(value, "strong") == 0;
        else if (a == "--tables" && *value) o.tables = value;
        else if (a == "--lookahead" && (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0))
            o.lookahead = std::strcmp(value, "on") == 0;
        else if (a == "--first-game" && parse_number(value, 1, 100000000, v)) o.first_game = static_cast<long>(v);
        else usage(("bad argument " + a + " " + value).c_str());
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    // The tables live beside the tool as beside the program built with it.
    std::error_code ec;
    if (o.tables.empty()) o.tables = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
    if (o.tables.empty()) o.tables = ".";
    // Start as the program does, in an empty folder of our own, so that no
    // settings or high-score file of a real installation is read or written.
    g_folder = std::filesystem::temp_directory_path() /
               ("morvadel-selfplay-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(g_folder);
    program_reset();
    hl::set_folder(g_folder.string());
    app_start();
    cfg_vs_computer = 1;
    cpu_pauses = 0;
    play_rules.strong_cpu = o.strong ? 1 : 0;
    strong_lookahead = o.lookahead;
    cpu_draw_observer = on_draw;
    cpu_decision_observer = on_decision;
    g_trace = o.trace;
    g_paired = o.paired;
    g_seed = o.seed;
    g_log.draws.reserve(64);
    for (int mode = 0; mode <= 2; ++mode)
        if (o.mode < 0 || o.mode == mode) run_mode(mode, o);
    std::fflush(stdout);
    std::filesystem::remove_all(g_folder);
    return 0;
}
