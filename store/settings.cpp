// The settings file "Morvadel.cnf": an 8-byte header of flags and small
// numbers followed by the player's name as raw bytes.  conf_load reads and
// applies it at start-up, conf_save writes it at exit, conf_apply brings the
// window in line with the settings.
#include "game/game.h"
#include "platform/platform.h"
#include "resources/window.h"
#include "store/store.h"

namespace {

int bit(std::uint8_t byte, int n) { return (byte >> n) & 1; }
// The first two bytes of every settings file this program writes; a file is
// read whatever they say.
constexpr std::int32_t FILE_FORMAT = 0x0110;

}  // namespace

std::vector<std::uint8_t> conf_encode() {
    std::vector<std::uint8_t> b(8, 0);
    put16(b.data(), FILE_FORMAT);
    b[2] = static_cast<std::uint8_t>((cfg_confirm_quit & 1) | (cfg_save_settings & 1) << 1 |
                                     (cfg_save_highscores & 1) << 2 | (cfg_vs_computer & 1) << 3);
    b[4] = static_cast<std::uint8_t>(cfg_dice_colours);
    b[5] = static_cast<std::uint8_t>(play_rules.column_mode);
    // 0 while the strong computer is off, so such files stay as they were.
    b[6] = static_cast<std::uint8_t>(play_rules.strong_cpu & 1);
    // A finished game leaves cfg_undo at 2; the file keeps what the player chose.
    int undo_bit = (cfg_undo == 2 ? cfg_undo_choice : cfg_undo) != 0 ? 1 : 0;
    b[7] = static_cast<std::uint8_t>((cfg_confirm_entry & 1) | (play_rules.upper_plusminus & 1) << 1 |
                                     (play_rules.bonus_threshold == 64 ? 1 : 0) << 2 | (play_rules.pentoro_plus & 1) << 3 |
                                     undo_bit << 4 | (cfg_presort_dice & 1) << 5);
    for (char ch : cfg_player_name) b.push_back(static_cast<std::uint8_t>(ch));
    return b;
}

bool conf_decode(const std::vector<std::uint8_t>& b) {
    if (b.size() < 8) return false;
    if (b.size() > 8) cfg_player_name.assign(b.begin() + 8, b.end());
    cfg_confirm_quit = bit(b[2], 0);
    cfg_save_settings = bit(b[2], 1);
    cfg_save_highscores = bit(b[2], 2);
    cfg_vs_computer = bit(b[2], 3);
    // Values outside the tables fall back to their defaults.
    cfg_dice_colours = b[4] <= 5 ? b[4] : 3;
    play_rules.column_mode = b[5] <= 2 ? b[5] : 1;
    play_rules.strong_cpu = bit(b[6], 0);
    cfg_confirm_entry = bit(b[7], 0);
    play_rules.upper_plusminus = bit(b[7], 1);
    play_rules.bonus_threshold = BONUS_BASE + bit(b[7], 2);
    play_rules.pentoro_plus = bit(b[7], 3);
    cfg_undo = cfg_undo_choice = bit(b[7], 4);
    cfg_presort_dice = bit(b[7], 5);
    return true;
}

void conf_load() {
    std::string path = pf::data_file_to_read(app_folder, pf::DF_SETTINGS, SETTINGS_FILE);
    pf::file_remove_stale_temporaries(path);  // left by a write the program was killed in
    std::vector<std::uint8_t> bytes;
    if (!pf::file_exists(path) || !pf::file_read(path, bytes)) return;
    if (!conf_decode(bytes)) return;
    pf::menu_set_checked(MI_ALONE, cfg_vs_computer != 1);
    pf::menu_set_checked(MI_VS_CPU, cfg_vs_computer != 0);
    undo_menu_update();
    show_column_panel();
    conf_apply();
}

const int CPU_DICE_COLOUR[6] = {0, 2, 1, 1, 5, 4};

void show_column_headers() {
    for (int i = 0; i < 4; ++i) {
        const char* t = COLUMN_TITLES[play_rules.column_mode * 4 + i];
        pf::set_text("head", i, t);
        pf::set_text("head2", i, t);
    }
}

// The column of a game in progress stays: only a new game or a change of the
// column mode (pref_ok_Click) starts again at the first column.
void conf_apply() {
    show_column_headers();
    cfg_cpu_dice_colour = CPU_DICE_COLOUR[cfg_dice_colours];
}

namespace {
// The opponent setting and its two menu marks.  The undo snapshot goes: the
// computer's turns since it was taken cannot be taken back with it.
void choose_opponent(int vs_computer) {
    pf::menu_set_checked(MI_ALONE, vs_computer == 0);
    pf::menu_set_checked(MI_VS_CPU, vs_computer == 1);
    cfg_vs_computer = vs_computer;
    cfg_dirty = 0xFF;
    undo_drop();
}
}  // namespace

void play_alone() { choose_opponent(0); }
void play_vs_computer() { choose_opponent(1); }

void conf_save() { pf::file_write(pf::data_file_to_write(app_folder, pf::DF_SETTINGS, SETTINGS_FILE), conf_encode()); }
