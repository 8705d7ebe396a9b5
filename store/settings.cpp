// SPDX-License-Identifier: GPL-3.0-or-later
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
    // 0 while the strong computer and the coach's warning are off, so such
    // files stay as they were.
    b[6] = static_cast<std::uint8_t>((play_rules.strong_cpu & 1) | (cfg_coach_warns & 1) << 1);
    // A finished game leaves cfg_undo at 2; the file keeps what the player chose.
    int undo_bit = (cfg_undo == 2 ? cfg_undo_choice : cfg_undo) != 0 ? 1 : 0;
    b[7] = static_cast<std::uint8_t>((cfg_confirm_entry & 1) | (play_rules.upper_plusminus & 1) << 1 |
                                     (play_rules.bonus_threshold == 64 ? 1 : 0) << 2 | (play_rules.pentoro_plus & 1) << 3 |
                                     undo_bit << 4 | (cfg_presort_dice & 1) << 5);
    for (char ch : cfg_player_name) b.push_back(static_cast<std::uint8_t>(ch));
    return b;
}

std::string name_cut(const std::string& name) {
    return name.size() <= PLAYER_NAME_MAX ? name : name.substr(0, PLAYER_NAME_MAX);
}

bool conf_decode(const std::vector<std::uint8_t>& b) {
    if (b.size() < SETTINGS_HEADER) return false;
    if (b.size() > SETTINGS_HEADER)
        cfg_player_name = name_cut(std::string(b.begin() + SETTINGS_HEADER, b.end()));
    cfg_confirm_quit = bit(b[2], 0);
    cfg_save_settings = bit(b[2], 1);
    cfg_save_highscores = bit(b[2], 2);
    cfg_vs_computer = bit(b[2], 3);
    // Values outside the tables fall back to their defaults.
    cfg_dice_colours = b[4] <= 5 ? b[4] : 3;
    play_rules.column_mode = b[5] <= 2 ? b[5] : 1;
    play_rules.strong_cpu = bit(b[6], 0);
    cfg_coach_warns = bit(b[6], 1);
    cfg_confirm_entry = bit(b[7], 0);
    play_rules.upper_plusminus = bit(b[7], 1);
    play_rules.bonus_threshold = BONUS_BASE + bit(b[7], 2);
    play_rules.pentoro_plus = bit(b[7], 3);
    cfg_undo = cfg_undo_choice = bit(b[7], 4);
    cfg_presort_dice = bit(b[7], 5);
    return true;
}

namespace {
// The settings file's bytes; a name beyond the longest one is cut anyway, so
// no more of the file is read.  False when there is none to read.
bool read_settings(std::vector<std::uint8_t>& bytes) {
    const std::string path = pf::data_file_to_read(app_folder, pf::DF_SETTINGS, SETTINGS_FILE);
    return pf::file_exists(path) && pf::file_read(path, bytes, SETTINGS_HEADER + PLAYER_NAME_MAX);
}
}  // namespace

void conf_load() {
    pf::data_file_remove_stale_temporaries(app_folder, pf::DF_SETTINGS, SETTINGS_FILE);  // left by killed writes
    std::vector<std::uint8_t> bytes;
    const bool read = read_settings(bytes) && conf_decode(bytes);
    conf_known = conf_encode();
    if (!read) return;
    pf::menu_set_checked(MI_ALONE, cfg_vs_computer != 1);
    pf::menu_set_checked(MI_VS_CPU, cfg_vs_computer != 0);
    show_column_panel();
    conf_apply();
}

const int CPU_DICE_COLOUR[6] = {0, 2, 1, 1, 5, 4};

// The first four columns' headers change with the mode; the last three are
// numbered unless a kind of column of their own is placed there.
void show_column_headers() {
    for (int i = 0; i < 4; ++i) {
        const char* t = COLUMN_TITLES[play_rules.column_mode * 4 + i];
        pf::set_text("head", i, t);
        pf::set_text("head2", i, t);
    }
    for (int c = 4; c < SHEET_COLS; ++c)
        for (const char* sheet : {"head", "head2"}) {
            const std::string name = sheet + std::to_string(c + 1);
            pf::set_text(name.c_str(), column_header(play_rules.column_mode, c));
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

namespace {
// A field of the settings file: its byte, its bits, and the largest value
// the reader takes there (bits outside every field are written as 0).
struct Field { std::size_t at; std::uint8_t mask; std::uint8_t max; };
constexpr Field FIELDS[] = {
    {2, 0x01, 0xFF}, {2, 0x02, 0xFF}, {2, 0x04, 0xFF}, {2, 0x08, 0xFF},   // quit, settings, top ten, opponent
    {4, 0xFF, 5}, {5, 0xFF, 2}, {6, 0x01, 0xFF}, {6, 0x02, 0xFF},         // colours, column mode, strong, coach
    {7, 0x01, 0xFF}, {7, 0x02, 0xFF}, {7, 0x04, 0xFF}, {7, 0x08, 0xFF},   // entry, +/-, 64, Pentoro
    {7, 0x10, 0xFF}, {7, 0x20, 0xFF},                                     // undo, presorting
};

std::string name_in(const std::vector<std::uint8_t>& b) {
    return b.size() > SETTINGS_HEADER ? name_cut(std::string(b.begin() + SETTINGS_HEADER, b.end())) : "";
}
}  // namespace

std::vector<std::uint8_t> conf_merge(const std::vector<std::uint8_t>& disk, const std::vector<std::uint8_t>& known,
                                     const std::vector<std::uint8_t>& mine) {
    if (disk.size() < SETTINGS_HEADER || known.size() < SETTINGS_HEADER || mine.size() < SETTINGS_HEADER) return mine;
    std::vector<std::uint8_t> out(mine.begin(), mine.begin() + SETTINGS_HEADER);
    for (const Field& f : FIELDS) {
        const std::uint8_t on_disk = disk[f.at] & f.mask;
        if ((mine[f.at] & f.mask) != (known[f.at] & f.mask) || on_disk > f.max) continue;
        out[f.at] = static_cast<std::uint8_t>((out[f.at] & ~f.mask) | on_disk);
    }
    const std::string name = name_in(mine) != name_in(known) ? name_in(mine) : name_in(disk);
    out.insert(out.end(), name.begin(), name.end());
    return out;
}

// Another copy may have saved its own changes since this one read the file:
// under the lock, what this copy did not change is taken from the disk.
void conf_save() {
    const std::string path = pf::data_file_to_write(app_folder, pf::DF_SETTINGS, SETTINGS_FILE);
    const int lock = pf::file_lock(path);
    std::vector<std::uint8_t> disk;
    if (!read_settings(disk)) disk.clear();
    const std::vector<std::uint8_t> bytes = conf_merge(disk, conf_known, conf_encode());
    if (pf::file_write(path, bytes)) conf_known = bytes;
    pf::file_unlock(path, lock);
}
