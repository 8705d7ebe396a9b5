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

std::string file_path() { return pf::data_file_to_read(app_folder, pf::DF_SCORES, HIGHSCORE_FILE); }

}  // namespace

// A short file changes nothing; a file of only the totals keeps the names; a
// name part with fewer than ten separators leaves the places without one empty.
void hs_file_load() {
    const std::string path = file_path();
    pf::file_remove_stale_temporaries(path);  // left by a write the program was killed in
    std::vector<std::uint8_t> b;
    if (!pf::file_exists(path) || !pf::file_read(path, b, HS_READ_LIMIT)) return;
    if (b.size() < POINTS_BYTES) return;
    for (int i = 0; i < HS_PLACES; ++i) hs_points[i] = get32(b.data() + 4 * i);
    if (b.size() == POINTS_BYTES) return;
    auto p = b.begin() + POINTS_BYTES;
    for (int i = 0; i < HS_PLACES; ++i) {
        auto sep = std::find(p, b.end(), SEPARATOR);
        if (sep == b.end()) {
            hs_names[i].clear();
            p = b.end();
            continue;
        }
        hs_names[i].assign(p, sep);
        p = sep + 1;
    }
}

// The separator inside a name is written as "|", so that no place's name
// spills into the next when the file is read back.
void hs_file_save() {
    std::vector<std::uint8_t> b(POINTS_BYTES);
    for (int i = 0; i < HS_PLACES; ++i) put32(b.data() + 4 * i, hs_points[i]);
    for (const std::string& name : hs_names) {
        for (char ch : name) {
            const auto byte = static_cast<std::uint8_t>(ch);
            b.push_back(byte == SEPARATOR ? static_cast<std::uint8_t>('|') : byte);
        }
        b.push_back(SEPARATOR);
    }
    pf::file_write(pf::data_file_to_write(app_folder, pf::DF_SCORES, HIGHSCORE_FILE), b);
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
