// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions of the computer's turn counters, the pause switch and the trace
// observers; ai_state_reset puts them to their start-up values.
#include "ai/ai.h"

std::int32_t cpu_roll_count, cpu_no_choice_count, cpu_late_fallbacks, cpu_first_roll_fallbacks;
std::int32_t cpu_pauses = 1;
void (*cpu_draw_observer)(int, int) = nullptr;
void (*cpu_decision_observer)(int) = nullptr;

void ai_new_game() { cpu_roll_count = cpu_no_choice_count = cpu_late_fallbacks = cpu_first_roll_fallbacks = 0; }

void ai_state_reset() {
    cpu_roll_count = 0;
    cpu_no_choice_count = cpu_late_fallbacks = cpu_first_roll_fallbacks = 0;
    cpu_pauses = 1;
    cpu_draw_observer = nullptr;
    cpu_decision_observer = nullptr;
    coach_reset();
}
