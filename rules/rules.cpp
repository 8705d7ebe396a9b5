// SPDX-License-Identifier: GPL-3.0-or-later
// Definitions of the rule record and the table settings.
#include "rules/rules.h"

PlayRules play_rules;
std::int32_t cfg_vs_computer, cfg_presort_dice, cfg_dice_colours, cfg_cpu_dice_colour;
std::int32_t cfg_undo, cfg_undo_choice, cfg_confirm_entry;

void rules_reset() {
    play_rules = PlayRules{};
    cfg_vs_computer = cfg_presort_dice = cfg_dice_colours = cfg_cpu_dice_colour = 0;
    cfg_undo = cfg_undo_choice = cfg_confirm_entry = 0;
}
