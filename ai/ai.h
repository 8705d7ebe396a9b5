// SPDX-License-Identifier: GPL-3.0-or-later
// The computer opponent: its turn counters, its whole turn, its decision rules
// and the building blocks they are made of.  The computer's side of the sheet
// (cells, totals, dice, pointers and counters) lives with the player's in
// game/game.h; the scalars below are defined in ai/state.cpp.  Nothing in the
// decision code touches the window.
#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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

// ---------------------------------------------------------------- dice_sets.cpp
// Multisets of 0 to 5 dice, ordered by size; the last ROLLS are the full rolls.
constexpr int DICE_SETS = 462;
constexpr int ROLLS = 252;
constexpr int FULL_ROLLS = DICE_SETS - ROLLS;  // index of the first full roll

struct DiceSet {
    int size;
    int count[7];    // dice showing face f, f = 1-6
    int add[7];      // this set with one more die of face f, or -1 (full roll)
    int sub[7];      // this set with one die of face f less, or -1 (none to take)
    int faces[5];    // the faces in ascending order (size of them)
    double chance;   // full rolls: the chance that five dice show exactly these
};
const DiceSet* dice_sets();
// The set of n faces 1-6, in any order; -1 when a face is out of range.
int dice_set_of(const std::int32_t* faces, int n);
// keep[i]: the expected roll_value[] (by full roll) after re-rolling the dice
// missing from set i.  The full rolls' own keep values are their roll
// values: roll_value may already be there (keep + FULL_ROLLS * lanes).
// best[i]: the largest keep[] over all subsets of set i.
// Both for `lanes` tables side by side (1 or LANES; value i of table j at
// [i * lanes + j]): each table gets the same sums in the same order as on
// its own, several tables to an instruction.
constexpr int LANES = 4;
// Two lanes' values as one operand, so that the loops over lanes read, add
// and compare two values to an instruction (and a build with sanitizers
// checks one read where there were two).  Arrays read this way are aligned
// to 16 bytes.  An odd number of lanes goes one value at a time.
// lane_max picks as std::max(a, b) does: a unless a < b.
typedef double Pair __attribute__((vector_size(16), may_alias));
template <int L, bool = L % 2 == 0> struct LaneGroupOf { using type = double; };
template <int L> struct LaneGroupOf<L, true> { using type = Pair; };
template <int L> using LaneGroup = typename LaneGroupOf<L>::type;
template <int L> constexpr int LANE_GROUPS = L % 2 == 0 ? L / 2 : L;
template <int L> LaneGroup<L>* lane_groups(double* p) { return reinterpret_cast<LaneGroup<L>*>(p); }
template <int L> const LaneGroup<L>* lane_groups(const double* p) { return reinterpret_cast<const LaneGroup<L>*>(p); }
inline double lane_max(double a, double b) { return a < b ? b : a; }
inline Pair lane_max(Pair a, Pair b) { return a < b ? b : a; }
void keep_values(const double* roll_value, double* keep, int lanes = 1);
void best_keeps(const double* keep, double* best, int lanes = 1);

// ---------------------------------------------------------------- solver.cpp
// Expected points still to come in one column played on its own, for every
// column state: the categories filled (a 14-bit mask) and the upper sum,
// capped at the bonus threshold.  One table per kind of column and rules.
// The kinds (ColumnKind) are the rule book's, game/game.h.
constexpr int TABLE_MASKS = 1 << 14;
constexpr int TABLE_SUMS = 65;  // capped upper sums 0-64
constexpr int TABLE_SIZE = TABLE_MASKS * TABLE_SUMS;
constexpr int FULL_MASK = TABLE_MASKS - 1;

// Bit of a category row (0-5, 8-15) in a column mask, 0-13, and back.
constexpr int category_bit(int row) { return row < 6 ? row : row - 2; }
constexpr int category_row(int bit) { return bit < 6 ? bit : bit + 2; }
inline int table_slot(int mask, int upper_sum, int threshold) {
    return mask * TABLE_SUMS + (upper_sum < threshold ? upper_sum : threshold);
}
// Points of the category with bit b for full roll i (0-251) at the given roll.
int set_points(int b, int roll, int roll_number, bool pentoro_plus);
// Fills value (TABLE_SIZE entries).  Pointer columns get only the states of
// their order; the other entries, and states no play can reach, stay 0.
// When *stop becomes true the work ends early, the table left unfinished.
// `threads` threads share the work (pf::parallel_run).
// The values come rounded to TABLE_MANTISSA_BITS bits of mantissa, the
// precision the cache files keep.
void solve_column(ColumnKind kind, int threshold, bool pentoro_plus, float* value,
                  const std::atomic<bool>* stop = nullptr, int threads = 1);
