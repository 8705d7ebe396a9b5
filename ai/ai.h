// The computer opponent: its turn counters, its whole turn, its decision rules
// and the building blocks they are made of.  The computer's side of the sheet
// (cells, totals, dice, pointers and counters) lives with the player's in
// game/game.h; the scalars below are defined in ai/state.cpp.  Nothing in the
// decision code touches the window.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "game/game.h"

// ---------------------------------------------------------------- state.cpp
// Per turn: the rolls of the computer's current turn.
extern std::int32_t cpu_roll_count;        // 1-3 while deciding, 0 between turns

// Per game: the diagnostic counters, zeroed by a new game (ai_new_game).
extern std::int32_t cpu_no_choice_count;   // turns that ended without a cell
extern std::int32_t cpu_late_fallbacks;    // third-roll fallback cells (modes 1, 2)
extern std::int32_t cpu_first_roll_fallbacks;  // cells of the fallbacks for the first- and second-roll columns

// Per run: the computer's half-second pauses, 1 in the program; the self-play
// tool and the benchmark clear it.  The observers for the self-play tool's
// trace, null in the program: the draw observer sees every random(n) a
// decision makes, with its result; the decision observer runs after each
// decision of a turn, while eval_dice holds the sorted roll and cpu_held the
// flags as the decision left them.
extern std::int32_t cpu_pauses;
extern void (*cpu_draw_observer)(int n, int result);
extern void (*cpu_decision_observer)(int choice);

// Zeroes every global of this room (pauses on, no observers).
void ai_state_reset();
// A new game for this room: the turn and per-game counters back to 0.
void ai_new_game();

// ---------------------------------------------------------------- turn.cpp
constexpr int CPU_PAUSE_MS = 520;  // each pause lasts more than half a second

// The computer's whole turn, run after every player entry against the computer.
void cpu_turn();
// The cell a decision of -1 leaves to the turn itself: the fallbacks of the
// column modes for the roll just made, or -1.  Raises the fallback counters.
int cpu_fallback();

// ---------------------------------------------------------------- entry.cpp
// Enters cell k of the computer's sheet for eval_dice at cpu_roll_count
// (side_enter on CPU_SIDE).
void cpu_enter(int k);
// The points the current eval_dice are worth in cell k at cpu_roll_count.
int cpu_points(int k);

// ---------------------------------------------------------------- decide.cpp
// After each roll: a cell of cpu_sheet to enter now, or -1 to roll again with
// the dice whose cpu_held flag is 0.  Never releases a kept die.
int cpu_decide();

// ---------------------------------------------------------------- decide_single.cpp
// The same question in single-column play (column mode 0).
int cpu_decide_single();

// ---------------------------------------------------------------- blocks.cpp
constexpr int NO_CELL = -1;
constexpr int PLACE_ANY = -1;
constexpr int PLACE_SAFE = -2;
constexpr int GROUP_NOT_PLACED = -8;

// random(n): uniform 0..n-1 from the platform's generator, seen by the observer.
int cpu_random(int n);

// Cell candidates: a cell the computer may fill now, or NO_CELL.
int first_roll_cell(int r);   // column 0 after the first roll
int second_roll_cell(int r);  // mode 2: column 3 up to the second roll
int down_cell(int r);         // column 1 at cpu_down_row
int up_cell(int r);           // column 2 at cpu_up_row
int free_cell(int r);         // first free column with row r empty
// Free columns: 3-6, but 4-6 in mode 2, where column 3 is the second-roll column.
int first_free_column();
// A free column drawn at random (each random try draws afresh).
int random_free_column();
bool cpu_cell_empty(int r, int c);
// UPPER_DEVIATION of the computer's column c.
int deviation(int c);

int place_upper_group(int p, int q);  // a cell, -1 (kept p and q) or GROUP_NOT_PLACED
int keep_die_for_upper();             // always -1
bool keep_die_for_upper_kept();       // the same; true when it kept a die
int enter_face_of_dice();             // a cell or -1
int enter_lowest_upper();             // a cell or -1
int find_lower_cell(int r);           // a cell or -1
int keep_for_sets(int a, int b);      // -1 when it kept dice, 0 when not
// Whether one of the rows has a cell left for a later roll: at the down or up
// column's pointer, or empty in a free column (never the first-roll column).
bool rows_open(std::initializer_list<int> rows);

void keep_die(int i);
void keep_four();
void keep_three_end();
void keep_run(int v);
void keep_three(int v);
void keep_two_pairs(int v);

// What the sorted dice show, tested in this order; the first that holds wins.
enum DicePattern {
    PAT_FIVE, PAT_LARGE, PAT_FOUR, PAT_FULL, PAT_SMALL, PAT_THREE, PAT_TWO_PAIRS, PAT_PAIR, PAT_NONE
};
DicePattern dice_pattern();
// Which positions of the sorted dice make the pattern, or -1.
int run_variant();     // small straight: 0-4
int triple_variant();  // three of a kind: 0-2
int pairs_variant();   // two pairs: 0-2
