// SPDX-License-Identifier: GPL-3.0-or-later
// The column tables' cache: the file's bytes checked for size, key and
// checksum before they are trusted, and the program's path through it: the
// first need computes on the worker and writes the file, the next start
// loads it, a damaged file is computed afresh and replaced.
#include <filesystem>

#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

// A table of a kind's shape: made-up values wherever the kind has states
// (equal within each class of upper sums), 0 elsewhere.
std::vector<float> pattern(ColumnKind kind) {
    const TableLayout layout = table_layout(kind, 63);
    std::vector<float> v(TABLE_SIZE);
    for (std::size_t i = 0; i < layout.slot.size(); ++i)
        v[static_cast<std::size_t>(layout.slot[i])] = static_cast<float>((i * 7919) % 1000) / 4.0f;
    for (std::size_t j = 0; j < layout.copy_slot.size(); ++j)
        v[static_cast<std::size_t>(layout.copy_slot[j])] = v[static_cast<std::size_t>(layout.slot[static_cast<std::size_t>(layout.copy_of[j])])];
    return v;
}

// The body's checksum made anew after the body was changed, so that only
// the decoding itself can tell the change: FNV-1a, kept little-endian at 24.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> b) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 32; i < b.size(); ++i) h = (h ^ b[i]) * 1099511628211ull;
    for (int i = 0; i < 8; ++i) b[24 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (8 * i));
    return b;
}

// Lets the worker, on a thread of its own as in the program, end and hand
// its tables over, as the idle event loop would; a guard, not a timing.
bool ready_within_minutes(int mode) {
    hl::background_on_thread(true);
    return hl::background_settle() && strong_tables_ready(mode);
}

}  // namespace

TEST(TableFile, OnlyAnIntactFileOfTheSameKeyIsTaken) {
    const std::vector<float> v = pattern(KIND_DOWN);
    const std::vector<std::uint8_t> good = table_encode(KIND_DOWN, 63, true, v.data());
    std::vector<float> out;
    ASSERT_TRUE(table_decode(good, KIND_DOWN, 63, true, out));
    EXPECT_EQ(out, v);

    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ColumnKind kind;
        int threshold;
        bool plus;
    };
    auto flipped = [&](std::size_t at) {
        auto b = good;
        b[at] ^= 0x10;
        return b;
    };
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    auto longer = good;
    longer.push_back(0);
    // A table whose checksum is right but whose values cannot be column values.
    std::vector<float> negative = v;
    negative[static_cast<std::size_t>(table_layout(KIND_DOWN, 63).slot[5])] = -1.0f;
    const std::vector<Bad> cases = {
        {"a table byte changed", flipped(good.size() - 3), KIND_DOWN, 63, true},
        {"checksum changed", flipped(26), KIND_DOWN, 63, true},
        {"format changed", flipped(4), KIND_DOWN, 63, true},
        {"number of values changed", flipped(20), KIND_DOWN, 63, true},
        {"one byte short", cut, KIND_DOWN, 63, true},
        {"one byte long", longer, KIND_DOWN, 63, true},
        {"empty", {}, KIND_DOWN, 63, true},
        {"other kind", good, KIND_UP, 63, true},
        {"other threshold", good, KIND_DOWN, 64, true},
        {"other Pentoro rule", good, KIND_DOWN, 63, false},
        {"negative value", table_encode(KIND_DOWN, 63, true, negative.data()), KIND_DOWN, 63, true},
    };
    for (const Bad& c : cases) {
        std::vector<float> kept = {1.0f};
        EXPECT_FALSE(table_decode(c.bytes, c.kind, c.threshold, c.plus, kept)) << c.what;
        EXPECT_EQ(kept, std::vector<float>{1.0f}) << c.what;
    }
}

// Every kind read back as written, with differences of every width up to
// the widest (0 next to the largest value a column may hold), so that the
// reader's words and its last few bytes are both met.
TEST(TableFile, EveryKindReadsBackAsWritten) {
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        const auto kind = static_cast<ColumnKind>(k);
        const TableLayout& layout = table_layout(kind, 64);
        std::vector<float> v(TABLE_SIZE);
        for (std::size_t i = 0; i < layout.slot.size(); ++i)
            v[static_cast<std::size_t>(layout.slot[i])] = i % 3 == 0 ? 2000.0f : static_cast<float>((i * 104729) % 20000) / 16.0f;
        for (std::size_t j = 0; j < layout.copy_slot.size(); ++j)
            v[static_cast<std::size_t>(layout.copy_slot[j])] = v[static_cast<std::size_t>(layout.slot[static_cast<std::size_t>(layout.copy_of[j])])];
        const std::vector<std::uint8_t> bytes = table_encode(kind, 64, false, v.data());
        std::vector<float> out;
        ASSERT_TRUE(table_decode(bytes, kind, 64, false, out)) << KIND_RULES[kind].name;
        EXPECT_EQ(out, v) << KIND_RULES[kind].name;
        EXPECT_EQ(table_encode(kind, 64, false, out.data()), bytes) << KIND_RULES[kind].name;

        // A body one byte short or long under a checksum made to fit.
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        std::vector<float> kept = {1.0f};
        EXPECT_FALSE(table_decode(resealed(cut), kind, 64, false, kept)) << KIND_RULES[kind].name;
        EXPECT_FALSE(table_decode(resealed(longer), kind, 64, false, kept)) << KIND_RULES[kind].name;
        EXPECT_EQ(kept, std::vector<float>{1.0f});
    }
}

