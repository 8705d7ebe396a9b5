// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the game is played by and the table settings the game and the
// computer follow.  They lie below both: game/ and ai/ read them here, the
// settings file and the preferences dialog (store/) read and write them, and
// the start-up gives them their defaults.  Defined in rules/rules.cpp.
#pragma once
#include <cstdint>

// The rule settings, one record: everything the score of a roll, the open
// cells and the computer's play depend on.
struct PlayRules {
    std::int32_t column_mode;      // 0 single-column play; 1 seven columns; 2 seven with a second-roll column
    std::int32_t bonus_threshold;  // the upper sum that earns the bonus: 63 or 64
    std::int32_t pentoro_plus;     // 1: Pentoro scores 50 + 5 x face, 0: 50
    std::int32_t upper_plusminus;  // 1: upper cells show the deviation from par
    std::int32_t strong_cpu;       // "Starker Computer": the strong player plays the computer's turns
};
extern PlayRules play_rules;

// The table settings the turn follows (0/1 flags unless said otherwise).
extern std::int32_t cfg_vs_computer;       // play against the computer
extern std::int32_t cfg_presort_dice;      // sort the dice after every roll
extern std::int32_t cfg_dice_colours;      // 0-5, 0 = random set per die
extern std::int32_t cfg_cpu_dice_colour;   // 0-5, derived from cfg_dice_colours
extern std::int32_t cfg_undo;              // 0, 1; 2 = a game (or column) ended
extern std::int32_t cfg_undo_choice;       // the player's own 0/1, kept while cfg_undo is 2
extern std::int32_t cfg_confirm_entry;     // ask before an entry

// Zeroes the record and the table settings (start-up state before the defaults).
void rules_reset();
