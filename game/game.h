// SPDX-License-Identifier: GPL-3.0-or-later
// The game room: both sides of the score sheet with their totals and
// counters, the dice and the turn scalars, and the rules (dice, scoring,
// entering, turn flow, game end).  Globals are defined in game/state.cpp;
// game_state_reset zeroes them all (start-up state), game_new_game resets a game.
#pragma once
#include <cstdint>
#include <string>

#include "rules/rules.h"

// ---------------------------------------------------------------- sheet layout
constexpr int SHEET_ROWS = 18;
constexpr int SHEET_COLS = 7;
constexpr int SHEET_CELLS = 126;
constexpr int CATEGORY_CELLS = 98;   // 14 categories x 7 columns
constexpr std::int16_t EMPTY_CELL = 0;
constexpr std::int16_t ZERO_ENTRY = 9999;  // entered with 0 points
constexpr int BONUS_POINTS = 35;
// The upper sum that earns the bonus by default; the bonus figure of a column
// is measured from it (a threshold of 64 asks one point more).
constexpr int BONUS_BASE = 63;

// The rows: six upper categories, their sum and bonus, eight lower
// categories, their sum and the column total.
constexpr int ROW_ONES = 0, ROW_TWOS = 1, ROW_THREES = 2, ROW_FOURS = 3, ROW_FIVES = 4, ROW_SIXES = 5;
constexpr int ROW_UPPER_SUM = 6, ROW_BONUS = 7;
constexpr int ROW_TWO_PAIRS = 8, ROW_THREE_KIND = 9, ROW_FOUR_KIND = 10, ROW_FULL_HOUSE = 11,
              ROW_SMALL_STRAIGHT = 12, ROW_LARGE_STRAIGHT = 13, ROW_PENTORO = 14, ROW_CHANCE = 15;
constexpr int ROW_LOWER_SUM = 16, ROW_TOTAL = 17;

// Fields of a column's running totals, col_totals[column][field].
constexpr int UPPER_SUM = 0, LOWER_SUM = 1, COLUMN_TOTAL = 2, BONUS_GRANTED = 3, UPPER_DEVIATION = 4;
constexpr int TOTAL_FIELDS = 5;

constexpr int cell_index(int row, int column) { return row * SHEET_COLS + column; }
// Cell ranges in index order: the upper categories end with "Sechser" of the
// last column, the bonus row spans one cell per column, the lower categories
// run from "2 Paar" of column 0 to "Chance" of the last column.
constexpr int LAST_UPPER_CELL = cell_index(ROW_SIXES, SHEET_COLS - 1);           // 41
constexpr int FIRST_BONUS_CELL = cell_index(ROW_BONUS, 0);                      // 49
constexpr int LAST_BONUS_CELL = cell_index(ROW_BONUS, SHEET_COLS - 1);          // 55
constexpr int FIRST_LOWER_CELL = cell_index(ROW_TWO_PAIRS, 0);                  // 56
constexpr int LAST_LOWER_CELL = cell_index(ROW_CHANCE, SHEET_COLS - 1);         // 111
constexpr int row_of(int k) { return k / SHEET_COLS; }
constexpr int column_of(int k) { return k % SHEET_COLS; }
constexpr bool is_upper_row(int row) { return row >= ROW_ONES && row <= ROW_SIXES; }
constexpr bool is_lower_row(int row) { return row >= ROW_TWO_PAIRS && row <= ROW_CHANCE; }
constexpr bool is_category_row(int row) { return is_upper_row(row) || is_lower_row(row); }
constexpr int par(int row) { return 3 * (row + 1); }  // three dice of an upper row's face
// Cells the player may click: rows 0-5 and 8-15.
constexpr bool is_clickable_cell(int k) {
    return k >= 0 && (k <= LAST_UPPER_CELL || (k >= FIRST_LOWER_CELL && k <= LAST_LOWER_CELL));
}
constexpr bool is_bonus_cell(int k) { return k >= FIRST_BONUS_CELL && k <= LAST_BONUS_CELL; }

