// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten list: where a total goes, the file beside the program read from
// any bytes and written byte for byte, and the dialog with its three buttons
// opened from the menu and at a game's end.
#include <random>

#include "tests/game_play.h"
#include "tests/play_out.h"

using Highscores = GameTest;

namespace {

std::vector<std::uint8_t> hs_bytes(const std::vector<std::int32_t>& points, const std::vector<std::string>& names) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < HS_PLACES; ++i) {
        auto u = static_cast<std::uint32_t>(i < static_cast<int>(points.size()) ? points[i] : 0);
        for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(u >> s));
    }
    for (int i = 0; i < HS_PLACES; ++i) {
        if (i < static_cast<int>(names.size()))
            for (char ch : names[i]) b.push_back(static_cast<std::uint8_t>(ch));
        b.push_back(0xA6);
    }
    return b;
}

void set_list(const std::vector<std::int32_t>& points) {
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_points[i] = points[i];
        hs_names[i] = "p" + std::to_string(points[i]);
    }
}

const std::vector<std::int32_t> FULL = {500, 450, 400, 350, 300, 250, 200, 150, 100, 50};

// What the open dialog showed, taken by a click on its frame that the test
// queues between opening and closing it.
struct Seen {
    bool taken = false;
    std::string nr[HS_PLACES], pt[HS_PLACES], nm[HS_PLACES];
    int nr_align = -1, pt_align = -1, top9 = -1, nm_left = -1, nm_width = -1;
    bool save_enabled = false, main_enabled = true;
};
Seen g_seen;

void look_at_dialog(const pf::Event&) {
    g_seen.taken = true;
    for (int i = 0; i < HS_PLACES; ++i) {
        g_seen.nr[i] = pf::get_text("hs_nr", i);
        g_seen.pt[i] = pf::get_text("hs_pt", i);
        g_seen.nm[i] = pf::get_text("hs_nm", i);
    }
    g_seen.nr_align = pf::get("hs_nr", 0, pf::P_ALIGN);
    g_seen.pt_align = pf::get("hs_pt", 0, pf::P_ALIGN);
    g_seen.top9 = pf::get("hs_nm", 9, pf::P_TOP);
    g_seen.nm_left = pf::get("hs_nm", 9, pf::P_LEFT);
    g_seen.nm_width = pf::get("hs_nm", 9, pf::P_WIDTH);
    g_seen.save_enabled = pf::get("hs_save", pf::P_ENABLED) != 0;
    g_seen.main_enabled = pf::get("frm0", pf::P_ENABLED) != 0;
}

// Opens the dialog from the menu, looks at it, presses the given buttons.
void open_from_menu(std::initializer_list<const char*> buttons) {
    g_seen = Seen{};
    pf::on("fr4", pf::EV_CLICK, look_at_dialog);
    hl::queue_menu(MI_HIGHSCORES);
    hl::queue_click("fr4");
    for (const char* b : buttons) hl::queue_click(b);
    hl::run();
}

}  // namespace

