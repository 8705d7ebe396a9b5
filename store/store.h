// SPDX-License-Identifier: GPL-3.0-or-later
// The persistence room: the settings record and its file, the high-score list
// and its file and dialog, saved games, the preferences dialog.  Globals are
// defined in store/state.cpp; store_state_reset zeroes them (the defaults are
// assigned by the start-up routine).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "rules/rules.h"

// ---------------------------------------------------------------- state.cpp
// Everything here lives for the whole run.
// The program's folder: the settings, the high-score list and the help page
// are files beside the program.  Set at start-up.
extern std::string app_folder;

// The program's own settings (0/1 flags); the rule record and the table
// settings are on the floor below, rules/rules.h.
extern std::int32_t cfg_confirm_quit;      // ask "Morvadel beenden?" on Beenden
extern std::int32_t cfg_save_settings;     // write the settings file on exit
extern std::int32_t cfg_save_highscores;   // write the high-score file on exit
extern std::int32_t cfg_coach_warns;       // "Coach warnt vor Fehlern": ask before a costly move, 0/1
extern std::string cfg_player_name;        // raw bytes, Windows-1252, at most PLAYER_NAME_MAX
extern std::uint8_t cfg_dirty;             // 0 or 0xFF: a setting changed in this run

// High-score list.
constexpr int HS_PLACES = 10;
extern std::int32_t hs_points[HS_PLACES];  // descending, 0 = empty place
extern std::string hs_names[HS_PLACES];    // raw bytes, Windows-1252
extern std::uint8_t hs_dirty;              // 0 or 0xFF: a new entry since the last save

// What this copy last read from or wrote to the two files: a save merges its
// own changes since then into what another copy may have saved meanwhile.
struct HsList {
    std::int32_t points[HS_PLACES] = {};
    std::string names[HS_PLACES];
};
extern HsList hs_known;                    // the list as last read or written
extern std::vector<std::uint8_t> conf_known;  // the settings' bytes as last read or written; empty = none

void store_state_reset();

// ---------------------------------------------------------------- bytes.cpp
// Little-endian numbers in the program's files, and the low byte of a value.
std::uint8_t low_byte(std::int32_t v);
void put16(std::uint8_t* p, std::int32_t v);
void put32(std::uint8_t* p, std::int32_t v);
std::int16_t get16(const std::uint8_t* p);
std::int32_t get32(const std::uint8_t* p);

// ---------------------------------------------------------------- settings.cpp
constexpr const char* SETTINGS_FILE = "Morvadel.cnf";
// The longest player name, in Windows-1252 bytes (one byte per character).
// The name box takes no more, and a longer name in a settings file or in a
// top-ten file is cut to it when read.  The top-ten dialog shows about 25 of
// them; ten names of this length with their separators fill a quarter of
// what the top-ten reader takes.
constexpr std::size_t PLAYER_NAME_MAX = 64;
constexpr std::size_t SETTINGS_HEADER = 8;
// A name cut to PLAYER_NAME_MAX bytes (each byte is a whole character).
std::string name_cut(const std::string& name);
void conf_load();
void conf_save();
void conf_apply();
// The computer's dice colour set for each of the player's schemes.
extern const int CPU_DICE_COLOUR[6];
// "Alleine spielen" / "Gegen Computer spielen": the opponent setting, its
// menu marks and whether "Zug rückgängig" may be chosen.
void play_alone();
void play_vs_computer();
// The headers of columns 0-3 of both sheets for the column mode.
void show_column_headers();
// The settings file's bytes for the current settings, and the decoding of such
// bytes into the settings (false, nothing changed, when shorter than 8 bytes).
std::vector<std::uint8_t> conf_encode();
bool conf_decode(const std::vector<std::uint8_t>& bytes);
// The bytes to write when `disk` is on disk now, `known` was there when this
// copy last read or wrote it, and `mine` holds this copy's settings: every
// field this copy changed since then from `mine`, every other from `disk`.
std::vector<std::uint8_t> conf_merge(const std::vector<std::uint8_t>& disk, const std::vector<std::uint8_t>& known,
                                     const std::vector<std::uint8_t>& mine);

// ---------------------------------------------------------------- cp1252.cpp
// Names are kept as Windows-1252 bytes; the window shows UTF-8.  Every byte
// string survives the round trip; characters Windows-1252 lacks become "?".
std::string cp1252_to_utf8(const std::string& bytes);
std::string utf8_to_cp1252(const std::string& text);

// ---------------------------------------------------------------- highscores.cpp
constexpr const char* HIGHSCORE_FILE = "Morvadel.hsc";
// The ten totals and ten names of up to 255 bytes with their separators:
// only the start of a file matters, so no more of it is read.  The longest
// list the program writes (names of PLAYER_NAME_MAX) always fits.
constexpr std::size_t HS_READ_LIMIT = 4 * HS_PLACES + HS_PLACES * (255 + 1);
static_assert(4 * HS_PLACES + HS_PLACES * (PLAYER_NAME_MAX + 1) <= HS_READ_LIMIT,
              "a list the program writes must be read back whole");
void hs_file_load();
// Reads the list on disk again under the lock and merges this copy's changes
// into it (see hs_merge) before writing; the result is the list in memory.
void hs_file_save();
// The ten best of the list on disk without the entries this copy removed
// since `known` (by clearing, or pushed out of its own list) and with those
// it added.  Among equal totals the entries on disk keep the better places,
// in their order, ahead of this copy's new ones, in the order they came.
HsList hs_merge(const HsList& disk, const HsList& known, const HsList& mine);
// A list's bytes into a list (false when shorter than the totals).
bool hs_decode(const std::vector<std::uint8_t>& bytes, HsList& list);
void hs_clear();
// Inserts a total with the player's name; returns the place 0-9 or -1.
int hs_insert(std::int32_t points, const std::string& name);

// ---------------------------------------------------------------- the dialogs
// What the top-ten dialog frm4 and the preferences dialog frm2 show, filled
// into the form just loaded; each wires its buttons' handlers anew.  The
// shell opens them modally (app/modal.cpp).  new_entry: the list took a
// total at a game's end, and may be saved from the dialog.
void hs_dialog_fill(int new_entry);
void prefs_dialog_fill();

// ---------------------------------------------------------------- savegame.cpp
// A saved game "*.mvd": the player's 410-byte block and, against the
// computer, the computer's, decoded before anything is changed.
struct SavedSide {
    std::uint8_t entries, down, up, sections, sections_2, mode, column;
    std::int32_t total;
    std::int32_t totals[SHEET_COLS * TOTAL_FIELDS];
    std::int16_t cells[SHEET_CELLS];
};
struct SavedGame {
    int kind;  // 0 a game alone, 1 against the computer
    SavedSide mine, cpu;
};
// Asks for a file and writes the game on screen into it.
void game_file_save();
// Asks for a file, reads and checks it: true with the game in `g` and the
// wait cursor on; false when the dialog was left or the player has been told
// why the file is no saved game.
bool game_file_open(SavedGame& g);
// Puts a game read by game_file_open on screen, over a new game that the
// shell started against its opponent; the wait cursor goes.
void game_restore(const SavedGame& g);
