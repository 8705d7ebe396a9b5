// SPDX-License-Identifier: GPL-3.0-or-later
// The column tables of the current rules: held in memory, loaded from cache
// files beside the program, or computed by the platform's background worker.
// Only the solving runs there, on the rules it was given when it started;
// the files are read and written on the user-interface thread, which takes
// the worker's tables over when it is done.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "ai/ai.h"
#include "platform/platform.h"
#include "resources/window.h"

namespace {

constexpr std::uint8_t MAGIC[4] = {'M', 'V', 'T', 'B'};
constexpr std::uint32_t FORMAT = 2;  // raise with any change of the table layout or the solver
constexpr std::size_t HEADER = 32;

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
// The tables of the rules played before, kept while the current rules hold
// none: games that go back and forth between two sets of rules (one with its
// tables at hand, one without) load them once, not at every change.  Dropped
// as soon as the current rules hold a table, so that only one set of rules
// ever fills memory.
Held g_before;

// One run of the worker: the kinds it solves for one set of rules.
struct Job {
    Rules rules;
    std::array<bool, COLUMN_KINDS> wanted{};
    std::array<std::vector<float>, COLUMN_KINDS> kind;
};
std::unique_ptr<Job> g_job;  // while the worker has it

bool holds_any(const Held& h) {
    return std::any_of(h.kind.begin(), h.kind.end(), [](const std::vector<float>& k) { return !k.empty(); });
}

void hold_rules(Rules r) {
    if (g_held.rules == r) return;
    if (g_before.rules == r) {
        std::swap(g_held, g_before);
        return;
    }
    if (holds_any(g_held)) g_before = std::move(g_held);
    g_held = Held{};
    g_held.rules = r;
}

// The current rules took a table: the ones before are no longer kept.
void held_filled() { g_before = Held{}; }

std::array<bool, COLUMN_KINDS> kinds_of(int mode) {
    std::array<bool, COLUMN_KINDS> k{};
    for (int i = 0; i < COLUMN_KINDS; ++i) k[static_cast<std::size_t>(i)] = mode_has_kind(mode, static_cast<ColumnKind>(i));
    return k;
}

// The tables live with the top ten: beside a portable copy, in the user's
// data folder for an installed one.
std::string cache_path(ColumnKind kind, Rules r, bool to_write) {
    const std::string name = table_file_name(kind, r.threshold, r.plus == 1);
    const std::string folder = tables_folder ? tables_folder() : std::string();
    return to_write ? pf::data_file_to_write(folder, pf::DF_SCORES, name)
                    : pf::data_file_to_read(folder, pf::DF_SCORES, name);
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

// The file: the magic, the format, the key (kind, threshold, Pentoro rule),
// the number of values, the body's checksum, then the body.
void header_for(std::uint8_t* h, ColumnKind kind, int threshold, bool plus) {
    std::memcpy(h, MAGIC, 4);
    put_u32(h + 4, FORMAT);
    put_u32(h + 8, static_cast<std::uint32_t>(kind));
    put_u32(h + 12, static_cast<std::uint32_t>(threshold));
    put_u32(h + 16, plus ? 1 : 0);
}

// Takes over a finished worker's tables and writes their cache files, then
// tells whoever waits for them.
void collect_worker() {
    if (!g_job) return;
    std::unique_ptr<Job> job = std::move(g_job);
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        if (!job->wanted[static_cast<std::size_t>(k)]) continue;
        const auto kind = static_cast<ColumnKind>(k);
        auto& table = job->kind[static_cast<std::size_t>(k)];
        // A cache that cannot be written only costs the next start its time.
        pf::file_write(cache_path(kind, job->rules, true), table_encode(kind, job->rules.threshold, job->rules.plus == 1, table.data()));
        if (job->rules == g_held.rules && g_held.kind[static_cast<std::size_t>(k)].empty()) {
            g_held.kind[static_cast<std::size_t>(k)] = std::move(table);
            held_filled();
        }
    }
    coach_tables_arrived();
}

// The worker is handed the rules it solves for and the tables it fills; it
// reads no setting of the game, which the player may change meanwhile.
void start_worker(Rules rules, const std::array<bool, COLUMN_KINDS>& wanted) {
    auto job = std::make_unique<Job>();
    job->rules = rules;
    job->wanted = wanted;
    Job* j = job.get();
    dice_sets();  // built here, so that the worker only reads them
    const bool started = pf::background_start(
        [j, rules](const std::atomic<bool>& stop) {
            for (int k = 0; k < COLUMN_KINDS && !stop; ++k) {
                if (!j->wanted[static_cast<std::size_t>(k)]) continue;
                auto& t = j->kind[static_cast<std::size_t>(k)];
                t.resize(TABLE_SIZE);
                solve_column(static_cast<ColumnKind>(k), rules.threshold, rules.plus == 1, t.data(), &stop,
                             pf::background_threads());
            }
        },
        collect_worker);
    if (started) g_job = std::move(job);
}

}  // namespace