class TableCache : public GameTest {};

// A table is held against its own definition: a computed one of each kind
// holds, and tables that are no column's values do not, whatever their file.
TEST_F(TableCache, OnlyAColumnsOwnValuesHold) {
    for (int k = 0; k < COLUMN_KINDS; ++k) {
        const auto kind = static_cast<ColumnKind>(k);
        SCOPED_TRACE(kind);
        std::vector<float> v(TABLE_SIZE);
        solve_column(kind, 63, true, v.data());
        EXPECT_TRUE(table_holds(kind, 63, true, v.data()));
        EXPECT_FALSE(table_holds(kind, 64, true, v.data())) << "another threshold's table";
        EXPECT_FALSE(table_holds(kind, 63, false, v.data())) << "another Pentoro rule's table";
        for (float fill : {0.0f, 2000.0f, 100.0f}) {
            std::vector<float> flat(TABLE_SIZE, fill);
            EXPECT_FALSE(table_holds(kind, 63, true, flat.data())) << "all " << fill;
        }
        std::vector<float> off = v;
        off[static_cast<std::size_t>(table_slot(0, 0, 63))] += 1.0f;  // the empty column's value
        EXPECT_FALSE(table_holds(kind, 63, true, off.data())) << "the start value off by a point";
    }
}

// Cache files that are whole, with the right key and checksum, but all 0 or
// all 2000: the computer does not play by them, they are computed anew.
TEST_F(TableCache, WholeFileOfWrongValuesIsComputedAnew) {
    start_game(0, OPT_PENTORO | OPT_PRESORT, true);
    const std::string file = table_file_name(KIND_FREE, 63, true);
    for (float fill : {0.0f, 2000.0f}) {
        SCOPED_TRACE(fill);
        const std::vector<float> flat(TABLE_SIZE, fill);
        write_file(file, table_encode(KIND_FREE, 63, true, flat.data()));
        std::vector<float> decoded;
        ASSERT_TRUE(table_decode(read_file(file), KIND_FREE, 63, true, decoded)) << "the file itself is whole";
        strong_tables_forget();
        EXPECT_FALSE(strong_tables_ready(0)) << "taken as it was";
        ASSERT_TRUE(ready_within_minutes(0));
        EXPECT_NEAR(strong_table(KIND_FREE)[0], 282.40, 0.005);
        std::vector<float> reread;
        ASSERT_TRUE(table_decode(read_file(file), KIND_FREE, 63, true, reread));
        EXPECT_NEAR(reread[0], 282.40, 0.005) << "the file was replaced";
    }
    strong_tables_forget();
}

TEST_F(TableCache, ComputedOnceThenLoadedAndDamageRecomputed) {
    start_game(0, OPT_PENTORO | OPT_PRESORT, true);
    strong_tables_forget();
    const std::string file = table_file_name(KIND_FREE, 63, true);
    EXPECT_FALSE(strong_tables_ready(0)) << "nothing to load: the worker starts";
    ASSERT_TRUE(ready_within_minutes(0));
    ASSERT_TRUE(has_file(file));
    EXPECT_NEAR(strong_table(KIND_FREE)[0], 282.40, 0.005);

    strong_tables_forget();
    EXPECT_TRUE(strong_tables_ready(0)) << "loaded from the cache at once";
    EXPECT_NEAR(strong_table(KIND_FREE)[0], 282.40, 0.005);

    std::vector<std::uint8_t> bytes = read_file(file);
    bytes[bytes.size() / 2] ^= 0x01;
    write_file(file, bytes);
    strong_tables_forget();
    EXPECT_FALSE(strong_tables_ready(0)) << "a damaged cache is not trusted";
    ASSERT_TRUE(ready_within_minutes(0));
    std::vector<float> reread;
    EXPECT_TRUE(table_decode(read_file(file), KIND_FREE, 63, true, reread)) << "rewritten whole";
}