constexpr int TABLE_MANTISSA_BITS = 21;
// The values a table of a kind holds, in one fixed order: the masks that are
// states of the kind, ascending, and in each one value per class of upper
// sums that share it (every sum from which the bonus is out of reach has
// the same value).  Value i lives at slot[i]; the values of mask n of the
// list are start[n] to start[n + 1] - 1; every other reachable slot,
// copy_slot[j], repeats value copy_of[j].  All other slots hold 0.
// Built once per kind and threshold and kept: the reference stays valid.
struct TableLayout {
    std::vector<std::int32_t> slot, start, copy_slot, copy_of;
};
const TableLayout& table_layout(ColumnKind kind, int threshold);

// ---------------------------------------------------------------- table_check.cpp
// Whether a table holds the values of its column: on `samples` states (the
// empty column among them) the turn's value worked out afresh from the
// table's values of the states after it must be the one the table holds.
constexpr int TABLE_CHECK_SAMPLES = 300;
bool table_holds(ColumnKind kind, int threshold, bool pentoro_plus, const float* value,
                 int samples = TABLE_CHECK_SAMPLES);

// ---------------------------------------------------------------- strong.cpp
// The strong player: after each roll, the choice worth most by expectation
// over the rest of the turn, where an entry is worth its points plus the
// change of its column's value (solver.cpp) and a keep the expectation over
// the re-rolls.  In single-column play this is optimal play.  In seven-
// column play the change is weighted by column kind, and each entry also
// counts what the sheet it leaves is worth for the next turn, played by the
// same rule.

// One side's sheet as a decision sees it, with the roll just made.
struct SideView {
    const std::int16_t* sheet;
    const std::int32_t (*totals)[5];  // per column: UPPER_SUM ... UPPER_DEVIATION
    int down_row, up_row, current_column;
    int mode;                  // column mode 0-2
    int roll;                  // rolls made in this turn, 1-3
    std::int32_t dice[5];      // the faces, any order
};
struct StrongChoice {
    int cell;          // the cell to enter now, or -1 to roll again
    int kept[7];       // when rolling again: the dice to keep, by face 1-6
    double value;      // expected points of the choice, entry points included
};
// The choice for a side; cell -1 with nothing kept when the dice are not valid.
StrongChoice strong_choice(const SideView& side);
// Whether seven-column play looks one turn ahead for the roll's entries
// (on; the self-play tool can turn it off to compare).
extern bool strong_lookahead;
// The expectation of one whole turn on the side's sheet before its first
// roll, played by the strong player's rule without looking ahead, on the
// scale of StrongChoice::value; 0 when no cell is open.
double strong_turn_value(const SideView& side);
// One choice of a roll as the strong player weighs it, on the scale of
// StrongChoice::value.
struct StrongOption {
    int cell;       // the cell to enter now, or -1 to roll again
    int kept[7];    // a keep: the dice kept, by face 1-6
    double value;
};
// Every choice the roll allows: each open cell (by category, then column),
// then before the third roll every keep of the dice; empty when the dice are
// not valid or a table is missing.
std::vector<StrongOption> strong_options(const SideView& side);
// The sum of the column values of a side's sheet before this turn: what its
// columns are worth from here on, each as if played on its own.
double strong_sheet_value(const SideView& side);
// The computer's decision by the strong player: a cell, or -1 with cpu_held
// set to exactly the dice it keeps.  A kept die may be released.
int strong_decide();