// ---------------------------------------------------------------- state.cpp
// All of it is created zero-filled at start-up; the array layouts are copied
// byte for byte by the undo snapshot and the saved-game file.

// Per turn: cleared at the end of every turn and by a new game.  The faces
// (dice, cpu_dice, eval_dice) a new game leaves alone: every roll overwrites
// each die before it is read.
extern std::int32_t dice[5];           // player's faces 1-6 while has_rolled; 0 after an entry
extern std::int32_t held[5];           // 1 = kept out of the next roll
extern std::int32_t arrows_hidden[5];  // 1 = the die's arrow buttons stay hidden
extern std::int32_t eval_dice[5];      // dice being scored, ascending
extern std::int32_t cpu_dice[5];
extern std::int32_t cpu_held[5];
extern std::int32_t roll_count;        // 0-3 rolls in this turn
extern std::int32_t has_rolled;        // 0/1
extern std::int32_t roll_locked;       // 0/1, set by undo: enter the restored dice first
extern std::int32_t cpu_turn_active;   // 0/1

// Per game: both sides of the sheet, put back by a new game (game_new_game)
// and replaced whole by loading a saved game.
extern std::int32_t game_active;       // 0/1, set by the first roll (mode 0: of each column)
extern std::int16_t sheet[SHEET_CELLS];        // 0 empty, 9999 zero entry, else points
extern std::int32_t col_totals[SHEET_COLS][TOTAL_FIELDS];  // [column][field]: field + 5 * column in memory
extern std::int32_t entry_count;       // 0-98 (mode 0: in the current column)
extern std::int32_t current_column;    // 0-6, mode 0 only
extern std::int32_t down_row;          // 0-5, 8-15; 16 = down column full
extern std::int32_t up_row;            // 15-8, 5-0; -1 = up column full
extern std::int32_t sections_done;     // completed sections in columns 1-6
extern std::int32_t sections_done_2;   // mode 2: completed sections in columns 1, 2, 4, 5, 6
extern std::int32_t player_total;      // sum of the column totals
extern std::int32_t zero_entries;      // entries with 0 points
extern std::int32_t extra_pentoro_count;  // 0-3: next marker skn to show
// The computer's side, counter for counter the same (its turn and decision
// state lives in ai/).
extern std::int16_t cpu_sheet[SHEET_CELLS];
extern std::int32_t cpu_col_totals[SHEET_COLS][TOTAL_FIELDS];
extern std::int32_t cpu_entry_count;       // turns completed (mode 0: in the current column)
extern std::int32_t cpu_current_column;    // mode 0: 0-6
extern std::int32_t cpu_down_row;          // 0-5, 8-15; 16 = full
extern std::int32_t cpu_up_row;            // as up_row
extern std::int32_t cpu_sections_done;     // mode 1: completed sections in columns 1-6
extern std::int32_t cpu_sections_done_2;   // mode 2: completed sections in columns 1, 2, 4, 5, 6
extern std::int32_t cpu_total;             // sum of the computer's column totals
extern std::int32_t cpu_zero_entries;
extern std::int32_t cpu_extra_pentoro_count;  // 0-3: next marker ckn to show

// Per run: the one-step undo snapshot, taken before each entry while undo is
// on and kept across new games; whether die pictures are drawn.
extern std::int16_t undo_sheet[SHEET_CELLS];
extern std::int32_t undo_col_totals[SHEET_COLS][TOTAL_FIELDS];
extern std::int32_t undo_dice[5];
extern std::int32_t undo_sections_done, undo_sections_done_2, undo_entry_count;
extern std::int32_t undo_down_row, undo_up_row, undo_player_total;
extern std::int32_t undo_taken;        // 0/1: a snapshot exists in this run
extern std::uint8_t dice_shown;        // 0 or 0xFF

// Totals restored from a saved game are taken as stored, whatever they are;
// adding to them wraps rather than overflowing.
inline void add_to(std::int32_t& total, int v) {
    total = static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(v));
}

