// The column rules of the sheet: which empty category cell may be filled at
// this point of a turn, and if not, which rule closes it.  The player's entry
// and the cell previews both ask player_column_rule.
#include "game/game.h"

ColumnRule column_rule(int k, const RuleState& s) {
    const int r = row_of(k), c = column_of(k);
    const bool seven_columns = s.mode == 1 || s.mode == 2;
    if (seven_columns && c == 0 && s.rolls > 1) return RULE_FIRST_ROLL_ONLY;
    if (s.mode == 2 && c == 3 && s.rolls > 2) return RULE_SECOND_ROLL_LATEST;
    if (seven_columns && c == 1 && r != s.down_row) return RULE_DOWN_NEXT;
    if (seven_columns && c == 2 && r != s.up_row) return RULE_UP_NEXT;
    if (s.mode == 0 && c != s.current_column) return RULE_OTHER_COLUMN;
    return RULE_OPEN;
}

ColumnRule player_rule_now(int k) {
    return column_rule(k, RuleState{play_rules.column_mode, roll_count, down_row, up_row, current_column});
}

ColumnRule (*player_column_rule)(int k) = player_rule_now;