// ---------------------------------------------------------------- tables.cpp
// The column tables of the current rules (play_rules.bonus_threshold,
// play_rules.pentoro_plus).  The program asks strong_tables_ready on the user-
// interface thread: it loads them from the cache files in tables_folder, or
// computes the missing ones on the platform's background worker and writes
// the cache when the worker is done (then the coach is told); the tools and
// tests compute them at once.
constexpr const char* TABLE_TEXT_WAIT = "Computer rechnet ...";
// The folder of the program's own files, which the cache follows: set by the
// shell, read at each load and write (null: the working folder).
extern std::string (*tables_folder)();
// The table of a kind, computed at once when missing.
const float* strong_table(ColumnKind kind);
// Every table a column mode needs, computed at once.
void strong_tables_make(int mode);
// The same for the tools, through a cache in `folder`: the tables missing
// there are computed and written to it.  Returns how many were computed.
int strong_tables_make_cached(int mode, const std::string& folder);
// Whether every table the mode needs is there; if not, starts loading or
// computing them and returns false.  Never blocks for long.
bool strong_tables_ready(int mode);
// Starts loading or computing the tables as soon as they can be needed: the
// strong computer's for its first turn, the coach's at the player's first roll.
void strong_tables_prepare(int mode);
// Drops the tables held in memory (a worker's run still completes).
void strong_tables_forget();
// The computer's turn waits here, panel 7 showing TABLE_TEXT_WAIT meanwhile.
void strong_tables_wait(int mode);
// The cache file of a table and its bytes; decoding checks the size, the key
// (format, kind, rules) and the checksum and false leaves `value` unchanged.
std::string table_file_name(ColumnKind kind, int threshold, bool pentoro_plus);
std::vector<std::uint8_t> table_encode(ColumnKind kind, int threshold, bool pentoro_plus, const float* value);
bool table_decode(const std::vector<std::uint8_t>& bytes, ColumnKind kind, int threshold, bool pentoro_plus,
                  std::vector<float>& value);

// ---------------------------------------------------------------- coach.cpp
// "Tipp" (menu "Option", Ctrl+T): the strong player's choice for the player's
// dice, shown as marks and in status panel 2; before the first roll of a
// turn it says to roll, in the computer's turn nothing.  coach_clear puts
// back what the marks covered.
constexpr int COLOUR_TIP = 0x9BE39B;  // pale green: not a hold, not a cell look
constexpr const char* TEXT_TIP_ROLL_FIRST = "Erst würfeln";
void coach_tip();
void coach_clear();
// The tables have arrived: a tip that waited for them is shown now, unless
// the player did something meanwhile.
void coach_tables_arrived();
// Told after the tip when the tables have arrived (the review of the game
// waits for them); null unless set.
extern void (*coach_tables_observer)();
bool coach_marked_die(int i);
// Forgets the marks without putting anything back (the window is gone).
void coach_reset();
int coach_marked_cell();  // -1 when no cell is marked

// ---------------------------------------------------------------- analysis.cpp
// Every choice of a roll ranked by the strong player's values, for the
// "Analyse" window, the coach's warning and the review of a game.  Values
// are points the sheet can still expect from this roll on, the choice's own
// points included; in seven-column play they carry the strong player's
// weighting of the column values and its look one turn ahead, so they rank
// choices as it does.
constexpr int ANALYSIS_KEEPS = 5;  // the best keeps listed, at most
struct AnalysisChoice {
    int cell;        // the cell to enter, or -1 for a keep
    int kept[7];     // a keep: the dice kept, by face 1-6
    int points;      // an entry: its points now (0 for a keep)
    double value;    // expected points from this roll on
    double loss;     // the best choice's value minus this one, never negative
};
struct Analysis {
    bool ready = false;       // false: the tables are not there yet, or no valid side
    double sheet_value = 0;   // the sheet's expectation before this turn
    std::vector<AnalysisChoice> choices;  // best first; empty before the first roll
    std::vector<AnalysisChoice> keeps;    // every keep of the roll, best first
};
// The ranking for a side with s.roll rolls made (0: before the first roll,
// only the sheet's expectation).  Every open cell is listed, the keeps only
// the best ANALYSIS_KEEPS of them.
Analysis analyse_side(const SideView& side);
// The choice of `a` that enters cell k, or that keeps these faces (by face,
// among every keep); null when the roll offers no such choice.
const AnalysisChoice* analysis_find_cell(const Analysis& a, int k);
const AnalysisChoice* analysis_find_keep(const Analysis& a, const int kept[7]);
// "Dreier, 4. Spalte" or "Halten: 5 5 5" / "Alle neu würfeln".
std::string analysis_choice_text(const AnalysisChoice& c);
// "23,4" and "−3,4": one decimal, the German way.
std::string analysis_number(double v);

