// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the top-ten file "Morvadel.hsc" at start-up.
// The list must hold what the file says, the dialog must show the list, and
// the file the program writes from it must read back to the same list.
#include <algorithm>

#include "app/app.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::uint8_t SEPARATOR = 0xA6;

std::int32_t points_at(const std::uint8_t* d, int i) {
    const std::uint8_t* p = d + 4 * i;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Run from inside the open dialog: every row shows its place, total and name.
void check_rows(const pf::Event&) {
    for (int i = 0; i < HS_PLACES; ++i) {
        FUZZ_CHECK(pf::get_text("hs_nr", i) == std::to_string(i + 1));
        FUZZ_CHECK(pf::get_text("hs_pt", i) == std::to_string(hs_points[i]));
        FUZZ_CHECK(pf::get_text("hs_nm", i) == cp1252_to_utf8(hs_names[i]));
    }
    pf::window_post_close("frm4");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_put_file(HIGHSCORE_FILE, data, size);
    fuzz_fresh_state();
    hs_file_load();

    // Points as stored; names split at the separators, none of them left
    // over, within the part of the file that is read.
    const std::size_t read = std::min(size, HS_READ_LIMIT);
    const std::string names_part = read > 40 ? std::string(data + 40, data + read) : std::string();
    std::size_t p = 0;
    for (int i = 0; i < HS_PLACES; ++i) {
        FUZZ_CHECK(hs_points[i] == (size >= 40 ? points_at(data, i) : 0));
        std::size_t sep = names_part.find(static_cast<char>(SEPARATOR), p);
        if (sep == std::string::npos) {
            FUZZ_CHECK(hs_names[i].empty());
            p = names_part.size();
            continue;
        }
        FUZZ_CHECK(hs_names[i] == names_part.substr(p, sep - p));
        p = sep + 1;
    }
    FUZZ_CHECK(hs_dirty == 0);

    pf::on("hs_nr", pf::EV_CLICK, check_rows);
    hl::queue_menu(MI_HIGHSCORES);
    hl::queue_click("hs_nr", 0);
    hl::run();
    FUZZ_CHECK(!pf::form_loaded("frm4"));

    std::int32_t points[HS_PLACES];
    std::string names[HS_PLACES];
    for (int i = 0; i < HS_PLACES; ++i) {
        points[i] = hs_points[i];
        names[i] = hs_names[i];
    }
    hs_file_save();
    fuzz_fresh_state();
    hs_file_load();
    for (int i = 0; i < HS_PLACES; ++i) {
        FUZZ_CHECK(hs_points[i] == points[i]);
        FUZZ_CHECK(hs_names[i] == names[i]);
    }
    return 0;
}
