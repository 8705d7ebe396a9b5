// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the Qt backend tests share: pumping events until something
// holds, reading a pixel of a rendered widget, and a fixture's start with
// the main window shown.
#pragma once
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>

#include "app/app.h"
#include "platform/qt_backend.h"
#include "store/store.h"

// Processes events until `done` holds or `ms` have passed; returns `done()`.
inline bool pump_until(const std::function<bool()>& done, int ms = 3000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs what is pending now, deferred deletions included.
inline void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One pixel of a widget as painted (widget coordinates).
inline QColor pixel_of(QWidget* w, int x, int y) {
    QImage img = w->grab().toImage();
    return QColor(img.pixel(x, y));
}

// Tests of the main window: start_window() starts the program afresh, writing
// into a folder of its own (whatever it writes stays out of the build), and
// waits until its window is shown.
class MainWindowTest : public ::testing::Test {
protected:
    void start_window() {
        program_reset();
        app_start();
        app_folder = folder.path().toStdString();
        win = pf::qtv::main_window();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    }
    static QWidget* widget(const char* name, int i = pf::NO_INDEX) { return pf::qt_widget(pf::ctl(name, i)); }

    QTemporaryDir folder;
    QMainWindow* win = nullptr;
};
