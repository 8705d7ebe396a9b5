// The Qt view's facts about where an installed copy keeps its files: the
// program's own folders under the XDG config and data homes, the system data
// folders without the user's own, and what counts as a writable folder.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "platform/qt_backend.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
    EnvVar(const char* n, const QByteArray& v) : name(n), had(qEnvironmentVariableIsSet(n)), old(qgetenv(n)) {
        qputenv(name, v);
    }
    ~EnvVar() {
        if (had) qputenv(name, old);
        else qunsetenv(name);
    }
    const char* name;
    bool had;
    QByteArray old;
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
