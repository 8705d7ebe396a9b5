// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view's facts about where files live: whether the program's folder is
// writable, the user's config, data and home folders under the XDG rules for
// this program, the installed data folders, and creating a folder.  All of
// them are worked out from the bytes of the environment and the file system,
// not through Qt, whose paths are text and lose a name that is not UTF-8.
#include <cstdlib>

#include "platform/files.h"
#include "platform/qt_backend.h"

namespace pf::view {
namespace {
constexpr const char* OWN = "/morvadel";
}  // namespace

bool folder_writable(const std::string& path) { return files::folder_writable(path); }

// ~/.config/morvadel and ~/.local/share/morvadel unless XDG_CONFIG_HOME or
// XDG_DATA_HOME name another absolute folder.
std::string user_folder(UserFolder which) {
    const std::string home = files::home_folder();
    switch (which) {
    case UF_CONFIG: {
        const std::string base = files::xdg_folder(std::getenv("XDG_CONFIG_HOME"), home, ".config");
        return base.empty() ? "" : base + OWN;
    }
    case UF_DATA: {
        const std::string base = files::xdg_folder(std::getenv("XDG_DATA_HOME"), home, ".local/share");
        return base.empty() ? "" : base + OWN;
    }
    case UF_HOME: return home;
    }
    return "";
}

// /usr/local/share/morvadel, /usr/share/morvadel, ... from XDG_DATA_DIRS; the
// user's own data folder holds no help page and is left out.
std::vector<std::string> system_data_folders() {
    const std::string own = user_folder(UF_DATA);
    std::vector<std::string> out;
    for (const std::string& d : files::xdg_folders(std::getenv("XDG_DATA_DIRS"), {"/usr/local/share", "/usr/share"}))
        if (d + OWN != own) out.push_back(d + OWN);
    return out;
}

bool make_folder(const std::string& path) { return files::make_folders(path); }

}  // namespace pf::view
