// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the computer opponent on the headless backend: a whole
// computer-only game per column mode (new_game and 98 turns with every
// platform call, pauses off), and the decisions of one game alone, replayed
// from the states they were asked in (the replay's state copies included),
// for the rule system and for the strong player, and the strong player's
// dearest single turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

// Starts the program once, in an empty folder of its own, with pauses off.
void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    const auto folder = std::filesystem::temp_directory_path() / "morvadel-bench";
    std::filesystem::create_directories(folder);
    program_reset();
    hl::set_folder(folder.string());
    app_start();
    cfg_vs_computer = 1;
    pf::random_seed(1);
}

void set_mode(int mode) {
    start_once();
    cpu_pauses = 0;
    play_rules.column_mode = mode;
    conf_apply();
}

void play_game() {
    new_game();
    for (int turn = 0; turn < CATEGORY_CELLS; ++turn) cpu_turn();
}

void BM_cpu_game(benchmark::State& state) {
    set_mode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        play_game();
        benchmark::DoNotOptimize(cpu_total);
    }
}
BENCHMARK(BM_cpu_game)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Everything a decision reads of the computer's side, as it stood when it was
// asked, and its roll.  The hold flags are left out: a decision only ever
// sets them, never reads them.
struct Asked {
    std::int16_t sheet[SHEET_CELLS];
    std::int32_t totals[SHEET_COLS][TOTAL_FIELDS];
    std::int32_t dice[5];
    std::int32_t roll, entries, down_row, up_row, column;
};
std::vector<Asked> g_asked;

// Runs after each decision of a turn; the decision changed nothing it reads.
void record(int) {
    const Side& s = CPU_SIDE;
    Asked a;
    std::memcpy(a.sheet, s.sheet, sizeof a.sheet);
    std::memcpy(a.totals, s.totals, sizeof a.totals);
    std::memcpy(a.dice, eval_dice, sizeof a.dice);
    a.roll = cpu_roll_count;
    a.entries = *s.entry_count;
    a.down_row = *s.down_row;
    a.up_row = *s.up_row;
    a.column = *s.current_column;
    g_asked.push_back(a);
}

void restore(const Asked& a) {
    const Side& s = CPU_SIDE;
    std::memcpy(s.sheet, a.sheet, sizeof a.sheet);
    std::memcpy(s.totals, a.totals, sizeof a.totals);
    std::memcpy(eval_dice, a.dice, sizeof eval_dice);
    std::memset(s.held, 0, 5 * sizeof *s.held);
    cpu_roll_count = a.roll;
    *s.entry_count = a.entries;
    *s.down_row = a.down_row;
    *s.up_row = a.up_row;
    *s.current_column = a.column;
}

// Plays one game, keeping the state each of its decisions was asked in.
void record_game() {
    g_asked.clear();
    cpu_decision_observer = record;
    play_game();
    cpu_decision_observer = nullptr;
}

void BM_cpu_game_decisions(benchmark::State& state) {
    set_mode(static_cast<int>(state.range(0)));
    record_game();
    for (auto _ : state) {
        for (const Asked& a : g_asked) {
            restore(a);
            benchmark::DoNotOptimize(cpu_decide());
        }
    }
    state.counters["decisions"] = static_cast<double>(g_asked.size());
}
BENCHMARK(BM_cpu_game_decisions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The strong player's decisions of one game of its own, replayed; the column
// tables are computed before the clock starts.  "turn" is the time of the
// decisions of one turn (one to three), on average.
void BM_strong_game_decisions(benchmark::State& state) {
    set_mode(static_cast<int>(state.range(0)));
    strong_tables_make(play_rules.column_mode);
    play_rules.strong_cpu = 1;
    record_game();
    for (auto _ : state) {
        for (const Asked& a : g_asked) {
            restore(a);
            benchmark::DoNotOptimize(strong_decide());
        }
    }
    play_rules.strong_cpu = 0;
    state.counters["decisions"] = static_cast<double>(g_asked.size());
    state.counters["turn"] = benchmark::Counter(CATEGORY_CELLS, benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_strong_game_decisions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Seconds the decisions of one turn take, replayed from their states.
double turn_seconds(const std::vector<Asked>& turn) {
    const auto start = std::chrono::steady_clock::now();
    for (const Asked& a : turn) {
        restore(a);
        benchmark::DoNotOptimize(strong_decide());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The dearest single turn of the strong player over five games of its own:
// every turn is timed three times (the least of them counts), and the
// dearest is then replayed alone.  Between two replays another turn is
// decided, off the clock, so that nothing of the timed turn is still known.
void BM_strong_dearest_turn(benchmark::State& state) {
    set_mode(static_cast<int>(state.range(0)));
    strong_tables_make(play_rules.column_mode);
    play_rules.strong_cpu = 1;
    std::vector<std::vector<Asked>> turns;
    for (int game = 0; game < 5; ++game) {
        record_game();
        for (const Asked& a : g_asked) {
            if (turns.empty() || a.entries != turns.back().front().entries) turns.emplace_back();
            turns.back().push_back(a);
        }
    }
    std::vector<double> least(turns.size(), 1e9);
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < turns.size(); ++i) least[i] = std::min(least[i], turn_seconds(turns[i]));
    const std::size_t dearest = static_cast<std::size_t>(std::max_element(least.begin(), least.end()) - least.begin());
    // A turn of another sheet: the first turns of the five games share theirs.
    const std::vector<Asked>& other = turns[turns[dearest].front().entries == 0 ? 1 : 0];
    for (auto _ : state) {
        state.SetIterationTime(turn_seconds(turns[dearest]));
        turn_seconds(other);
    }
    play_rules.strong_cpu = 0;
    state.counters["turn_of_game"] = static_cast<double>(turns[dearest].front().entries + 1);
    state.counters["decisions"] = static_cast<double>(turns[dearest].size());
}
BENCHMARK(BM_strong_dearest_turn)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
