// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions of the program's own settings and the high-score list.
#include "store/store.h"

// Shared globals of the store; static initialisation starts them at zero or empty, and
// store_state_reset puts them back there.
std::string app_folder;
std::int32_t cfg_confirm_quit, cfg_save_settings, cfg_save_highscores, cfg_coach_warns;
std::string cfg_player_name;
std::uint8_t cfg_dirty;

std::int32_t hs_points[HS_PLACES];
std::string hs_names[HS_PLACES];
std::uint8_t hs_dirty;
HsList hs_known;
std::vector<std::uint8_t> conf_known;

void store_state_reset() {
    app_folder.clear();
    cfg_confirm_quit = cfg_save_settings = cfg_save_highscores = cfg_coach_warns = 0;
    cfg_player_name.clear();
    cfg_dirty = 0;
    hs_clear();
    hs_dirty = 0;
    hs_known = HsList{};
    // Empty bytes are shorter than SETTINGS_HEADER, so conf_merge returns this copy's settings
    // unmerged while none are known.
    conf_known.clear();
}
