// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings, the top ten and the help page are looked for and
// written: beside a portable copy, in the user's folders for an installed one
// (a folder that is not writable, or laid out as <prefix>/games next to
// <prefix>/share/morvadel), and what happens when a user folder cannot be made.
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "store/store.h"
#include "tests/fixture.h"

namespace fs = std::filesystem;

class Locations : public Morvadel {
protected:
    // The program lives in <folder>/prefix/games; the user's folders are
    // nested two levels deep so that creating them is seen to work.
    void SetUp() override {
        Morvadel::SetUp();
        prog = folder + "/prefix/games";
        config = folder + "/home/.config/morvadel";
        data = folder + "/home/.local/share/morvadel";
        fs::create_directories(prog);
    }
    // The facts a platform reports; set again after every reset.
    void facts(int writable, bool users_known = true) const {
        hl::set_folder(prog);
        hl::set_folder_writable(writable);
        if (users_known) hl::set_user_folders(config, data, folder + "/home");
    }
    void installed_layout() const { fs::create_directories(folder + "/prefix/share/morvadel"); }
    static void put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Starts, plays alone (a changed setting), takes a top-ten place, quits.
    void play_and_quit(int points) {
        app_start();
        hl::menu(MI_ALONE);
        hs_insert(points, "Ann");
        hs_dirty = 0xFF;
        hl::close_box("frm0");
        ASSERT_EQ(pf::open_window_count(), 0);
    }
    std::string prog, config, data;
};

const std::vector<std::uint8_t> ALONE = {0x10, 0x01, 0x07, 0, 3, 1, 0, 0x2A};
const std::vector<std::uint8_t> VS_CPU = {0x10, 0x01, 0x0F, 0, 3, 1, 0, 0x2A};

