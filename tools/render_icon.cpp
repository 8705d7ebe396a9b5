// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window icon as PNG files for the desktop's icon theme, painted
// by the same code that paints it in the window's title bar.
// Usage: morvadel-icon OUTDIR SIZE...   (writes OUTDIR/SIZE/morvadel.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "platform/qt_backend.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");  // runs during the build, with no display
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "bad size %s\n", argv[i]);
            return 2;
        }
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            pf::qtv::draw_picture(p, QRectF(0, 0, size, size), ":wf", true);
        }
        const QString dir = out + QStringLiteral("/%1").arg(size);
        if (!QDir().mkpath(dir) || !img.save(dir + QStringLiteral("/morvadel.png"), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
