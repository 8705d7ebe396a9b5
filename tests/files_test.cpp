// SPDX-License-Identifier: GPL-3.0-or-later
// The program's three kinds of file on disk: written through symbolic links
// to their target's folder, never over anything but a regular file, read
// only as far as they matter, and no temporary of an interrupted write left
// behind past the next start (or the next save of that game).
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app.h"
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"

namespace fs = std::filesystem;

namespace {

enum Which { SETTINGS, TOP_TEN, GAME };
const char* const NAMES[] = {"Morvadel.cnf", "Morvadel.hsc", "game.mvd"};

class Files : public Morvadel {
protected:
    // Makes the program write one of its files: the settings or the top ten
    // at quit, a game through the save dialog.  Returns the messages shown.
    std::size_t write_one(Which which) {
        start();
        if (which == GAME) {
            hl::click("Wurf1");
            for (int k = 0; k < SHEET_CELLS && has_rolled; ++k) hl::click("OU", k);
            hl::answer_file(path(NAMES[GAME]));
            hl::key('S', pf::MOD_CTRL);
        } else {
            cfg_player_name = "neu";
            cfg_dirty = which == SETTINGS ? 0xFF : 0;
            hs_dirty = which == TOP_TEN ? 0xFF : 0;
            hl::close_box("frm0");
            EXPECT_EQ(pf::open_window_count(), 0);
        }
        return hl::asked().size();
    }
    // The first bytes every good write of that file starts with.
    static std::vector<std::uint8_t> start_of(Which which) {
        if (which == SETTINGS) return {0x10, 0x01};
        if (which == TOP_TEN) return std::vector<std::uint8_t>(40, 0);
        return {2, 1};  // a game after its first entry
    }
    static bool starts_with(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
        return got.size() >= want.size() && std::equal(want.begin(), want.end(), got.begin());
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

}  // namespace

// A link to the file elsewhere stays a link; the file it names (or will
// name, when the link dangles) gets the bytes, through chains and relative
// links alike.  A loop of links is no file: the write fails and nothing moves.
TEST_F(Files, WritesGoThroughSymbolicLinks) {
    struct Case { const char* what; const char* link; const char* second; const char* target; bool written; } cases[] = {
        {"absolute link", "@/elsewhere/real", nullptr, "elsewhere/real", true},
        {"relative link", "elsewhere/real", nullptr, "elsewhere/real", true},
        {"chain of two", "middle", "elsewhere/real", "elsewhere/real", true},
        {"dangling link", "elsewhere/new", nullptr, "elsewhere/new", true},
        {"loop", "middle", nullptr, nullptr, false},
    };
    for (Which which : {SETTINGS, TOP_TEN, GAME})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NAMES[which]) + ": " + c.what);
            program_reset();
            fs::remove_all(folder);
            fs::create_directories(path("elsewhere"));
            if (std::string(c.what) != "dangling link") write_file("elsewhere/real", bytes_of({'o', 'l', 'd'}));
            const std::string link_to = c.link[0] == '@' ? folder + (c.link + 1) : c.link;
            fs::create_symlink(link_to, path(NAMES[which]));
            if (c.second) fs::create_symlink(c.second, path("middle"));
            else if (!c.written) fs::create_symlink(NAMES[which], path("middle"));
            const std::size_t messages = write_one(which);
            EXPECT_TRUE(fs::is_symlink(path(NAMES[which])));
            EXPECT_EQ(fs::read_symlink(path(NAMES[which])).string(), link_to);
            if (c.written) {
                EXPECT_EQ(messages, 0u);
                EXPECT_TRUE(starts_with(read_file(c.target), start_of(which)));
            } else {
                EXPECT_EQ(messages, which == GAME ? 1u : 0u);
                EXPECT_EQ(read_file("elsewhere/real"), bytes_of({'o', 'l', 'd'}));
            }
            EXPECT_EQ(entries(), c.second || !c.written ? 3u : 2u) << "a temporary was left";
        }
}

// A folder, a pipe or a device in the file's place, or behind its link, is
// left as it was: the write fails quietly at quit and with the message for
// a game, and no temporary stays beside it.
TEST_F(Files, NothingButARegularFileIsReplaced) {
    enum Kind { FOLDER, PIPE, DEVICE };
    struct Case { const char* what; Kind kind; bool behind_link; } cases[] = {
        {"folder", FOLDER, false}, {"pipe", PIPE, false}, {"device", DEVICE, false},
        {"link to a pipe", PIPE, true}, {"link to a device", DEVICE, true},
    };
    for (Which which : {SETTINGS, TOP_TEN, GAME})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NAMES[which]) + ": " + c.what);
            program_reset();
            fs::remove_all(folder);
            fs::create_directories(folder);
            const std::string place = path(c.behind_link ? "thing" : NAMES[which]);
            if (c.kind == FOLDER) fs::create_directory(place);
            if (c.kind == PIPE) {
                ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
            }
            // A device node of our own (the null device's numbers), never a real one in /dev.
            if (c.kind == DEVICE && mknod(place.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                GTEST_SKIP() << "creating a device node needs root";
            }
            if (c.behind_link) fs::create_symlink("thing", path(NAMES[which]));
            const std::size_t messages = write_one(which);
            EXPECT_EQ(messages, which == GAME ? 1u : 0u);
            if (which == GAME) {
                EXPECT_EQ(hl::asked().back().text, "Spiel konnte nicht gespeichert werden.");
            }
            struct stat st;
            ASSERT_EQ(lstat(place.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.kind == FOLDER ? S_IFDIR : c.kind == PIPE ? S_IFIFO : S_IFCHR);
            if (c.kind == FOLDER) {
                EXPECT_TRUE(fs::is_empty(place));
            }
            EXPECT_EQ(entries(), c.behind_link ? 2u : 1u) << "a temporary was left";
        }
}

