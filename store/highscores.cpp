// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten list in memory and its file "Morvadel.hsc" (beside a portable
// copy, in the user's data folder for an installed one):
// ten little-endian 32-bit totals, then each place's name followed by the
// separator byte 0xA6.  Read once at start-up, written on exit when changed
// and from the high-score dialog.
#include <algorithm>

#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr std::uint8_t SEPARATOR = 0xA6;  // "¦" in Windows-1252
constexpr std::size_t POINTS_BYTES = 4 * HS_PLACES;

constexpr const char* TABLE_FILES = "Morvadel-*.tab";  // the strong computer's tables share the folder

// One place of a list; empty places count as entries too, so that a list
// nobody changed is written back place for place.
struct Entry {
    std::int32_t points;
    std::string name;
    bool operator==(const Entry&) const = default;
};

// The name as the file keeps it: cut to the longest name, the separator
// written as "|" so that no place's name spills into the next.
std::string stored_name(const std::string& name) {
    std::string s = name_cut(name);
    for (char& ch : s)
        if (static_cast<std::uint8_t>(ch) == SEPARATOR) ch = '|';
    return s;
}

std::vector<Entry> entries_of(const HsList& list) {
    std::vector<Entry> out;
    for (int i = 0; i < HS_PLACES; ++i) out.push_back({list.points[i], stored_name(list.names[i])});
    return out;
}

// Each entry of `from` that `take` holds, taken out once per time it is held.
std::vector<Entry> without(std::vector<Entry> from, std::vector<Entry> take) {
    std::vector<Entry> out;
    for (const Entry& e : from) {
        auto hit = std::find(take.begin(), take.end(), e);
        if (hit != take.end()) take.erase(hit);
        else out.push_back(e);
    }
    return out;
}

HsList current_list() {
    HsList l;
    for (int i = 0; i < HS_PLACES; ++i) {
        l.points[i] = hs_points[i];
        l.names[i] = hs_names[i];
    }
    return l;
}

void set_current_list(const HsList& l) {
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_points[i] = l.points[i];
        hs_names[i] = l.names[i];
    }
}

}  // namespace

// A short file changes nothing; a file of only the totals keeps the names; a
// name part with fewer than ten separators leaves the places without one empty.
bool hs_decode(const std::vector<std::uint8_t>& b, HsList& list) {
    if (b.size() < POINTS_BYTES) return false;
    for (int i = 0; i < HS_PLACES; ++i) list.points[i] = get32(b.data() + 4 * i);
    if (b.size() == POINTS_BYTES) return true;
    auto p = b.begin() + POINTS_BYTES;
    for (int i = 0; i < HS_PLACES; ++i) {
        auto sep = std::find(p, b.end(), SEPARATOR);
        if (sep == b.end()) {
            list.names[i].clear();
            p = b.end();
            continue;
        }
        list.names[i] = name_cut(std::string(p, sep));
        p = sep + 1;
    }
    return true;
}

void hs_file_load() {
    const std::string path = pf::data_file_to_read(app_folder, pf::DF_SCORES, HIGHSCORE_FILE);
    // Left by writes the program was killed in.
    pf::data_file_remove_stale_temporaries(app_folder, pf::DF_SCORES, HIGHSCORE_FILE);
    pf::data_file_remove_stale_temporaries(app_folder, pf::DF_SCORES, TABLE_FILES);
    HsList list = current_list();
    std::vector<std::uint8_t> b;
    if (pf::file_exists(path) && pf::file_read(path, b, HS_READ_LIMIT) && hs_decode(b, list)) set_current_list(list);
    hs_known = list;
}

HsList hs_merge(const HsList& disk, const HsList& known, const HsList& mine) {
    const std::vector<Entry> mine_e = entries_of(mine), known_e = entries_of(known);
    std::vector<Entry> merged = without(entries_of(disk), without(known_e, mine_e));
    // Each new entry goes before the first with fewer points, as at a game's end.
    for (const Entry& e : without(mine_e, known_e)) {
        auto at = std::find_if(merged.begin(), merged.end(), [&e](const Entry& m) { return m.points < e.points; });
        merged.insert(at, e);
    }
    HsList out;
    for (int i = 0; i < HS_PLACES && i < static_cast<int>(merged.size()); ++i) {
        out.points[i] = merged[static_cast<std::size_t>(i)].points;
        out.names[i] = merged[static_cast<std::size_t>(i)].name;
    }
    return out;
}

void hs_file_save() {
    const std::string path = pf::data_file_to_write(app_folder, pf::DF_SCORES, HIGHSCORE_FILE);
    const int lock = pf::file_lock(path);
    // Another copy may have saved since this one read the list.  Until the
    // user has a list of their own, the one beside the program is it.
    HsList disk;
    std::vector<std::uint8_t> old;
    const std::string now = pf::data_file_to_read(app_folder, pf::DF_SCORES, HIGHSCORE_FILE);
    if (pf::file_exists(now)) {
        if (pf::file_read(now, old, HS_READ_LIMIT)) hs_decode(old, disk);
        else disk = hs_known;  // unreadable just now: this copy's list is all there is
    }
    const HsList list = hs_merge(disk, hs_known, current_list());

    std::vector<std::uint8_t> b(POINTS_BYTES);
    for (int i = 0; i < HS_PLACES; ++i) put32(b.data() + 4 * i, list.points[i]);
    for (const std::string& name : list.names) {
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(SEPARATOR);
    }
    if (pf::file_write(path, b)) {
        hs_known = list;
        set_current_list(list);
    }
    pf::file_unlock(path, lock);
}
void hs_clear() {
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_points[i] = 0;
        hs_names[i].clear();
    }
}

// Among equal totals the older entry keeps the better place.
int hs_insert(std::int32_t points, const std::string& name) {
    for (int i = 0; i < HS_PLACES; ++i) {
        if (hs_points[i] >= points) continue;
        for (int j = HS_PLACES - 1; j > i; --j) {
            hs_points[j] = hs_points[j - 1];
            hs_names[j] = hs_names[j - 1];
        }
        hs_points[i] = points;
        hs_names[i] = name;
        return i;
    }
    return -1;
}
