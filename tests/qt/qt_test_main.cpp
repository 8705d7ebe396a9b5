// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry of the Qt backend tests: GoogleTest first, then the real
// application object (offscreen unless a display platform is chosen), so the
// binary also lists its tests on a machine without a display.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/platform.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    pf::platform_init(argc, argv);
    return RUN_ALL_TESTS();
}
