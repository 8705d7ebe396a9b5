// The column tables' cache: the file's bytes checked for size, key and
// checksum before they are trusted, and the program's path through it: the
// first need computes on the worker and writes the file, the next start
// loads it, a damaged file is computed afresh and replaced.
#include <chrono>
#include <thread>

#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

std::vector<float> pattern() {
    std::vector<float> v(TABLE_SIZE);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i % 1000) / 4.0f;
    return v;
}

// Waits for the worker as the computer's turn does; a guard, not a timing.
bool ready_within_minutes(int mode) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!strong_tables_ready(mode)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

TEST(TableFile, OnlyAnIntactFileOfTheSameKeyIsTaken) {
    const std::vector<float> v = pattern();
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
    negative[5] = -1.0f;
    const std::vector<Bad> cases = {
        {"a table byte changed", flipped(good.size() - 3), KIND_DOWN, 63, true},
        {"checksum changed", flipped(26), KIND_DOWN, 63, true},
        {"format changed", flipped(4), KIND_DOWN, 63, true},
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

class TableCache : public GameTest {};

TEST_F(TableCache, ComputedOnceThenLoadedAndDamageRecomputed) {
    start_game(0, OPT_PENTORO | OPT_PRESORT, true);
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

// The computer's first strong turn in a fresh folder waits for its tables,
// saying so in panel 7 (read at the clock's ticks during the wait), and then
// enters a cell as any turn does.
TEST_F(TableCache, FirstStrongTurnWaitsThenEnters) {
    start_game(1, OPT_PENTORO | OPT_PRESORT, true);
    cpu_pauses = 0;
    play_rules.strong_cpu = 1;
    new_game();
    static std::vector<std::string> seen;
    seen.clear();
    pf::on("tmr1", pf::EV_TIMER, [](const pf::Event&) { seen.push_back(pf::panel_text(PANEL_CPU)); });
    pf::set("tmr1", pf::P_ENABLED, 1);
    cpu_turn();
    ASSERT_FALSE(seen.empty()) << "the turn did not wait";
    for (const std::string& text : seen) EXPECT_EQ(text, "Computer rechnet ...");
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
