// The column tables of the current rules: held in memory, loaded from cache
// files beside the program, or computed on one worker thread.  Only the
// solving runs on the worker; the files are read and written on the user-
// interface thread, which takes the worker's tables over when it is done.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "ai/ai.h"
#include "platform/platform.h"
#include "resources/window.h"
#include "store/store.h"

namespace {

constexpr std::uint8_t MAGIC[4] = {'M', 'V', 'T', 'B'};
constexpr std::uint32_t FORMAT = 1;  // raise with any change of the table layout or the solver
constexpr std::size_t HEADER = 32;
constexpr const char* KIND_NAMES[COLUMN_KINDS] = {"frei", "wurf1", "wurf2", "ab", "auf"};

struct Rules {
    int threshold = -1;
    int plus = -1;
    bool operator==(const Rules&) const = default;
};
Rules current_rules() { return {play_rules.bonus_threshold, play_rules.pentoro_plus == 1 ? 1 : 0}; }

struct Held {
    Rules rules;
    std::array<std::vector<float>, COLUMN_KINDS> kind;
};
Held g_held;

// One run of the worker: the kinds it solves for one set of rules.
struct Job {
    Rules rules;
    std::array<bool, COLUMN_KINDS> wanted{};
    std::array<std::vector<float>, COLUMN_KINDS> kind;
    std::atomic<bool> done{false};
    std::atomic<bool> stop{false};
    std::promise<void> finished;  // kept when done is set
};

// Joins a running worker when the program ends, after asking it to stop.
struct Worker {
    std::thread thread;
    std::unique_ptr<Job> job;
    std::future<void> finished;
    // The dice sets the worker reads must outlive this object.
    Worker() { dice_sets(); }
    ~Worker() {
        if (job) job->stop = true;
        if (thread.joinable()) thread.join();
    }
};
Worker g_worker;

void hold_rules(Rules r) {
    if (g_held.rules == r) return;
    g_held.rules = r;
    for (auto& k : g_held.kind) k.clear();
}

std::array<bool, COLUMN_KINDS> kinds_of(int mode) {
    std::array<bool, COLUMN_KINDS> k{};
    k[KIND_FREE] = true;
    if (mode != 0) k[KIND_FIRST_ROLL] = k[KIND_DOWN] = k[KIND_UP] = true;
    if (mode == 2) k[KIND_SECOND_ROLL] = true;
    return k;
}

// The tables live with the top ten: beside a portable copy, in the user's
// data folder for an installed one.
std::string cache_path(ColumnKind kind, Rules r, bool to_write) {
    const std::string name = table_file_name(kind, r.threshold, r.plus == 1);
    return to_write ? pf::data_file_to_write(app_folder, pf::DF_SCORES, name)
                    : pf::data_file_to_read(app_folder, pf::DF_SCORES, name);
}

void put_u32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get_u32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
// FNV-1a over the table's bytes.
std::uint64_t checksum(const std::uint8_t* p, std::size_t n) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void header_for(std::uint8_t* h, ColumnKind kind, int threshold, bool plus) {
    std::memcpy(h, MAGIC, 4);
    put_u32(h + 4, FORMAT);
    put_u32(h + 8, static_cast<std::uint32_t>(kind));
    put_u32(h + 12, static_cast<std::uint32_t>(threshold));
    put_u32(h + 16, plus ? 1 : 0);
    put_u32(h + 20, TABLE_SIZE);
}

// Takes over a finished worker's tables and writes their cache files.
void collect_worker() {
    if (!g_worker.job || !g_worker.job->done) return;
    g_worker.thread.join();
    Job& job = *g_worker.job;
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        if (!job.wanted[static_cast<std::size_t>(k)]) continue;
        const auto kind = static_cast<ColumnKind>(k);
        auto& table = job.kind[static_cast<std::size_t>(k)];
        // A cache that cannot be written only costs the next start its time.
        pf::file_write(cache_path(kind, job.rules, true), table_encode(kind, job.rules.threshold, job.rules.plus == 1, table.data()));
        if (job.rules == g_held.rules && g_held.kind[static_cast<std::size_t>(k)].empty())
            g_held.kind[static_cast<std::size_t>(k)] = std::move(table);
    }
    g_worker.job.reset();
}

