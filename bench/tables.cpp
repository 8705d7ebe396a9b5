// SPDX-License-Identifier: GPL-3.0-or-later
// bench_tables: one column table of the default rules computed from
// nothing, per kind and number of threads (1, 2 and every processor this
// process may use), and every table of a column mode, as the worker does.
#include <benchmark/benchmark.h>

#include <vector>

#include "ai/ai.h"
#include "platform/platform.h"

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

}  // namespace

BENCHMARK(BM_table)->Apply([](benchmark::internal::Benchmark* b) { thread_counts(b, COLUMN_KINDS); })
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_mode_tables)->Apply([](benchmark::internal::Benchmark* b) { thread_counts(b, 3); })
    ->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
