// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: build the platform, bring up the main window and pump
// events until the last window has closed.
#include "app/app.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    pf::platform_init(argc, argv);
    app_start();
    app_run();
    return 0;
}
