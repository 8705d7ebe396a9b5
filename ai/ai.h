// The computer opponent: its turn counters, its whole turn and its decision
// rules.  The computer's sheet, totals and dice live with the player's in
// game/game.h; the scalars below are defined in ai/state.cpp.
#pragma once
#include <cstdint>

// ---------------------------------------------------------------- state.cpp
extern std::int32_t cpu_roll_count;        // 1-3 while deciding, 0 between turns
extern std::int32_t cpu_entry_count;       // turns completed (mode 0: in the current column)
extern std::int32_t cpu_down_row;          // 0-5, 8-15; 16 = full
extern std::int32_t cpu_sections_done;     // mode 1: completed sections in columns 1-6
extern std::int32_t cpu_sections_done_2;   // mode 2: completed sections in columns 1, 2, 4, 5, 6
extern std::int32_t cpu_current_column;    // mode 0: 0-6
extern std::int32_t cpu_total;             // sum of the computer's column totals
extern std::int32_t cpu_extra_pentoro_count;  // 0-3: next marker ckn to show
extern std::int32_t cpu_zero_entries;
extern std::int32_t cpu_no_choice_count;   // turns that ended without a cell
extern std::int32_t cpu_late_fallbacks;    // third-roll fallback cells (mode 1)
extern std::int32_t cpu_first_roll_fallbacks;

// Zeroes every global of this room.
void ai_state_reset();

// ---------------------------------------------------------------- turn.cpp
void cpu_turn();

// ---------------------------------------------------------------- decide.cpp
int cpu_decide();
int cpu_decide_single();
