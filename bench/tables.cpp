// SPDX-License-Identifier: GPL-3.0-or-later
// bench_tables: one column table of the default rules computed from
// nothing, per kind and number of threads (1, 2 and every processor this
// process may use), and every table of a column mode, as the worker does;
// then the same tables loaded back from their cache files, as every start
// of the program does: per kind the whole load (read, decode, check) and its
// two halves, and all of a mode's tables.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "platform/platform.h"
#include "rules/rules.h"

namespace {

int all_cores() { return pf::background_threads() + (pf::background_threads() > 1 ? 1 : 0); }

void BM_table(benchmark::State& state) {
    const auto kind = static_cast<ColumnKind>(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : all_cores();
    std::vector<float> v(TABLE_SIZE);
    for (auto _ : state) {
        solve_column(kind, 63, true, v.data(), nullptr, threads);
        benchmark::DoNotOptimize(v[0]);
    }
    state.counters["threads"] = threads;
}

// The kinds of each column mode, as the program computes them.
void BM_mode_tables(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int threads = state.range(1) > 0 ? static_cast<int>(state.range(1)) : all_cores();
    std::vector<ColumnKind> kinds = {KIND_FREE};
    if (mode != 0) kinds.insert(kinds.end(), {KIND_FIRST_ROLL, KIND_DOWN, KIND_UP});
    if (mode == 2) kinds.push_back(KIND_SECOND_ROLL);
    std::vector<float> v(TABLE_SIZE);
    for (auto _ : state) {
        for (ColumnKind k : kinds) solve_column(k, 63, true, v.data(), nullptr, threads);
        benchmark::DoNotOptimize(v[0]);
    }
    state.counters["threads"] = threads;
}

// Thread count 0 stands for every processor.
void thread_counts(benchmark::internal::Benchmark* b, int first_arg_count) {
    for (int a = 0; a < first_arg_count; ++a)
        for (int t : {1, 2, 0}) b->Args({a, t});
}

// The cache files of the default rules, computed on the first run into
// MORVADEL_TABLE_DIR (the tests' folder, if given) or ./bench-tables.
std::string cached_tables() {
    static const std::string folder = [] {
        const char* env = std::getenv("MORVADEL_TABLE_DIR");
        std::string f = env && *env ? env : "bench-tables";
        std::filesystem::create_directories(f);
        play_rules.bonus_threshold = 63;
        play_rules.pentoro_plus = 1;
        strong_tables_make_cached(2, f);
        strong_tables_forget();
        return f;
    }();
    return folder;
}

std::vector<std::uint8_t> cached_bytes(ColumnKind kind) {
    std::vector<std::uint8_t> bytes;
    pf::file_read(pf::path_join(cached_tables(), table_file_name(kind, 63, true)), bytes);
    return bytes;
}

// One table as the program loads it: the file read, decoded and checked.
void BM_table_load(benchmark::State& state) {
    const auto kind = static_cast<ColumnKind>(state.range(0));
    const std::string file = pf::path_join(cached_tables(), table_file_name(kind, 63, true));
    std::vector<float> v;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        if (!pf::file_read(file, bytes) || !table_decode(bytes, kind, 63, true, v) || !table_holds(kind, 63, true, v.data()))
            state.SkipWithError("the cached table was not taken");
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_table_decode(benchmark::State& state) {
    const auto kind = static_cast<ColumnKind>(state.range(0));
    const std::vector<std::uint8_t> bytes = cached_bytes(kind);
    std::vector<float> v;
    for (auto _ : state) {
        if (!table_decode(bytes, kind, 63, true, v)) state.SkipWithError("the cached table was not decoded");
        benchmark::DoNotOptimize(v.data());
    }
}

void BM_table_check(benchmark::State& state) {
    const auto kind = static_cast<ColumnKind>(state.range(0));
    std::vector<float> v;
    if (!table_decode(cached_bytes(kind), kind, 63, true, v)) state.SkipWithError("the cached table was not decoded");
    for (auto _ : state) {
        if (!v.empty() && !table_holds(kind, 63, true, v.data())) state.SkipWithError("the cached table does not hold");
    }
}

// Every table of a column mode loaded afresh, as at a start of the program.
void BM_mode_tables_load(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string folder = cached_tables();
    for (auto _ : state) {
        strong_tables_forget();
        if (strong_tables_make_cached(mode, folder) != 0) state.SkipWithError("a table was computed, not loaded");
    }
    strong_tables_forget();
}

}  // namespace

BENCHMARK(BM_table_load)->DenseRange(0, COLUMN_KINDS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_table_decode)->DenseRange(0, COLUMN_KINDS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_table_check)->DenseRange(0, COLUMN_KINDS - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mode_tables_load)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_table)->Apply([](benchmark::internal::Benchmark* b) { thread_counts(b, COLUMN_KINDS); })
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_mode_tables)->Apply([](benchmark::internal::Benchmark* b) { thread_counts(b, 3); })
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