namespace {
// The number of a process that has just ended (a forked child, waited for).
std::string gone_pid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}
}  // namespace

// What a write killed before its rename left beside the settings, the top
// ten and the computer's tables is removed at the next start; beside a game,
// at its next save.  A temporary whose process still runs (another copy
// saving) is kept, and so are files that only look alike.
TEST_F(Files, StaleTemporariesAreRemoved) {
    const std::string dead = gone_pid(), alive = std::to_string(getppid());
    const std::vector<std::string> stale = {"Morvadel.cnf." + dead + ".morvadel-tmp",
                                            "Morvadel.hsc." + dead + ".morvadel-tmp",
                                            "Morvadel-ab-63p.tab." + dead + ".morvadel-tmp",
                                            "Morvadel.hsc.99999999999.morvadel-tmp",  // no process has it
                                            "game.mvd." + dead + ".morvadel-tmp"};
    const std::vector<std::string> kept = {"Morvadel.cnf.backup", "Morvadel.cnf.12a.morvadel-tmp",
                                           "Morvadel.cnf..morvadel-tmp", "Other.cnf.12.morvadel-tmp",
                                           "Morvadel.cnf.12.morvadel-tmp.old", "Morvadel-.tab." + dead + ".morvadel-tmp",
                                           "Morvadel.cnf." + alive + ".morvadel-tmp",
                                           "Morvadel.hsc." + alive + ".morvadel-tmp",
                                           "Morvadel-ab-63p.tab." + alive + ".morvadel-tmp"};
    for (const std::string& f : stale) write_file(f, bytes_of({1, 2, 3}));
    for (const std::string& f : kept) write_file(f, bytes_of({1}));
    fs::create_directory(path("Morvadel.hsc.5.morvadel-tmp"));  // a folder is not ours to remove
    start();
    for (std::size_t i = 0; i + 1 < stale.size(); ++i) EXPECT_FALSE(has_file(stale[i])) << stale[i];
    EXPECT_TRUE(has_file(stale.back()));  // the start knows no game
    for (const std::string& f : kept) EXPECT_TRUE(has_file(f)) << f;
    EXPECT_TRUE(fs::is_directory(path("Morvadel.hsc.5.morvadel-tmp")));
    hl::click("Wurf1");
    for (int k = 0; k < SHEET_CELLS && has_rolled; ++k) hl::click("OU", k);
    hl::answer_file(path("game.mvd"));
    hl::key('S', pf::MOD_CTRL);
    EXPECT_FALSE(has_file(stale.back()));
    EXPECT_EQ(read_file("game.mvd").size(), 820u);
}

// A valid list padded to 100 MB (a hole, so the test stays quick) is read
// from its start like any other, and written back as the list it holds.
TEST_F(Files, LongTopTenFileIsReadFromItsStart) {
    std::vector<std::uint8_t> list(40, 0);
    list[0] = 0x10;  // 16 points for the first place
    for (const char* name : {"Anna", "Bert", "", "", "", "", "", "", "", "Zoe"}) {
        for (const char* p = name; *p; ++p) list.push_back(static_cast<std::uint8_t>(*p));
        list.push_back(0xA6);
    }
    write_file("Morvadel.hsc", list);
    ASSERT_EQ(truncate(path("Morvadel.hsc").c_str(), 100 << 20), 0);
    start();
    EXPECT_EQ(hs_points[0], 16);
    EXPECT_EQ(hs_names[0], "Anna");
    EXPECT_EQ(hs_names[1], "Bert");
    EXPECT_EQ(hs_names[9], "Zoe");
    hs_dirty = 0xFF;
    hl::close_box("frm0");
    EXPECT_EQ(read_file("Morvadel.hsc"), list);
}

// A read takes no more than it is asked for, from the start of the file,
// and a saved game longer than the longest one is refused by its length
// without being read whole.
TEST_F(Files, ReadsStopAtTheirLimit) {
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    write_file("long.bin", bytes);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(pf::file_read(path("long.bin"), got, 10));
    EXPECT_EQ(got, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10));
    ASSERT_TRUE(pf::file_read(path("long.bin"), got, 5000));
    EXPECT_EQ(got, bytes);

    write_file("huge.mvd", {});
    ASSERT_EQ(truncate(path("huge.mvd").c_str(), 1 << 30), 0);
    start();
    hl::answer_file(path("huge.mvd"));
    hl::key('O', pf::MOD_CTRL);
    ASSERT_EQ(hl::asked().size(), 1u);
    EXPECT_EQ(hl::asked()[0].text, "Dateilänge falsch. Abbruch!");
}

// The file that replaces an old one keeps the old one's permissions.
TEST_F(Files, ReplacedFileKeepsItsPermissions) {
    write_file("Morvadel.cnf", bytes_of({0x10, 0x01, 0x0F, 0, 3, 1, 0, 0x2A}));
    ASSERT_EQ(chmod(path("Morvadel.cnf").c_str(), 0640), 0);
    start();
    cfg_dirty = 0xFF;
    cfg_player_name = "neu";
    hl::close_box("frm0");
    struct stat st;
    ASSERT_EQ(stat(path("Morvadel.cnf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file("Morvadel.cnf").size(), 11u);
}
