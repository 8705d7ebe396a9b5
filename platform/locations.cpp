// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's files live: beside a portable copy, or in the user's own
// folders for an installed one.  The decision is made here from a handful of
// facts the backend reports (is the folder writable, where are the user's
// folders), so the headless tests can set those facts and check every case.
#include <string>

#include "platform/backend.h"

namespace pf {
namespace {

// The folder one level up; "" when there is none.
std::string parent_of(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::size_t cut = folder.find_last_of('/');
    if (cut == std::string::npos) return "";
    return cut == 0 ? "/" : folder.substr(0, cut);
}

// The data folder an installation puts beside its program folder
// (<prefix>/games or <prefix>/bin next to <prefix>/share/morvadel).
std::string installed_data_folder(const std::string& folder) {
    std::string up = parent_of(folder);
    if (up.empty()) return "";
    return path_join(up, "share/morvadel");
}

std::string user_folder_for(DataFile kind) {
    return view::user_folder(kind == DF_SETTINGS ? view::UF_CONFIG : view::UF_DATA);
}

}  // namespace

// A writable folder is still an installed copy when it is laid out as one, so
// that an administrator starting /usr/games/morvadel, or a user who installed
// into ~/.local, gets the same user folders as everyone else.
bool portable_copy(const std::string& folder) {
    if (!view::folder_writable(folder)) return false;
    std::string data = installed_data_folder(folder);
    return data.empty() || !view::file_exists(data);
}

std::string data_file_to_read(const std::string& folder, DataFile kind, const std::string& name) {
    const std::string beside = path_join(folder, name);
    const std::string user = user_folder_for(kind);
    if (portable_copy(folder) || user.empty()) return beside;
    const std::string own = path_join(user, name);
    if (view::file_exists(own) || !view::file_exists(beside)) return own;
    return beside;
}

std::string data_file_to_write(const std::string& folder, DataFile kind, const std::string& name) {
    const std::string user = user_folder_for(kind);
    if (portable_copy(folder) || user.empty()) return path_join(folder, name);
    view::make_folder(user);
    return path_join(user, name);
}

// Both places a data file can be in: beside the program and in the user's folder.
void data_file_remove_stale_temporaries(const std::string& folder, DataFile kind, const std::string& name) {
    file_remove_stale_temporaries(path_join(folder, name));
    const std::string user = user_folder_for(kind);
    if (!user.empty()) file_remove_stale_temporaries(path_join(user, name));
}

std::string help_file(const std::string& folder, const std::string& name) {
    const std::string beside = path_join(folder, name);
    if (view::file_exists(beside)) return beside;
    std::vector<std::string> places;
    std::string installed = installed_data_folder(folder);
    if (!installed.empty()) places.push_back(installed);
    for (const std::string& d : view::system_data_folders()) places.push_back(d);
    for (const std::string& d : places) {
        std::string p = path_join(d, name);
        if (view::file_exists(p)) return p;
    }
    return beside;
}

std::string dialog_start_folder(const std::string& folder) {
    return portable_copy(folder) ? "" : view::user_folder(view::UF_HOME);
}

}  // namespace pf