std::string (*tables_folder)() = nullptr;

std::string table_file_name(ColumnKind kind, int threshold, bool pentoro_plus) {
    return std::string("Morvadel-") + KIND_RULES[kind].name + "-" + std::to_string(threshold) + (pentoro_plus ? "p" : "o") +
           ".tab";
}

// The body: per mask of the layout its values as integers (the float's bits
// without the mantissa bits the solver rounded away, which orders them as
// the values), each told by how far it lies from a straight line through
// the two before it in the same mask, or from the one before, or from 0.
// Those differences go in blocks: a mask's first value alone, then four at a
// time.  A block is its width (a 1 when it is the block before's, else a 0
// and six bits), then every difference in that many bits, zigzagged (0, -1,
// 1, -2 ...).
namespace {

constexpr int DROPPED = 23 - TABLE_MANTISSA_BITS;
constexpr int BLOCK = 4;

// The value each next one is told from, walked through the layout's order:
// a mask's first value from the first of the mask before (0 for the first
// mask), its second from its first, every later one on the line through the
// two before it.
struct Prediction {
    std::int64_t first_before = 0, first = 0, last = 0, before_last = 0;
    std::int32_t seen = 0;  // values of the current mask so far
    void start_mask() {
        first_before = first;
        seen = 0;
    }
    std::int64_t next() const { return seen >= 2 ? 2 * last - before_last : seen == 1 ? last : first_before; }
    void take(std::int64_t q) {
        if (seen++ == 0) first = q;
        before_last = last;
        last = q;
    }
};

// The blocks of a mask's values: its first value alone, then BLOCK at a time.
std::int32_t block_end(std::int32_t first, std::int32_t b, std::int32_t end) {
    return b == first ? first + 1 : std::min(end, b + BLOCK);
}

std::uint64_t zigzag(std::int64_t d) { return d < 0 ? (static_cast<std::uint64_t>(~d) << 1) | 1 : static_cast<std::uint64_t>(d) << 1; }
std::int64_t unzigzag(std::uint64_t z) { return z & 1 ? ~static_cast<std::int64_t>(z >> 1) : static_cast<std::int64_t>(z >> 1); }

struct BitWriter {
    std::vector<std::uint8_t>& out;
    std::uint64_t acc = 0;
    int n = 0;
    void put(std::uint64_t v, int bits) {
        for (int i = 0; i < bits; ++i) {
            acc |= ((v >> i) & 1) << n;
            if (++n == 8) {
                out.push_back(static_cast<std::uint8_t>(acc));
                acc = 0;
                n = 0;
            }
        }
    }
    void flush() {
        if (n) out.push_back(static_cast<std::uint8_t>(acc));
        acc = 0;
        n = 0;
    }
};

struct BitReader {
    const std::uint8_t* p;
    std::size_t size, bit = 0;
    bool ok = true;
    // Up to 56 bits at once, from the bytes that hold them: every program
    // start reads a million values, and bit by bit that was most of it.
    // Eight bytes are loaded at once wherever eight remain (the bytes are
    // little-endian, as the machine's word is), the last few one by one.
    std::uint64_t get(int bits) {
        if (bit + static_cast<std::size_t>(bits) > size * 8) {
            ok = false;
            bit = size * 8;
            return 0;
        }
        const std::size_t first = bit / 8;
        std::uint64_t w = 0;
        if (std::endian::native == std::endian::little && first + 8 <= size) {
            std::memcpy(&w, p + first, 8);
        } else {
            const std::size_t last = (bit + static_cast<std::size_t>(bits) + 7) / 8;
            for (std::size_t i = first; i < last; ++i) w |= static_cast<std::uint64_t>(p[i]) << (8 * (i - first));
        }
        const std::uint64_t v = bits == 0 ? 0 : (w >> (bit % 8)) & (~std::uint64_t{0} >> (64 - bits));
        bit += static_cast<std::size_t>(bits);
        return v;
    }
};

int width_of(std::uint64_t z) {
    int w = 0;
    while (w < 64 && (z >> w)) ++w;
    return w;
}

// A value as the file keeps it: the float's bits without the dropped ones.
std::int64_t quantised(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, 4);
    return bits >> DROPPED;
}

