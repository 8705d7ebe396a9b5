// Definitions of the settings record and the high-score list.
#include "store/store.h"

std::string app_folder;
std::int32_t cfg_confirm_quit, cfg_save_settings, cfg_save_highscores, cfg_vs_computer;
std::int32_t cfg_pentoro_plus, cfg_column_mode, cfg_presort_dice, cfg_dice_colours;
std::int32_t cfg_cpu_dice_colour, cfg_upper_plusminus, cfg_bonus_threshold, cfg_undo;
std::int32_t cfg_confirm_entry, cfg_strong_cpu, cfg_undo_choice;
std::string cfg_player_name;
std::uint8_t cfg_dirty;

std::int32_t hs_points[HS_PLACES];
std::string hs_names[HS_PLACES];
std::uint8_t hs_dirty;
HsList hs_known;
std::vector<std::uint8_t> conf_known;

void store_state_reset() {
    app_folder.clear();
    cfg_confirm_quit = cfg_save_settings = cfg_save_highscores = cfg_vs_computer = 0;
    cfg_pentoro_plus = cfg_column_mode = cfg_presort_dice = cfg_dice_colours = 0;
    cfg_cpu_dice_colour = cfg_upper_plusminus = cfg_bonus_threshold = cfg_undo = 0;
    cfg_confirm_entry = cfg_strong_cpu = cfg_undo_choice = 0;
    cfg_player_name.clear();
    cfg_dirty = 0;
    hs_clear();
    hs_dirty = 0;
    hs_known = HsList{};
    conf_known.clear();
}