void start_worker(const std::array<bool, COLUMN_KINDS>& wanted) {
    auto job = std::make_unique<Job>();
    job->rules = g_held.rules;
    job->wanted = wanted;
    Job* j = job.get();
    g_worker.finished = j->finished.get_future();
    g_worker.job = std::move(job);
    g_worker.thread = std::thread([j] {
        for (int k = 0; k < COLUMN_KINDS; ++k) {
            if (!j->wanted[static_cast<std::size_t>(k)]) continue;
            auto& t = j->kind[static_cast<std::size_t>(k)];
            t.resize(TABLE_SIZE);
            solve_column(static_cast<ColumnKind>(k), j->rules.threshold, j->rules.plus == 1, t.data(), &j->stop);
        }
        j->done = true;
        j->finished.set_value();
    });
}

}  // namespace

std::string table_file_name(ColumnKind kind, int threshold, bool pentoro_plus) {
    return std::string("Morvadel-") + KIND_NAMES[kind] + "-" + std::to_string(threshold) + (pentoro_plus ? "p" : "o") +
           ".tab";
}

std::vector<std::uint8_t> table_encode(ColumnKind kind, int threshold, bool pentoro_plus, const float* value) {
    std::vector<std::uint8_t> bytes(HEADER + 4 * static_cast<std::size_t>(TABLE_SIZE));
    header_for(bytes.data(), kind, threshold, pentoro_plus);
    for (std::size_t i = 0; i < static_cast<std::size_t>(TABLE_SIZE); ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &value[i], 4);
        put_u32(&bytes[HEADER + 4 * i], bits);
    }
    const std::uint64_t sum = checksum(bytes.data() + HEADER, bytes.size() - HEADER);
    put_u32(&bytes[24], static_cast<std::uint32_t>(sum));
    put_u32(&bytes[28], static_cast<std::uint32_t>(sum >> 32));
    return bytes;
}

bool table_decode(const std::vector<std::uint8_t>& bytes, ColumnKind kind, int threshold, bool pentoro_plus,
                  std::vector<float>& value) {
    if (bytes.size() != HEADER + 4 * static_cast<std::size_t>(TABLE_SIZE)) return false;
    std::uint8_t expected[24];
    header_for(expected, kind, threshold, pentoro_plus);
    if (std::memcmp(bytes.data(), expected, 24) != 0) return false;
    const std::uint64_t sum = checksum(bytes.data() + HEADER, bytes.size() - HEADER);
    if (get_u32(&bytes[24]) != static_cast<std::uint32_t>(sum) || get_u32(&bytes[28]) != static_cast<std::uint32_t>(sum >> 32))
        return false;
    std::vector<float> v(TABLE_SIZE);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::uint32_t bits = get_u32(&bytes[HEADER + 4 * i]);
        std::memcpy(&v[i], &bits, 4);
        // No column is worth less than nothing or more than every category's best.
        if (!std::isfinite(v[i]) || v[i] < 0 || v[i] > 2000) return false;
    }
    value = std::move(v);
    return true;
}

const float* strong_table(ColumnKind kind) {
    hold_rules(current_rules());
    std::vector<float>& t = g_held.kind[kind];
    if (t.empty()) {
        t.resize(TABLE_SIZE);
        solve_column(kind, g_held.rules.threshold, g_held.rules.plus == 1, t.data());
    }
    return t.data();
}

void strong_tables_make(int mode) {
    const auto wanted = kinds_of(mode);
    for (int k = 0; k < COLUMN_KINDS; ++k)
        if (wanted[static_cast<std::size_t>(k)]) strong_table(static_cast<ColumnKind>(k));
}

bool strong_tables_ready(int mode) {
    hold_rules(current_rules());
    collect_worker();
    if (g_worker.job) return false;
    const auto wanted = kinds_of(mode);
    std::array<bool, COLUMN_KINDS> missing{};
    bool any_missing = false;
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!wanted[i] || !g_held.kind[i].empty()) continue;
        std::vector<std::uint8_t> bytes;
        const auto kind = static_cast<ColumnKind>(k);
        if (pf::file_read(cache_path(kind, g_held.rules, false), bytes) &&
            table_decode(bytes, kind, g_held.rules.threshold, g_held.rules.plus == 1, g_held.kind[i]))
            continue;
        missing[i] = any_missing = true;
    }
    if (!any_missing) return true;
    start_worker(missing);
    return false;
}

void strong_tables_forget() {
    g_held.rules = Rules{};
    for (auto& k : g_held.kind) k.clear();
}

void strong_tables_wait(int mode) {
    if (strong_tables_ready(mode)) return;
    pf::panel_set_text(PANEL_CPU, TABLE_TEXT_WAIT);
    while (!strong_tables_ready(mode)) {
        pf::pause_ms(50);  // the window paints the panel meanwhile
        // Then a wait on the worker itself, which ends the moment it is done.
        if (g_worker.finished.valid()) g_worker.finished.wait_for(std::chrono::milliseconds(50));
    }
}
