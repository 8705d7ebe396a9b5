// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the program's pictures.  The artwork itself is drawn by the Qt
// backend from these names, so it stays crisp at any screen scale.
#include <cstdlib>

#include "resources/resources.h"

namespace res {

bool picture_known(const std::string& name) {
    if (name == ":wf" || name == ":ret" || name == ":ok" || name == ":arrup" || name == ":arrdo") return true;
    if (name.rfind("iml1:", 0) != 0 || name.size() < 6 || name.size() > 7) return false;
    for (std::size_t i = 5; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    int n = std::atoi(name.c_str() + 5);
    return n >= 1 && n <= 30 && name[5] != '0';
}

}  // namespace res