// The value a kept integer stands for, if it can be a column's: each value
// is checked as it is read, so that a damaged file ends there.
bool value_of(std::int64_t q, float& x) {
    if (q < 0 || q >= (std::int64_t{1} << (32 - DROPPED))) return false;
    const auto bits = static_cast<std::uint32_t>(q << DROPPED);
    std::memcpy(&x, &bits, 4);
    // No column is worth less than nothing or more than every category's best.
    return std::isfinite(x) && x >= 0 && x <= 2000;
}

}  // namespace

std::vector<std::uint8_t> table_encode(ColumnKind kind, int threshold, bool pentoro_plus, const float* value) {
    const TableLayout& layout = table_layout(kind, threshold);
    const std::size_t count = layout.slot.size();
    std::vector<std::uint8_t> bytes(HEADER);
    header_for(bytes.data(), kind, threshold, pentoro_plus);
    put_u32(&bytes[20], static_cast<std::uint32_t>(count));
    BitWriter w{bytes};
    int last_width = -1;
    Prediction guess;
    for (std::size_t m = 0; m + 1 < layout.start.size(); ++m) {
        const std::int32_t first = layout.start[m], end = layout.start[m + 1];
        guess.start_mask();
        for (std::int32_t b = first, e; b < end; b = e) {
            e = block_end(first, b, end);
            std::uint64_t told[BLOCK];
            int width = 0;
            for (std::int32_t i = b; i < e; ++i) {
                const std::int64_t q = quantised(value[layout.slot[static_cast<std::size_t>(i)]]);
                told[i - b] = zigzag(q - guess.next());
                guess.take(q);
                width = std::max(width, width_of(told[i - b]));
            }
            // A width as the block before's is one bit.
            if (width == last_width) {
                w.put(1, 1);
            } else {
                w.put(0, 1);
                w.put(static_cast<std::uint64_t>(width), 6);
                last_width = width;
            }
            for (std::int32_t i = b; i < e; ++i) w.put(told[i - b], width);
        }
    }
    w.flush();
    const std::uint64_t sum = checksum(bytes.data() + HEADER, bytes.size() - HEADER);
    put_u32(&bytes[24], static_cast<std::uint32_t>(sum));
    put_u32(&bytes[28], static_cast<std::uint32_t>(sum >> 32));
    return bytes;
}

bool table_decode(const std::vector<std::uint8_t>& bytes, ColumnKind kind, int threshold, bool pentoro_plus,
                  std::vector<float>& value) {
    if (bytes.size() < HEADER) return false;
    std::uint8_t expected[20];
    header_for(expected, kind, threshold, pentoro_plus);
    if (std::memcmp(bytes.data(), expected, 20) != 0) return false;
    const std::uint64_t sum = checksum(bytes.data() + HEADER, bytes.size() - HEADER);
    if (get_u32(&bytes[24]) != static_cast<std::uint32_t>(sum) || get_u32(&bytes[28]) != static_cast<std::uint32_t>(sum >> 32))
        return false;
    const TableLayout& layout = table_layout(kind, threshold);
    const std::size_t count = layout.slot.size();
    if (get_u32(&bytes[20]) != count) return false;
    std::vector<float> v(TABLE_SIZE, 0.0f);
    BitReader r{bytes.data() + HEADER, bytes.size() - HEADER};
    int last_width = -1;
    Prediction guess;
    for (std::size_t m = 0; m + 1 < layout.start.size(); ++m) {
        const std::int32_t first = layout.start[m], end = layout.start[m + 1];
        guess.start_mask();
        for (std::int32_t b = first, e; b < end; b = e) {
            e = block_end(first, b, end);
            if (!r.get(1)) last_width = static_cast<int>(r.get(6));
            const int width = last_width;
            if (width < 0 || width > 33) return false;  // no difference of two values needs more
            for (std::int32_t i = b; i < e; ++i) {
                const std::int64_t q = guess.next() + unzigzag(r.get(width));
                float x;
                if (!value_of(q, x)) return false;
                guess.take(q);
                v[static_cast<std::size_t>(layout.slot[static_cast<std::size_t>(i)])] = x;
            }
            if (!r.ok) return false;
        }
    }
    // Every byte used, and no more.
    if ((r.bit + 7) / 8 != r.size) return false;
    for (std::size_t j = 0; j < layout.copy_slot.size(); ++j)
        v[static_cast<std::size_t>(layout.copy_slot[j])] = v[static_cast<std::size_t>(layout.slot[static_cast<std::size_t>(layout.copy_of[j])])];
    value = std::move(v);
    return true;
}