// True when rows first_row..last_row of column c of a sheet are all entered.
bool rows_filled(const std::int16_t* of_sheet, int c, int first_row, int last_row);

// Zeroes every global of this room (start-up state before the defaults).
void game_state_reset();
// A new game for this room: both sides and the turn state as after start-up.
void game_new_game();
// Registers the handlers of the dice column and the sheet with the platform.
void game_register_handlers();

// ---------------------------------------------------------------- side.cpp
// One side of the window: where its sheet state lives, the controls that show
// it, and the two ways the sides differ.  PLAYER_SIDE and CPU_SIDE are the
// only instances; every procedure below serves either.
struct Side {
    std::int16_t* sheet;
    std::int32_t (*totals)[TOTAL_FIELDS];
    std::int32_t* held;
    std::int32_t *entry_count, *down_row, *up_row, *sections_done, *sections_done_2, *current_column;
    std::int32_t *total, *zero_entries, *extra_pentoro_count;
    const char* cells;        // the cell label array
    const char* markers;      // the extra five-of-a-kind markers
    const char* total_label;  // the grand total
    const char* down_label;   // the pointers shown as numbers, or null
    const char* up_label;
    int zeros_panel;          // status panel of the zero-entry count
    int cell_colour;          // back colour of the category cells
    bool keeps_deviation;     // UPPER_DEVIATION also while the plus/minus display is off
    bool sections_done_in_mode_2;  // the first section counter runs in mode 2 too
};
extern const Side PLAYER_SIDE, CPU_SIDE;

// Enters cell k for eval_dice (sorted) after `rolls` rolls: points, cell text,
// sums, bonus, deviation, sections, pointers, markers, zero count and the
// side's total.  Returns the points.
int side_enter(const Side& s, int k, int rolls);
// The side's total from its column totals, shown in its label.
void side_show_total(const Side& s);
// Single-column play, once the side's column is complete: the finished column
// looks finished (the last one too) and the side moves on.  Returns the new
// column, 0 once all seven are played.
int side_end_column(const Side& s, int finished);
// The side's state as after start-up: an empty sheet with zero totals, no
// holds, counters 0, the down pointer at the top, the up one at "Chance".
void side_reset(const Side& s);
// The side's controls as for an unplayed game: every cell empty and not
// finished, bonus cells in their unplayed look, no marker, no total, the
// pointers shown where it has them.
void side_clear_view(const Side& s);
// The text a cell shows for the value v in cell k on a redrawn sheet.
std::string cell_text(int k, int v);
// Redraws every cell of the side from its sheet (undo, loading a game) and
// recounts its zero entries from the ZERO_ENTRY cells, shown in its panel.
void side_redraw(const Side& s);
// Looks of a cell: a finished section sits on a darker shade of its sheet
// colour; a reached bonus is bold, a missing one muted italic.
void set_finished_look(const Side& s, int k, bool on);
void show_bonus_look(const Side& s, int k, bool reached);
// Every bonus cell of a loaded sheet in the look its column's entries give it.
void side_show_bonus_looks(const Side& s);
// An upper cell's deviation from par: "X" on par, "-3" below, "+2" above.
std::string deviation_text(int d);
// A missing bonus's figure: "-4", "+2", or nothing when on course.
std::string bonus_text(int d);

// ---------------------------------------------------------------- dice.cpp
int draw_die_value();
// Sorts five faces, each die's hold flag travelling with it.  Equal faces keep
// their order, so a held die never swaps places with its free twin.
void sort_with_holds(std::int32_t* faces, std::int32_t* holds, bool descending);
int roll_free_dice();
void show_die(int i, int face, int scheme);
void show_dice();
void refresh_hold_arrows();
void sort_dice(int descending);
void invert_holds();
void setup_take_over();        // after the second roll: offer ubn1/ubn2
void hide_take_over();
void hide_dice_controls();     // hold marks, release and arrow buttons
void clear_dice_pictures();
// Handlers of the dice column (button: pf::MOUSE_LEFT / MOUSE_RIGHT).
void Wok_MouseDown(int i, int button);
void Wok_DblClick(int i);
void Wim_MouseDown(int i, int button);
void Wokb_Click(int i);
void arup_Click(int i);
void ardo_Click(int i);
void ubn_Click();              // ubn1 and ubn2

