// SPDX-License-Identifier: GPL-3.0-or-later
// The help page handed to the desktop's real opener process: a stand-in
// opener on the search path records what it was given and ends with the
// status of each case; no opener at all cannot start.  A failure reaches the
// player as a message naming the page's full path; a success asks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "qt_helpers.h"
#include "store/store.h"

namespace {

std::vector<std::string> g_told;

int note_box(const std::string& text, int, int, const std::string&) {
    g_told.push_back(text);
    return pf::ID_OK;
}

// No opener process of the program is running any more.
bool openers_done() {
    for (QProcess* p : qApp->findChildren<QProcess*>())
        if (p->state() != QProcess::NotRunning) return false;
    return true;
}

class HelpOpenerQt : public ::testing::Test {
protected:
    void SetUp() override {
        g_told.clear();
        saved_path = qgetenv("PATH");
        pf::qt_set_msgbox_hook(note_box);
        program_reset();
        app_start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pf::qtv::main_window()));
        app_folder = folder.path().toStdString() + "/";
        page = folder.path() + QStringLiteral("/MorvadelHilfe.html");
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>");
    }
    void TearDown() override {
        qputenv("PATH", saved_path);
        program_reset();
        pf::qt_set_msgbox_hook(nullptr);
    }
    // A folder holding only an opener that writes its arguments to a file and
    // ends with `status`; with a negative status the folder stays empty.
    QString opener_folder(int status) {
        QString dir = bin.path() + QStringLiteral("/s") + QString::number(status + 1);
        QDir().mkpath(dir);
        if (status >= 0) {
            QFile s(dir + QStringLiteral("/xdg-open"));
            EXPECT_TRUE(s.open(QIODevice::WriteOnly));
            s.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                        .arg(args_file(), QString::number(status)).toUtf8());
            s.close();
            s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return dir;
    }
    QString args_file() const { return bin.path() + QStringLiteral("/args"); }
    QString given() const {
        QFile f(args_file());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    QByteArray saved_path;
    QTemporaryDir folder, bin;
    QString page;
};

TEST_F(HelpOpenerQt, AFailingOrMissingOpenerIsToldWithThePagesPath) {
    struct Case { const char* what; int status; bool told; };
    const Case cases[] = {
        {"the opener opens it", 0, false},
        {"the opener ends with a failure", 4, true},
        {"no opener on the path", -1, true},
    };
    const std::string told = (QString::fromUtf8(TEXT_HELP_FAILED) + "\n" + page).toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_told.clear();
        QFile::remove(args_file());
        qputenv("PATH", opener_folder(c.status).toUtf8());
        frm0_MenuEvent(MI_HELP);
        if (c.status >= 0) {
            // The opener ran, with the page as one file address.
            ASSERT_TRUE(pump_until([this] { return !given().isEmpty(); }, 10000));
            EXPECT_EQ(QUrl(given()).toLocalFile(), page);
        }
        // The opener's end, and what the program makes of it.
        ASSERT_TRUE(pump_until([] { return openers_done(); }, 10000));
        settle();
        EXPECT_EQ(g_told, c.told ? std::vector<std::string>{told} : std::vector<std::string>{});
    }
}

}  // namespace