TEST_F(Highscores, WhereATotalGoes) {
    struct Case { const char* what; std::vector<std::int32_t> list; int total; int place; } cases[] = {
        {"below an equal total", FULL, 400, 3},
        {"best of all", FULL, 501, 0},
        {"just above the last", FULL, 51, 9},
        {"equal to the last", FULL, 50, -1},
        {"below the last", FULL, 20, -1},
        {"empty list and 0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
        {"empty list and 1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {"after the filled places", {90, 80, 0, 0, 0, 0, 0, 0, 0, 0}, 85, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_list(c.list);
        EXPECT_EQ(hs_insert(c.total, "new"), c.place);
        for (int i = 0; i < HS_PLACES; ++i) {
            std::int32_t expected;
            if (c.place < 0 || i < c.place) expected = c.list[i];
            else if (i == c.place) expected = c.total;
            else expected = c.list[i - 1];
            EXPECT_EQ(hs_points[i], expected) << i;
            if (i == c.place) EXPECT_EQ(hs_names[i], "new");
            else EXPECT_EQ(hs_names[i], "p" + std::to_string(expected)) << i;
        }
    }
}

TEST_F(Highscores, FileReadFromAnyBytes) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<std::int32_t> points;   // expected, missing ones 0
        std::vector<std::string> names;     // expected, missing ones ""
    } cases[] = {
        {"as written", hs_bytes({300, 200, -5}, {"Ann", "Bob", "C\xF6"}), {300, 200, -5}, {"Ann", "Bob", "C\xF6"}},
        {"all empty, 50 bytes", hs_bytes({}, {}), {}, {}},
        {"names without a last separator", [] {
             auto b = hs_bytes({7}, {});
             b.resize(40);
             for (int ch : {int{'a'}, 0xA6, int{'b'}, 0xA6, int{'c'}}) b.push_back(static_cast<std::uint8_t>(ch));
             return b;
         }(), {7}, {"a", "b"}},
        {"a split name shifts the rest", [] {
             auto b = hs_bytes({1, 2}, {"x\xA6y", "z"});
             return b;
         }(), {1, 2}, {"x", "y", "z"}},
        {"largest totals", hs_bytes({2147483647, -2147483647 - 1}, {}), {2147483647, -2147483647 - 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program_reset();
        write_file("Morvadel.hsc", c.file);
        start();
        for (int i = 0; i < HS_PLACES; ++i) {
            EXPECT_EQ(hs_points[i], i < static_cast<int>(c.points.size()) ? c.points[i] : 0) << i;
            EXPECT_EQ(hs_names[i], i < static_cast<int>(c.names.size()) ? c.names[i] : "") << i;
        }
    }
}

TEST_F(Highscores, ShortFilesChangeLittle) {
    start();
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_points[i] = 10 - i;
        hs_names[i] = "n" + std::to_string(i);
    }
    // Shorter than the totals: nothing read.
    write_file("Morvadel.hsc", std::vector<std::uint8_t>(39, 0x11));
    hs_file_load();
    EXPECT_EQ(hs_points[0], 10);
    EXPECT_EQ(hs_names[0], "n0");
    // Exactly the totals: the names stay.
    auto b = hs_bytes({77, 66}, {});
    b.resize(40);
    write_file("Morvadel.hsc", b);
    hs_file_load();
    EXPECT_EQ(hs_points[0], 77);
    EXPECT_EQ(hs_points[2], 0);
    EXPECT_EQ(hs_names[0], "n0");
    EXPECT_EQ(hs_names[9], "n9");
    // No file: the list is kept.
    std::remove(path("Morvadel.hsc").c_str());
    hs_file_load();
    EXPECT_EQ(hs_points[0], 77);
}

// Whatever a file holds, reading it is safe and leaves the list in range.
TEST_F(Highscores, RandomFilesAreReadSafely) {
    start();
    std::mt19937 gen(7);
    for (int n = 0; n < 200; ++n) {
        std::vector<std::uint8_t> b(gen() % 120);
        for (auto& x : b) x = static_cast<std::uint8_t>(gen() % 4 == 0 ? 0xA6 : gen());
        write_file("Morvadel.hsc", b);
        hs_clear();  // names of a file of 40 bytes or less stay as they were
        hs_file_load();
        std::size_t name_bytes = 0;
        for (const std::string& s : hs_names) name_bytes += s.size();
        EXPECT_LE(name_bytes, b.size() > 40 ? b.size() - 40 : 0u);
    }
}

TEST_F(Highscores, FileWrittenByteForByte) {
    start();
    set_list(FULL);
    hs_names[1] = "A\xA6" "B";  // the separator inside a name is written as '|'
    hs_names[2] = "J\xF6rg";
    hs_names[9] = "";
    hs_file_save();
    std::vector<std::string> names;
    for (int i = 0; i < HS_PLACES; ++i) names.push_back(hs_names[i]);
    names[1] = "A|B";
    EXPECT_EQ(read_file("Morvadel.hsc"), hs_bytes(FULL, names));
    EXPECT_FALSE(has_file("Morvadel.hsc.tmp"));
    // Read back, every place keeps its own name.
    program_reset();
    start();
    EXPECT_EQ(hs_names[1], "A|B");
    EXPECT_EQ(hs_names[2], "J\xF6rg");
    EXPECT_EQ(hs_names[3], "p350");
    EXPECT_EQ(hs_points[9], 50);

    hs_clear();
    hs_file_save();
    EXPECT_EQ(read_file("Morvadel.hsc").size(), 50u);
}

TEST_F(Highscores, DialogFromTheMenu) {
    write_file("Morvadel.hsc", hs_bytes({321, 123}, {"J\xF6rg", "Ann"}));
    start();
    open_from_menu({"hs_save", "hs_ok"});  // save is disabled: only the close counts
    ASSERT_TRUE(g_seen.taken);
    EXPECT_FALSE(g_seen.save_enabled);
    EXPECT_FALSE(g_seen.main_enabled);
    const char* pts[HS_PLACES] = {"321", "123", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int i = 0; i < HS_PLACES; ++i) {
        EXPECT_EQ(g_seen.nr[i], std::to_string(i + 1));
        EXPECT_EQ(g_seen.pt[i], pts[i]);
    }
    EXPECT_EQ(g_seen.nm[0], "Jörg");
    EXPECT_EQ(g_seen.nm[1], "Ann");
    EXPECT_EQ(g_seen.nm[2], "");
    EXPECT_EQ(g_seen.nr_align, pf::ALIGN_RIGHT);
    EXPECT_EQ(g_seen.pt_align, pf::ALIGN_CENTER);
    EXPECT_EQ(g_seen.top9, 32 + 16 * 9);
    EXPECT_EQ(g_seen.nm_left, 88);
    EXPECT_EQ(g_seen.nm_width, 176);
    EXPECT_FALSE(pf::form_loaded("frm4"));
    EXPECT_EQ(pf::get("frm0", pf::P_ENABLED), 1);
    EXPECT_TRUE(hl::focused("frm0"));
    EXPECT_EQ(read_file("Morvadel.hsc"), hs_bytes({321, 123}, {"J\xF6rg", "Ann"}));

    // Opened again, the rows are built afresh; the close box works as well.
    g_seen = Seen{};
    hl::queue_menu(MI_HIGHSCORES);
    hl::queue_click("fr4");
    hl::queue_close_box("frm4");
    hl::run();
    EXPECT_EQ(g_seen.pt[0], "321");
    EXPECT_FALSE(pf::form_loaded("frm4"));
}

// Clearing empties the list and the rows but writes nothing; a list cleared
// from the menu is not written at exit either.
TEST_F(Highscores, ClearKeepsTheFileUntilASave) {
    const auto file = hs_bytes({321, 123}, {"J\xF6rg", "Ann"});
    write_file("Morvadel.hsc", file);
    start();
    pf::on("fr4", pf::EV_CLICK, look_at_dialog);
    hl::queue_menu(MI_HIGHSCORES);
    hl::queue_click("hs_losh");
    hl::queue_click("fr4");
    hl::queue_click("hs_ok");
    hl::run();
    ASSERT_TRUE(g_seen.taken);
    for (int i = 0; i < HS_PLACES; ++i) {
        EXPECT_EQ(g_seen.pt[i], "0");
        EXPECT_EQ(g_seen.nm[i], "");
        EXPECT_EQ(hs_points[i], 0);
        EXPECT_EQ(hs_names[i], "");
    }
    EXPECT_EQ(hs_dirty, 0);
    EXPECT_EQ(read_file("Morvadel.hsc"), file);
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_EQ(read_file("Morvadel.hsc"), file);
    program_reset();
    start();
    EXPECT_EQ(hs_points[0], 321);
}

// A new entry at a game's end: the dialog may save at once.
TEST_F(Highscores, DialogAfterANewEntrySaves) {
    start_game(1, OPT_PLUSMINUS, false, 3, "Ann");
    set_list(FULL);
    player_total = 400;
    hl::queue_click("fr4");
    hl::queue_click("hs_save");
    g_seen = Seen{};
    pf::on("fr4", pf::EV_CLICK, look_at_dialog);
    finish_game(0);
    ASSERT_TRUE(g_seen.taken);
    EXPECT_TRUE(g_seen.save_enabled);
    EXPECT_EQ(g_seen.pt[3], "400");
    EXPECT_EQ(g_seen.nm[3], "Ann");
    EXPECT_EQ(g_seen.nm[2], "p400");
    EXPECT_FALSE(pf::form_loaded("frm4"));
    EXPECT_EQ(hs_dirty, 0);
    std::vector<std::int32_t> pts = {500, 450, 400, 400, 350, 300, 250, 200, 150, 100};
    std::vector<std::string> names = {"p500", "p450", "p400", "Ann", "p350", "p300", "p250", "p200", "p150", "p100"};
    EXPECT_EQ(read_file("Morvadel.hsc"), hs_bytes(pts, names));
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
}

// A total that does not enter the list opens nothing (no event is queued:
// a dialog would stall) and leaves the change mark alone.
TEST_F(Highscores, NoPlaceNoDialog) {
    start_game(1, OPT_PLUSMINUS);
    set_list(FULL);
    player_total = 50;
    EXPECT_NO_THROW(finish_game(0));
    EXPECT_EQ(hs_dirty, 0);
    EXPECT_EQ(hs_points[9], 50);
    EXPECT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_FALSE(has_file("Morvadel.hsc"));
}

// A player whose settings file holds a name far beyond the longest one plays
// a game into a list of ten named places and quits: the next start still
// knows every name, the new one cut to the longest name.
TEST_F(Highscores, LongNameKeepsTheOtherNames) {
    std::vector<std::string> names;
    for (int i = 0; i < HS_PLACES; ++i) names.push_back("Spieler" + std::to_string(i));
    write_file("Morvadel.hsc", hs_bytes({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, names));
    start_game(1, OPT_PLUSMINUS, false, 3, std::string(3000, 'L'));
    EXPECT_EQ(cfg_player_name, std::string(PLAYER_NAME_MAX, 'L'));
    hl::while_waiting([] {
        if (pf::form_loaded("frm4")) hl::queue_click("hs_ok");
    });
    std::mt19937 rng(3);
    ASSERT_EQ(play_to_end(rng).stuck, "");
    hl::while_waiting(nullptr);
    const std::int32_t total = player_total;
    ASSERT_GT(total, 10);
    hl::key('Q', pf::MOD_CTRL);
    EXPECT_LE(read_file("Morvadel.hsc").size(), HS_READ_LIMIT);

    program_reset();
    start();
    EXPECT_EQ(hs_points[0], total);
    EXPECT_EQ(hs_names[0], std::string(PLAYER_NAME_MAX, 'L'));
    for (int i = 1; i < HS_PLACES; ++i) EXPECT_EQ(hs_names[i], names[i - 1]) << i;
    // The longest list the program can write is read back whole.
    for (int i = 0; i < HS_PLACES; ++i) hs_names[i] = std::string(300, static_cast<char>('a' + i));
    hs_file_save();
    hs_clear();
    hs_file_load();
    for (int i = 0; i < HS_PLACES; ++i)
        EXPECT_EQ(hs_names[i], std::string(PLAYER_NAME_MAX, static_cast<char>('a' + i))) << i;
}

// The merge of a save: the list on disk now, the list this copy read, and
// this copy's list.  Entries are "points:name"; missing places are empty.
TEST_F(Highscores, SaveMergesWithTheListOnDisk) {
    auto list = [](std::vector<std::string> es) {
        HsList l;
        for (std::size_t i = 0; i < es.size(); ++i) {
            const auto colon = es[i].find(':');
            l.points[i] = std::stoi(es[i].substr(0, colon));
            l.names[i] = es[i].substr(colon + 1);
        }
        return l;
    };
    struct Case { const char* what; HsList disk, known, mine, expected; } cases[] = {
        {"nobody else saved", list({"50:a", "40:b"}), list({"50:a", "40:b"}), list({"60:me", "50:a", "40:b"}),
         list({"60:me", "50:a", "40:b"})},
        {"the other's entry and mine", list({"70:other", "50:a", "40:b"}), list({"50:a", "40:b"}),
         list({"60:me", "50:a", "40:b"}), list({"70:other", "60:me", "50:a", "40:b"})},
        {"equal totals: the one on disk first", list({"60:other", "50:a"}), list({"50:a"}),
         list({"60:me", "50:a"}), list({"60:other", "60:me", "50:a"})},
        {"my equal totals keep their order", list({"50:a"}), list({"50:a"}), list({"60:me", "60:me2", "50:a"}),
         list({"60:me", "60:me2", "50:a"})},
        {"the same entry twice is two entries", list({"60:x", "60:x"}), list({}), list({"60:x"}),
         list({"60:x", "60:x", "60:x"})},
        {"a full list keeps the best ten",
         list({"100:o", "90:o", "80:o", "70:o", "60:o", "50:o", "40:o", "30:o", "20:o", "10:o"}),
         list({"90:o", "80:o", "70:o", "60:o", "50:o", "40:o", "30:o", "20:o", "10:o"}),
         list({"95:me", "90:o", "80:o", "70:o", "60:o", "50:o", "40:o", "30:o", "20:o", "10:o"}),
         list({"100:o", "95:me", "90:o", "80:o", "70:o", "60:o", "50:o", "40:o", "30:o", "20:o"})},
        {"what I cleared goes, the other's new entry stays", list({"70:other", "50:a", "40:b"}),
         list({"50:a", "40:b"}), list({}), list({"70:other"})},
        {"a list gone from disk", list({}), list({"50:a"}), list({"60:me", "50:a"}), list({"60:me"})},
        {"the separator in a name as the file keeps it", list({"50:a|b"}), list({"50:a|b"}), list({"50:a\xA6" "b"}),
         list({"50:a|b"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HsList got = hs_merge(c.disk, c.known, c.mine);
        for (int i = 0; i < HS_PLACES; ++i) {
            EXPECT_EQ(got.points[i], c.expected.points[i]) << i;
            EXPECT_EQ(got.names[i], c.expected.names[i]) << i;
        }
    }
}

// A new entry is kept for the run only when saving the list is switched off.
TEST_F(Highscores, ExitWritesTheListOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "saving allowed" : "saving off");
        program_reset();
        std::remove(path("Morvadel.hsc").c_str());
        write_file("Morvadel.cnf", {0x10, 0x01, static_cast<std::uint8_t>(allowed ? 0x06 : 0x02), 0, 3, 1, 0, 0x02});
        start();
        player_total = 77;
        hl::queue_click("hs_ok");
        finish_game(0);
        EXPECT_EQ(hs_dirty, 0xFF);
        hl::key('Q', pf::MOD_CTRL);
        if (allowed) {
            EXPECT_EQ(read_file("Morvadel.hsc"), hs_bytes({77}, {""}));
        } else {
            EXPECT_FALSE(has_file("Morvadel.hsc"));
        }
    }
}
