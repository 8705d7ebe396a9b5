// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view's facts about where an installed copy keeps its files: the
// program's own folders under the XDG config and data homes, the system data
// folders without the user's own, and what counts as a writable folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/qt_backend.h"
#include "platform/platform.h"

extern char** environ;

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
    EnvVar(const char* n, const QByteArray& v) : name(n), had(qEnvironmentVariableIsSet(n)), old(qgetenv(n)) {
        qputenv(name, v);
    }
    // Unset for the test.
    explicit EnvVar(const char* n) : name(n), had(qEnvironmentVariableIsSet(n)), old(qgetenv(n)) { qunsetenv(name); }
    ~EnvVar() {
        if (had) qputenv(name, old);
        else qunsetenv(name);
    }
    const char* name;
    bool had;
    QByteArray old;
};

// A temporary folder made and removed by its bytes (Qt's cannot remove a
// name that is not UTF-8).
struct ByteDir {
    ByteDir() {
        char name[] = "/tmp/morvadel-places-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~ByteDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

TEST(PlacesQt, UserFoldersAreTheProgramsOwnUnderTheXdgHomes) {
    QTemporaryDir home;
    EnvVar config("XDG_CONFIG_HOME", (home.path() + "/cfg").toUtf8());
    EnvVar data("XDG_DATA_HOME", (home.path() + "/dat").toUtf8());
    EnvVar dirs("XDG_DATA_DIRS", QByteArray("/opt/a:/opt/b"));
    EXPECT_EQ(pf::view::user_folder(pf::view::UF_CONFIG), (home.path() + "/cfg/morvadel").toStdString());
    EXPECT_EQ(pf::view::user_folder(pf::view::UF_DATA), (home.path() + "/dat/morvadel").toStdString());
    EXPECT_EQ(pf::view::system_data_folders(), (std::vector<std::string>{"/opt/a/morvadel", "/opt/b/morvadel"}));
}

// Relative folders in the XDG variables are invalid and ignored: the
// defaults under the home folder are used, never a folder below the working one.
TEST(PlacesQt, RelativeXdgFoldersAreIgnored) {
    QTemporaryDir home;
    EnvVar h("HOME", home.path().toUtf8());
    EnvVar config("XDG_CONFIG_HOME", QByteArray("rel/cfg"));
    EnvVar data("XDG_DATA_HOME", QByteArray("rel/dat"));
    EnvVar dirs("XDG_DATA_DIRS", QByteArray("rel/a:share"));
    EXPECT_EQ(pf::view::user_folder(pf::view::UF_CONFIG), (home.path() + "/.config/morvadel").toStdString());
    EXPECT_EQ(pf::view::user_folder(pf::view::UF_DATA), (home.path() + "/.local/share/morvadel").toStdString());
    EXPECT_EQ(pf::view::system_data_folders(),
              (std::vector<std::string>{"/usr/local/share/morvadel", "/usr/share/morvadel"}));
}

// A home folder whose name is not UTF-8: an installed copy's settings go into
// that very folder, and no look-alike folder is made beside it.
TEST(PlacesQt, HomeFolderOfAnyBytes) {
    ByteDir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string top = dir.path, home = top + "/Spieler\xE4\xFF";
    ASSERT_TRUE(std::filesystem::create_directory(home));
    // An installed layout: <prefix>/games beside <prefix>/share/morvadel.
    ASSERT_TRUE(std::filesystem::create_directories(top + "/prefix/games"));
    ASSERT_TRUE(std::filesystem::create_directories(top + "/prefix/share/morvadel"));
    EnvVar h("HOME", QByteArray::fromStdString(home));
    EnvVar config("XDG_CONFIG_HOME"), data("XDG_DATA_HOME");
    EXPECT_EQ(pf::view::user_folder(pf::view::UF_HOME), home);
    const std::string cnf = pf::data_file_to_write(top + "/prefix/games", pf::DF_SETTINGS, "Morvadel.cnf");
    EXPECT_EQ(cnf, home + "/.config/morvadel/Morvadel.cnf");
    ASSERT_TRUE(pf::file_write(cnf, {1, 2, 3}));
    EXPECT_TRUE(pf::file_exists(cnf));
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(top)) entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Spieler\xE4\xFF", "prefix"}));
}

// The help page's URL keeps a path's bytes, each one outside the plain
// characters percent-encoded.
TEST(PlacesQt, HelpUrlKeepsThePathsBytes) {
    EXPECT_EQ(pf::qt_file_url("/opt/Spiel \xFF/Morvadel#1.html").toEncoded().toStdString(),
              "file:///opt/Spiel%20%FF/Morvadel%231.html");
    EXPECT_EQ(pf::qt_file_url("/usr/share/morvadel/MorvadelHilfe.html").toEncoded().toStdString(),
              "file:///usr/share/morvadel/MorvadelHilfe.html");
}

// The program's folder is the executable's own, whatever bytes its name
// holds: this test binary is linked into such a folder and runs this test
// there, which then checks the folder it was started from.
TEST(PlacesQt, ProgramFolderOfAnyBytes) {
    if (const char* expected = std::getenv("MORVADEL_EXPECT_FOLDER")) {
        EXPECT_EQ(pf::program_folder(), expected);
        return;
    }
    ByteDir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string folder = dir.path + "/Morvadel \xFC\xFE";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string copy = folder + "/morvadel_qt_tests";
    std::error_code ec;
    std::filesystem::create_hard_link("/proc/self/exe", copy, ec);
    if (ec) std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), copy, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::string filter = "--gtest_filter=PlacesQt.ProgramFolderOfAnyBytes", expect = "MORVADEL_EXPECT_FOLDER=" + folder;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(expect.data());
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(copy.c_str()), filter.data(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, copy.c_str(), nullptr, nullptr, argv, env.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy found another program folder";
}

TEST(PlacesQt, OnlyAFolderCountsAsWritableAndFoldersAreMadeWithTheirParents) {
    QTemporaryDir dir;
    const std::string top = dir.path().toStdString();
    EXPECT_TRUE(pf::view::folder_writable(top));
    QFile f(dir.path() + "/file");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(pf::view::folder_writable(top + "/file"));
    EXPECT_FALSE(pf::view::folder_writable(top + "/missing"));
    EXPECT_TRUE(pf::view::make_folder(top + "/a/b/c"));
    EXPECT_TRUE(pf::view::folder_writable(top + "/a/b/c"));
    EXPECT_FALSE(pf::view::make_folder(top + "/file/sub"));
    EXPECT_FALSE(pf::view::make_folder(""));
}

}  // namespace
