// SPDX-License-Identifier: GPL-3.0-or-later
// The program's files on a disk that fails, with the Qt backend: a full disk
// at once or after a short write, a failed sync, a failed close and a failed
// rename.  The faults come from the LD_PRELOAD shim beside this file, which
// the test run loads; every case checks that the old file is whole, that no
// temporary is left, and what the player is told.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/qt_backend.h"
#include "store/store.h"

namespace {

std::vector<std::string> g_asked;
std::string g_chosen;

int answer_box(const std::string& text, int, int, const std::string&) {
    g_asked.push_back(text);
    return pf::ID_OK;
}
std::string choose_file(const pf::FileDialogSpec&) { return g_chosen; }

const char* const FAULTS[] = {"enospc", "short", "fsync", "close", "rename"};

class FailingDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(dlsym(RTLD_DEFAULT, "morvadel_fault_shim_loaded"), nullptr)
            << "run with LD_PRELOAD naming the fault shim (ctest does)";
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString();
        g_asked.clear();
        pf::qt_set_msgbox_hook(answer_box);
        pf::qt_set_file_dialog_hook(choose_file);
    }
    void TearDown() override {
        heal();
        program_reset();
        pf::qt_set_msgbox_hook(nullptr);
        pf::qt_set_file_dialog_hook(nullptr);
    }
    void fail(const char* how) {
        setenv("MORVADEL_FAULT_PATH", base.c_str(), 1);
        setenv("MORVADEL_FAULT", how, 1);
    }
    static void heal() {
        unsetenv("MORVADEL_FAULT");
        unsetenv("MORVADEL_FAULT_PATH");
    }
    std::string path(const char* name) const { return base + "/" + name; }
    void put(const char* name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> get(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files in our folder but the column tables' cache, which the
    // program writes beside itself once a roll has started them.
    std::size_t files() const {
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(base)) {
            const std::string name = e.path().filename().string();
            if (!(name.rfind("Morvadel-", 0) == 0 && e.path().extension() == ".tab")) ++n;
        }
        return n;
    }
    // The program started with its files in our folder.
    void start() {
        program_reset();
        app_start();
        app_folder = base;
    }
    static void play_a_turn() {
        roll_dice();
        for (int k = 0; k < SHEET_CELLS && has_rolled; ++k) OU_Click(k);
    }

    QTemporaryDir dir;
    std::string base;
};

const std::vector<std::uint8_t> OLD = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

}  // namespace

// Each failing step leaves the old file as it was and no temporary beside
// it; with the disk healed the same write replaces it.
TEST_F(FailingDisk, NoFailedStepReplacesTheOldFile) {
    const std::vector<std::uint8_t> fresh(820, 0x5A);
    for (const char* how : FAULTS) {
        SCOPED_TRACE(how);
        put("a.mvd", OLD);
        fail(how);
        EXPECT_FALSE(pf::file_write(path("a.mvd"), fresh));
        heal();
        EXPECT_EQ(get("a.mvd"), OLD);
        EXPECT_EQ(files(), 1u) << "a temporary was left";
        EXPECT_TRUE(pf::file_write(path("a.mvd"), fresh));
        EXPECT_EQ(get("a.mvd"), fresh);
    }
    // The shim fails only the files it is pointed at.
    setenv("MORVADEL_FAULT_PATH", "/no/such/folder", 1);
    setenv("MORVADEL_FAULT", "enospc", 1);
    EXPECT_TRUE(pf::file_write(path("a.mvd"), OLD));
    EXPECT_EQ(get("a.mvd"), OLD);
}

// "Spiel speichern" on a failing disk says so, and the game saved before is
// still there to load.
TEST_F(FailingDisk, GameSaveTellsThePlayer) {
    start();
    play_a_turn();
    put("game.mvd", OLD);
    g_chosen = path("game.mvd");
    for (const char* how : FAULTS) {
        SCOPED_TRACE(how);
        g_asked.clear();
        fail(how);
        game_file(2);
        heal();
        ASSERT_EQ(g_asked.size(), 1u);
        EXPECT_EQ(g_asked[0], "Spiel konnte nicht gespeichert werden.");
        EXPECT_EQ(get("game.mvd"), OLD);
        EXPECT_EQ(files(), 1u);
    }
    g_asked.clear();
    game_file(2);
    EXPECT_TRUE(g_asked.empty());
    EXPECT_EQ(get("game.mvd").size(), 820u);
}

// The settings and the top ten written at quit keep their old files whole
// on a failing disk, and nothing is said, as for any failed write there.
TEST_F(FailingDisk, QuitKeepsSettingsAndTopTen) {
    for (const char* how : FAULTS) {
        SCOPED_TRACE(how);
        put(SETTINGS_FILE, OLD);
        put(HIGHSCORE_FILE, OLD);
        start();
        g_asked.clear();
        cfg_dirty = 0xFF;
        hs_dirty = 0xFF;
        fail(how);
        bool cancel = false;
        frm0_Close(cancel);
        heal();
        EXPECT_FALSE(cancel);
        EXPECT_TRUE(g_asked.empty());
        EXPECT_EQ(get(SETTINGS_FILE), OLD);
        EXPECT_EQ(get(HIGHSCORE_FILE), OLD);
        EXPECT_EQ(files(), 2u);
    }
}