// ---------------------------------------------------------------- scoring.cpp
// Points of a category row for five dice in ascending order.
int score_category(int row, const std::int32_t faces[5], int rolls);
// Pentoro's points for five dice of a face after `rolls` rolls under the
// rule setting given (the solver scores other settings than the game's).
int pentoro_score(int face, int rolls, bool pentoro_plus);
// The upper deviation figure: points - par of the row.
int upper_deviation(int row, int points);
// Whether a column's upper sum earns the bonus under the current threshold.
bool bonus_reached(int upper_sum);
// The figure a missing bonus shows: the column's UPPER_DEVIATION measured
// against the threshold (0 = exactly on course for the bonus).
int bonus_deviation(int upper_deviation_sum);

// ---------------------------------------------------------------- column_rules.cpp
// What the column rules say about an empty category cell at this point of a
// turn: open, or the rule that keeps it closed.
enum ColumnRule {
    RULE_OPEN,
    RULE_OTHER_ROLL,          // its kind takes no entry after this roll (first- and second-roll columns)
    RULE_DOWN_NEXT,           // down column: another row is next
    RULE_UP_NEXT,             // up column: another row is next
    RULE_OTHER_COLUMN,        // single-column play: another column is played
};
// The rule book: the kinds of column, and which kind each sheet column is in
// each column mode.  Every reader of the column rules (the entry and its
// previews, the headers, the computer's checks, the strong player, its
// tables and their cache files, the saved-game check, the tools' referee)
// asks these, so a new kind is a row of KIND_RULES and a place in a mode.
enum ColumnKind { KIND_FREE, KIND_FIRST_ROLL, KIND_SECOND_ROLL, KIND_DOWN, KIND_UP };
constexpr int COLUMN_KINDS = 5;
// Free: any empty row; down and up: the next row from the top or the bottom.
enum FillOrder { FILL_FREE, FILL_DOWN, FILL_UP };
struct KindRule {
    int first_roll, last_roll;  // entries after rolls first_roll to last_roll of a turn
    FillOrder order;
    // Its completed sections count toward the entry forced before the third
    // roll (only columns that take no third roll left).
    bool counts_for_forced;
    const char* words;   // how it is filled, in the previews' words
    const char* header;  // its column's header in seven-column play; null: the column's number
    const char* name;    // its part of the table cache files' names
    // How much of its column's value change an entry counts for the strong
    // player in seven-column play (ai/strong.cpp says why).
    double future_weight;
};
extern const KindRule KIND_RULES[COLUMN_KINDS];
inline bool takes_roll(const KindRule& kind, int roll) { return roll >= kind.first_roll && roll <= kind.last_roll; }
// The kind of sheet column c in a column mode; a mode out of range is read as 1.
ColumnKind column_kind(int mode, int c);
inline const KindRule& kind_rule(int mode, int c) { return KIND_RULES[column_kind(mode, c)]; }
// Whether some column of the mode is of the kind.
bool mode_has_kind(int mode, ColumnKind kind);
// The header over sheet column c (0-6) in a column mode: its kind's, or its
// number ("5. Sp.").  COLUMN_TITLES holds those of the first four columns,
// four per mode, the ones the mode changes.
std::string column_header(int mode, int c);
extern const char* const COLUMN_TITLES[12];
// Single-column play: one column after the other, each filled freely.
constexpr bool one_column_at_a_time(int mode) { return mode == 0; }
// A fill order's rows one by one, 14 of them; the down and up pointers follow
// columns 1 and 2 along them in every mode (saved games keep both), ending
// at ORDER_END of their order.
constexpr int COLUMN_CELLS = 14;
int order_row(FillOrder order, int i);
int order_end(FillOrder order);
// The row after `row` in the order (order_end after its last).
int order_next(FillOrder order, int row);
constexpr int DOWN_COLUMN = 1, UP_COLUMN = 2;
// The sections (two a column) a side completes in a seven-column mode in the
// columns that take a second roll, or only those that count toward the
// forced entry: with all of them done, no further roll has a cell to fill.
int forcing_sections(int mode, bool forced_only);
// What the rules read: column mode, rolls made, the down and up pointers and
// the column of single-column play.
struct RuleState { int mode, rolls, down_row, up_row, current_column; };
ColumnRule column_rule(int k, const RuleState& s);
// The rule for the player's cell k now.  The entry and the cell previews both
// ask this one check; a test swaps it to show that.
extern ColumnRule (*player_column_rule)(int k);
ColumnRule player_rule_now(int k);

