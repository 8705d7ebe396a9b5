// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's entry into its own sheet: the shared side entry on the
// computer's side, scored at the computer's roll count.  Called by cpu_turn
// once per turn, and by the fallbacks to weigh a cell.
#include "ai/ai.h"
#include "game/game.h"

int cpu_points(int k) { return score_category(row_of(k), eval_dice, cpu_roll_count); }

void cpu_enter(int k) { side_enter(CPU_SIDE, k, cpu_roll_count); }