// One row per situation; "beside" and "own" name the copy beside the program
// and the one in the user's folder (config for settings, data for scores).
TEST_F(Locations, WhichCopyIsReadAndWhereItIsWritten) {
    struct Case {
        const char* id;
        int writable;
        bool layout, users_known, beside, own;
        const char* read;
        const char* write;
    } cases[] = {
        {"portable, both copies: its own wins", 1, false, true, true, true, "beside", "beside"},
        {"portable, only a user copy: ignored", 1, false, true, false, true, "beside", "beside"},
        {"read-only, first start", 0, false, true, false, false, "own", "own"},
        {"read-only, copy beside carried over", 0, false, true, true, false, "beside", "own"},
        {"read-only, user copy wins once made", 0, false, true, true, true, "own", "own"},
        {"writable but laid out as installed", 1, true, true, false, false, "own", "own"},
        {"laid out as installed, copy beside", 1, true, true, true, false, "beside", "own"},
        {"read-only, user folders unknown", 0, false, false, true, false, "beside", "beside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        program_reset();
        fs::remove_all(folder + "/home");
        fs::remove_all(folder + "/prefix/share");
        for (const char* f : {SETTINGS_FILE, HIGHSCORE_FILE}) fs::remove(prog + "/" + f);
        facts(c.writable, c.users_known);
        if (c.layout) installed_layout();
        EXPECT_EQ(pf::portable_copy(prog), c.writable && !c.layout);
        for (auto [kind, name, own_folder] : {std::tuple{pf::DF_SETTINGS, SETTINGS_FILE, config},
                                              std::tuple{pf::DF_SCORES, HIGHSCORE_FILE, data}}) {
            const std::string beside = prog + "/" + name, own = own_folder + "/" + name;
            if (c.beside) put(beside, {1});
            if (c.own) put(own, {2});
            EXPECT_EQ(pf::data_file_to_read(prog, kind, name), std::string(c.read) == "own" ? own : beside) << name;
            EXPECT_EQ(pf::data_file_to_write(prog, kind, name), std::string(c.write) == "own" ? own : beside) << name;
            if (std::string(c.write) == "own") {
                EXPECT_TRUE(fs::is_directory(own_folder)) << "folder made for " << name;
            }
        }
    }
}

// The whole way a player meets it: the program folder is not writable; a
// setting and a top-ten entry survive the restart, in the user's folders.
TEST_F(Locations, ReadOnlyFolderKeepsSettingsAndScoresInTheUsersFolders) {
    put(prog + "/" + SETTINGS_FILE, VS_CPU);
    facts(0);
    play_and_quit(250);
    EXPECT_EQ(get(config + "/" + SETTINGS_FILE), ALONE);
    EXPECT_EQ(get(data + "/" + HIGHSCORE_FILE).size(), 53u);  // 40 + "Ann" + 10 separators
    EXPECT_EQ(get(prog + "/" + SETTINGS_FILE), VS_CPU);        // the copy beside is left alone
    EXPECT_FALSE(fs::exists(prog + "/" + HIGHSCORE_FILE));

    program_reset();
    facts(0);
    app_start();
    EXPECT_EQ(cfg_vs_computer, 0);
    EXPECT_TRUE(pf::menu_checked(MI_ALONE));
    EXPECT_EQ(hs_points[0], 250);
    EXPECT_EQ(hs_names[0], "Ann");
}

// A user folder that cannot be created (a file stands in its way): the game
// plays on and quits, the settings are not written anywhere, and the top ten,
// whose folder can be made, is still saved.
TEST_F(Locations, UncreatableConfigFolderLosesOnlyTheSettings) {
    put(folder + "/home/.config", {'x'});
    facts(0);
    play_and_quit(99);
    EXPECT_FALSE(fs::exists(config));
    EXPECT_FALSE(fs::exists(prog + "/" + SETTINGS_FILE));
    EXPECT_EQ(get(folder + "/home/.config"), std::vector<std::uint8_t>{'x'});
    EXPECT_EQ(get(data + "/" + HIGHSCORE_FILE).size(), 53u);
}

// An old settings file in a user folder that has become read-only stays as
// it was when the write fails; nothing half-written is left beside it.
TEST_F(Locations, FailedWriteInTheUsersFolderKeepsTheOldFile) {
    put(config + "/" + SETTINGS_FILE, VS_CPU);
    facts(0);
    app_start();
    hl::menu(MI_ALONE);
    hl::fail_next_write();
    hl::close_box("frm0");
    EXPECT_EQ(pf::open_window_count(), 0);
    EXPECT_EQ(get(config + "/" + SETTINGS_FILE), VS_CPU);
    EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 1);
}

TEST_F(Locations, HelpPageBesideTheProgramThenInTheInstalledDataFolders) {
    const std::string name = "MorvadelHilfe.html";
    const std::string beside = prog + "/" + name, installed = folder + "/prefix/share/morvadel/" + name,
                      system = folder + "/usr/share/morvadel/" + name;
    struct Case { const char* id; bool beside, installed, system; std::string expect; } cases[] = {
        {"beside wins", true, true, true, beside},
        {"installed beside the program folder", false, true, true, installed},
        {"system data folder", false, false, true, system},
        {"nowhere: the path beside the program", false, false, false, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        program_reset();
        fs::remove_all(folder + "/usr");
        fs::remove_all(folder + "/prefix/share");
        fs::remove(beside);
        if (c.beside) put(beside, {'<'});
        if (c.installed) put(installed, {'<'});
        if (c.system) put(system, {'<'});
        facts(0);
        hl::set_system_data_folders({folder + "/nothing", folder + "/usr/share/morvadel"});
        app_start();
        hl::key('I', pf::MOD_CTRL);
        ASSERT_EQ(hl::opened_files().size(), 1u);
        EXPECT_EQ(hl::opened_files()[0], c.expect);
    }
}

TEST_F(Locations, FileDialogsStartInTheHomeFolderOfAnInstalledCopy) {
    for (int writable : {1, 0}) {
        SCOPED_TRACE(writable);
        program_reset();
        facts(writable);
        app_start();
        hl::key('O', pf::MOD_CTRL);
        ASSERT_EQ(hl::file_dialog_folders().size(), 1u);
        EXPECT_EQ(hl::file_dialog_folders()[0], writable ? "" : folder + "/home");
    }
}