const float* strong_table(ColumnKind kind) {
    hold_rules(current_rules());
    std::vector<float>& t = g_held.kind[kind];
    if (t.empty()) {
        t.resize(TABLE_SIZE);
        solve_column(kind, g_held.rules.threshold, g_held.rules.plus == 1, t.data(), nullptr, pf::background_threads());
        held_filled();
    }
    return t.data();
}

void strong_tables_make(int mode) {
    const auto wanted = kinds_of(mode);
    for (int k = 0; k < COLUMN_KINDS; ++k)
        if (wanted[static_cast<std::size_t>(k)]) strong_table(static_cast<ColumnKind>(k));
}

namespace {
// Takes the held rules' table of a kind from a cache file: one that is whole,
// of the right key and checksum, and whose values are its column's (a whole
// file can still hold other values).
bool load_cached(const std::string& file, ColumnKind kind) {
    std::vector<float>& held = g_held.kind[static_cast<std::size_t>(kind)];
    std::vector<std::uint8_t> bytes;
    if (!pf::file_read(file, bytes) || !table_decode(bytes, kind, g_held.rules.threshold, g_held.rules.plus == 1, held))
        return false;
    if (table_holds(kind, g_held.rules.threshold, g_held.rules.plus == 1, held.data())) {
        held_filled();
        return true;
    }
    held.clear();
    return false;
}
}  // namespace

int strong_tables_make_cached(int mode, const std::string& folder) {
    hold_rules(current_rules());
    const auto wanted = kinds_of(mode);
    int computed = 0;
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto kind = static_cast<ColumnKind>(k);
        if (!wanted[i] || !g_held.kind[i].empty()) continue;
        const std::string file = pf::path_join(folder, table_file_name(kind, g_held.rules.threshold, g_held.rules.plus == 1));
        if (load_cached(file, kind)) continue;
        strong_table(kind);
        ++computed;
        // A cache that cannot be written only costs the next run its time.
        pf::file_write(file, table_encode(kind, g_held.rules.threshold, g_held.rules.plus == 1, g_held.kind[i].data()));
    }
    return computed;
}

bool strong_tables_ready(int mode) {
    hold_rules(current_rules());
    // A worker dropped unfinished (the platform was reset) never reports back.
    if (g_job && !pf::background_busy()) g_job.reset();
    if (g_job) return false;
    const auto wanted = kinds_of(mode);
    std::array<bool, COLUMN_KINDS> missing{};
    bool any_missing = false;
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!wanted[i] || !g_held.kind[i].empty()) continue;
        const auto kind = static_cast<ColumnKind>(k);
        if (load_cached(cache_path(kind, g_held.rules, false), kind)) continue;
        missing[i] = any_missing = true;
    }
    if (!any_missing) return true;
    if (!pf::background_busy()) start_worker(g_held.rules, missing);
    return false;
}

void strong_tables_prepare(int mode) { strong_tables_ready(mode); }

void strong_tables_forget() {
    g_held = Held{};
    g_before = Held{};
}

// The window paints the panel meanwhile; each wait ends the moment the
// worker is done.
void strong_tables_wait(int mode) {
    if (strong_tables_ready(mode)) return;
    pf::panel_set_text(PANEL_CPU, TABLE_TEXT_WAIT);
    while (!strong_tables_ready(mode)) pf::background_wait(50);
}