// ---------------------------------------------------------------- enter.cpp
// The player's entry into cell k, when the rules and the player allow it:
// returns the column entered, or -1 (nothing happened).  The turn sequence
// (app/) runs what follows.
int enter_player_cell(int k);
// Whether a click on the player's cell k would be taken now.
bool entry_allowed(int k);
// Copies sheet, totals, dice, pointers and counters into the undo snapshot
// (take) or back from it.
void undo_snapshot_copy(bool take);
// The snapshot stands only for the last entry of the game on screen: a new
// game, a load, the end of a column or a game and a change of opponent drop
// it.  "Zug rückgängig" is enabled exactly while one exists in a game alone
// (the shell keeps the menu item so, app/sequence.cpp).
void undo_drop();

// ---------------------------------------------------------------- turn.cpp
// The coach's watch over the player's decisions, set by the shell (null: no
// watch).  Asked just before a further roll (cell -1, the dice not held are
// rolled again) or an entry into cell k is carried out, when nothing else can
// refuse it any more; false leaves the game as it was.  Told after every roll
// and every entry of the player, once its consequences have run (by the
// turn sequence, app/sequence.cpp).
extern bool (*player_decision_check)(int cell);
extern void (*player_move_done)();
bool player_can_play();
// Entries made and some still to make, whether or not the dice have been
// rolled since (a loaded game, single-column play between columns).
bool game_in_progress();
// A further roll of the dice not held, when the turn allows one; true when
// the dice were rolled.
bool roll_dice();
// The player's turn is over after an entry in column c: the next turn, the
// next column, or the game's end, which it returns (true: the game is over).
bool end_of_turn(int c);
// Status panel 1: "7 Spalten", or "Spalte n" in single-column play.
void show_column_panel();

// ---------------------------------------------------------------- game_end.cpp
// The game-over look: status texts, indicators, the clock stopped, the outcome.
void show_game_over(int col);

// ---------------------------------------------------------------- explain.cpp
// Looks and tooltips that explain the turn, never part of the rules' state.
constexpr int TUMBLE_MS = 150;  // how long re-rolled dice are seen rolling
// The rule of sheet column c under the column mode, in words ("von oben nach
// unten"); the column headers and the previews of closed cells say it so.
std::string column_rule_words(int c);
// Appends n in decimal: names and previews are made at every change of a
// control, in strings that keep their room, so a digit is added as it is.
void append_number(std::string& s, int n);
// The tooltip of the player's cell k: its points for the dice, or why it is closed.
std::string cell_preview(int k);
// Tooltips and frames of the player's cells for the turn as it stands; with
// no dice rolled (or during the computer's turn) all are cleared.
void refresh_previews();
// Forgets what refresh_previews last set each cell to: the cells' controls
// start with no tooltip and no frame, so it goes with every program start-up
// state (game_state_reset); nothing else sets those two.
void previews_forget();
// The computer's last cell keeps a frame until the player's next roll.
extern int cpu_last_cell;  // the framed cell of cpu_sheet, -1 for none
void mark_cpu_entry(int k);
void clear_cpu_entry_mark();
// A game against the computer that is over, named with both totals (player's
// first); empty otherwise.
std::string game_outcome();
void show_outcome();     // on the game-over status
void explain_reset();    // new game: no preview, no highlight, no outcome (new_game redoes the panel tips)
