// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the Qt backend tests share: pumping events until something
// holds, and reading a pixel of a rendered widget.
#pragma once
#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QWidget>
#include <functional>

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
