// SPDX-License-Identifier: GPL-3.0-or-later
// The "Analyse" window: every choice of the player's roll ranked by the
// strong player (ai/analysis.cpp), kept beside the main window and brought
// up to date after each roll and entry.  It only reads the game.
#include <algorithm>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "store/store.h"

SideView player_side_view() {
    SideView s{sheet, col_totals, down_row, up_row, current_column, play_rules.column_mode, roll_count, {}};
    std::copy(dice, dice + 5, s.dice);
    return s;
}