// Games that go back and forth between rules with tables and rules without
// do not load the tables again at every change: they stay held while the
// other rules hold none (their cache file gone, so only the held copy can
// answer at once), and go as soon as the other rules hold their own.
TEST_F(TableCache, TablesOfTheRulesBeforeStayUntilOthersAreHeld) {
    const std::string file = table_file_name(KIND_FREE, 63, true);
    auto start_with = [this](int options) {
        program_reset();
        start_game(0, options | OPT_PRESORT);
    };
    start_with(OPT_PENTORO);
    strong_tables_forget();
    EXPECT_FALSE(strong_tables_ready(0));
    ASSERT_TRUE(ready_within_minutes(0));
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(folder) / file));

    start_with(0);
    EXPECT_FALSE(strong_tables_ready(0)) << "the other rules have no tables yet";
    start_with(OPT_PENTORO);
    EXPECT_TRUE(strong_tables_ready(0)) << "the tables of the rules before were dropped";
    EXPECT_NEAR(strong_table(KIND_FREE)[0], 282.40, 0.005);

    start_with(0);
    EXPECT_FALSE(strong_tables_ready(0));
    ASSERT_TRUE(ready_within_minutes(0)) << "the other rules' tables computed";
    start_with(OPT_PENTORO);
    EXPECT_FALSE(strong_tables_ready(0)) << "two sets of rules' tables held at once";
    strong_tables_forget();
}

// The computer's first strong turn in a fresh folder waits for its tables,
// saying so in panel 7 (read when the held worker is run for the wait), and
// then enters a cell as any turn does.
TEST_F(TableCache, FirstStrongTurnWaitsThenEnters) {
    start_game(1, OPT_PENTORO | OPT_PRESORT, true);
    strong_tables_forget();
    cpu_pauses = 0;
    play_rules.strong_cpu = 1;
    new_game();
    static std::vector<std::string> seen;
    seen.clear();
    hl::before_held_work([] { seen.push_back(pf::panel_text(PANEL_CPU)); });
    cpu_turn();
    EXPECT_EQ(seen, std::vector<std::string>{"Computer rechnet ..."}) << "the turn waited once, saying so";
    int filled = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && cpu_sheet[k] != EMPTY_CELL) ++filled;
    EXPECT_EQ(filled, 1);
    for (ColumnKind k : {KIND_FREE, KIND_FIRST_ROLL, KIND_DOWN, KIND_UP})
        EXPECT_TRUE(has_file(table_file_name(k, 63, true))) << k;
    EXPECT_EQ(pf::panel_text(PANEL_CPU), "");
}

// With the tables there, the turn does not wait at all.
TEST_F(TableCache, LaterTurnsDoNotWait) {
    start_game(0, OPT_PENTORO | OPT_PRESORT, true);
    strong_tables_make(0);
    cpu_pauses = 0;
    play_rules.strong_cpu = 1;
    new_game();
    const int paused = hl::paused_ms_total();
    cpu_turn();
    EXPECT_EQ(hl::paused_ms_total(), paused);
    EXPECT_EQ(cpu_entry_count, 1);
}

// The tables are started as soon as they can be needed, so that the
// player's own turn covers their time: after each of these steps the idle
// window's next wait is the worker's end, which leaves the tables of the
// mode written and held, before any computer turn or tip asks for them.
// Without "Starker Computer" and before a roll nothing is computed.
TEST_F(TableCache, StartedAsSoonAsTheyCanBeNeeded) {
    struct Step {
        const char* what;
        bool strong_at_start;
        void (*act)();
    };
    const Step steps[] = {
        {"start-up with the strong computer", true, [] {}},
        {"a new game with the strong computer", false,
         [] {
             play_rules.strong_cpu = 1;
             hl::menu(MI_NEW);
         }},
        {"the box ticked and confirmed", false,
         [] {
             hl::queue_key('E', pf::MOD_CTRL);
             hl::queue_value("pref_strong", pf::NO_INDEX, 1);
             hl::queue_click("pref_ok");
             hl::run();
             ASSERT_EQ(play_rules.strong_cpu, 1);
         }},
        {"the player's first roll, for the coach", false,
         [] {
             hl::script_dice({1, 2, 3, 4, 5});
             hl::click("Wurf1");
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x0E, 0, 3, 1, s.strong_at_start ? 1 : 0, OPT_PENTORO}));
        strong_tables_forget();
        start();
        if (!s.strong_at_start) {
            EXPECT_FALSE(pf::background_busy()) << "computing before it is needed";
        }
        s.act();
        pf::wait_event();
        for (ColumnKind k : {KIND_FREE, KIND_FIRST_ROLL, KIND_DOWN, KIND_UP})
            EXPECT_TRUE(has_file(table_file_name(k, 63, true))) << k;
        EXPECT_TRUE(strong_tables_ready(1));
        program_reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
}
