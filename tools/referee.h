// SPDX-License-Identifier: GPL-3.0-or-later
// The referee of a side of the sheet, the player's or the computer's: between
// two turns it recomputes everything the side shows and counts from its cells
// alone, never trusting the counters it checks.  The self-play tool runs it
// after every computer turn; the whole-game tests after every player entry.
#pragma once
#include <string>

#include "game/game.h"

// An empty string when the side adds up, else the first thing that does not.
std::string check_side(const Side& s);
