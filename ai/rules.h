// SPDX-License-Identifier: GPL-3.0-or-later
// Shorthands shared by the two rule lists (ai/decide.cpp, ai/decide_single.cpp)
// so that each rule reads like its line in the list: "enter X", "keep P".
#pragma once
#include <initializer_list>

#include "ai/ai.h"
#include "game/game.h"

// "Enter X": the decision ends with cell X when X exists, else the next rule.
#define ENTER(cell)                              \
    do {                                         \
        if (int k_ = (cell); k_ >= 0) return k_; \
    } while (0)

namespace rules {

// Face of die i of the sorted roll.
inline int d(int i) { return eval_dice[i]; }
inline bool third_roll() { return cpu_roll_count >= 3; }

// "Scan columns 3 to 6": the first empty free-column cell of row r whose
// column deviation passes the test, or NO_CELL.
template <class Test>
int scan_free(int r, Test test) {
    for (int c = first_free_column(); c <= 6; ++c)
        if (cpu_cell_empty(r, c) && test(deviation(c))) return cell_index(r, c);
    return NO_CELL;
}

// "Keep P": keeps the dice P and rolls again.
inline int keep_and_roll(std::initializer_list<int> dice) {
    for (int i : dice) keep_die(i);
    return -1;
}

}  // namespace rules
