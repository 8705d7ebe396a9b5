// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the self-play tool: what a computer turn looked like from
// outside (the state before it, what its last decision saw) and the checker
// that compares the sheet after the turn with the game's rules.
#pragma once
#include <cstdint>
#include <string>

#include "game/game.h"

// A side just before a turn: what the column rules of its entry depend on.
struct TurnBefore {
    std::int16_t sheet[SHEET_CELLS];
    int down_row, up_row, current_column;
};

// What the turn's last decision saw: the sorted dice and the roll count at
// which any entry of the turn was made.
struct LastRoll {
    std::int32_t dice[5];
    int roll;
};

void take_before(const Side& s, TurnBefore& b);
// The category cell this turn filled on the side, or -1.  Sets `why` and
// returns -2 when the sheet changed in a way no entry can.
int entered_cell(const Side& s, const TurnBefore& b, std::string& why);
// Every rule a computer entry must keep, checked after the turn; returns an
// empty string when all hold, else what went wrong.
std::string check_turn(const TurnBefore& b, const LastRoll& last, int cell);
// Filled category cells of a side.
int filled_cells(const Side& s);
