// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: start-up, the window-level globals and constant
// tables, the main window with its menu and keys, new game, the game clock,
// window placement, the modal-dialog pattern and the about box.
// Globals are defined in app/state.cpp; program_reset returns the whole
// program (every room and the platform) to the state before start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "resources/window.h"

// ---------------------------------------------------------------- state.cpp
extern std::int32_t screen_width, screen_height;
extern std::int32_t caption_height, frame_width, frame_height, menu_height;
extern std::int32_t quit_request;    // 0 none, 1 Beenden chosen, 2 refused in the question
extern std::int32_t dialog_closed;   // 0 while a dialog is open, -1 once it closed
// Per game (the rest of this room lives for the whole run).
extern std::int32_t game_seconds;    // playing time of the current game

extern std::string menu_items[MENU_ITEMS];
extern std::string column_titles[12];      // four per column mode

// The constant tables, menu indices, panels and colours are on the ground
// floor, resources/window.h.

void app_state_reset();
// Everything back to a fresh process: platform, handlers and every room's globals.
void program_reset();

// ---------------------------------------------------------------- startup.cpp
// Start-up up to the visible main window (defaults, tables, frm0_Load).
void app_start();
// The event loop: returns when no window of the program is open.
void app_run();
void register_handlers();

// ---------------------------------------------------------------- accessibility.cpp
// Keeps the accessible names of cells, dice, hold buttons and turn indicators
// in line with what they show, and the tooltips of the controls whose text
// says little; called for every change of a control.
void a11y_follow(int ctl);
// Forgets what it learnt of each control, for a program reset (ids are given anew).
void a11y_forget();
// Tooltips of the status panels and the column headers (start-up, new game).
void explain_panels();

// ---------------------------------------------------------------- keyboard.cpp
// The main window's tab order and the keys of the sheet and hold controls;
// called once by frm0_Load when the window is built.
void keyboard_setup();

// ---------------------------------------------------------------- main_window.cpp
void frm0_Load();
void frm0_Close(bool& cancel);

// ---------------------------------------------------------------- placement.cpp
void window_place();      // size and centre at start-up
void window_fit();
void frm0_DisplayChange();
void frm0_WinIniChange();

// ---------------------------------------------------------------- commands.cpp
void frm0_MenuEvent(int index);
void frm0_KeyDown(int key, int mods);
void quit_request_post();
void open_help();
void frm0_OpenFailed();  // the help page could not be opened
void undo_move();   // dropping the snapshot: undo_drop in game/game.h

// ---------------------------------------------------------------- sequence.cpp
// A click on either roll button: the roll, the strong player's tables started
// at the player's first roll (the coach may be asked from then on), the coach told.
void roll_Click();
// "Zug rückgängig" enabled exactly while a snapshot exists in a game alone.
// Every command and entry that can take or drop the snapshot, or change the
// opponent, ends with this.
void undo_menu_update();
// A click on the player's cell k: the entry, and then everything that follows
// it in order: the end of the player's turn, the computer's answer, the
// game's end and the top-ten list.
void OU_Click(int k);
// The game is over (col: the column just played): the game-over look, then
// the player's total offered to the top-ten list and shown in its dialog.
void finish_game(int col);

// ---------------------------------------------------------------- clock.cpp
void tmr1_Timer();

// ---------------------------------------------------------------- modal.cpp
// Opens a dialog form modally: `fill` fills its controls once it is loaded.
void show_modal(const char* form, const std::function<void()>& fill);
void dialog_Close();   // frm1_Close, frm2_Close, frm4_Close, frm6_Close
// The preferences dialog and the top-ten list (new_entry: a total just
// entered at a game's end, which the dialog offers to save), their contents
// store/'s.
void form_conf();
void hs_show(int new_entry);
void about_show();

// ---------------------------------------------------------------- new_game.cpp
// "Neues Spiel"; and a saved game, 1 = loaded (over a new game), 2 = saved.
void new_game();
void game_file(int mode);
void about_ok_Click();

// ---------------------------------------------------------------- analyse_window.cpp
// The player's side as it stands now, for the strong player's ranking.
SideView player_side_view();
// "Analyse" (menu "Option", Ctrl+A): opens the window beside the main one.
void analyse_show();
// After each roll and entry of the player: the window follows, when open.
void analyse_refresh();
// Each second of the clock: a window still waiting for the tables looks again.
void analyse_tick();

// ---------------------------------------------------------------- coach_watch.cpp
// A choice costing more than this asks first while the warning is on.
constexpr double COACH_WARN_POINTS = 2.0;
// One decision of the player: a further roll (done.cell -1) or an entry.
struct ReviewDecision {
    int turn;              // the entry it leads to, 1 = the game's first
    int roll;              // rolls made when it was taken, 1-3
    int dice[5];           // the faces then, as they lay
    AnalysisChoice done, best;
    double cost;           // expected points it cost against the best, >= 0
};
// A decision or an entry as the coach saw it, kept until the strong
// player's tables are there to value it: the side as it stood, with the
// roll made, the cell chosen (-1: a further roll) and the dice kept.
struct CoachEvent {
    enum Kind { DECIDED, ENTERED, UNDONE } kind;
    std::int16_t sheet[SHEET_CELLS];
    std::int32_t totals[SHEET_COLS][TOTAL_FIELDS];
    int down_row, up_row, current_column, mode, roll;
    std::int32_t dice[5];
    int total;      // the player's points then
    int cell;       // DECIDED: the cell entered, or -1
    bool again;     // DECIDED: the entry made again after an undo
    int kept[7];    // DECIDED with cell -1: the dice kept, by face
};
// The review of the game on screen, from its first decision to the next
// new game (reset there and by program_reset; never saved).
struct GameReview {
    std::vector<ReviewDecision> decisions;
    // The expected final total at the start and after each entry: as
    // played, and with the costs so far added back (the best play's course).
    std::vector<double> actual, best;
    std::vector<CoachEvent> waiting;  // not valued yet: the game goes on, or the tables are still coming
    bool entry_decided = false;  // a DECIDED entry is waiting for its ENTERED
    bool point_due = false;      // a booked entry: its point of the course follows
    bool undoable = false;       // the last booked entry may still be taken back
    int redo_roll = 0;           // the roll of the entry taken back, for the one made again
    bool redo_next = false;      // an undo: the next decision is that entry made again
    bool ended = false;          // the game ended (its review may still be waiting)
    bool finished = false;       // the game ended and is valued: "Spielanalyse" is enabled
};
extern GameReview game_review;
// The hooks of game/turn.cpp (player_decision_check, player_move_done).
bool coach_decision_check(int cell);
void coach_move_done();
void coach_new_game();
void coach_undo();
// Told when the strong player's tables have come (ai/coach.cpp's observer).
void coach_tables_came();
// Values the decisions kept so far, as the game's end does (when the tables
// are there), so that the review can be read before it.
void coach_review_update();
// What the coach advises for the best choice: "Dreier, 4. Spalte",
// "5 5 halten und neu würfeln".
std::string coach_advice(const AnalysisChoice& best);
double review_total_cost();

// ---------------------------------------------------------------- review_window.cpp
// "Spielanalyse" (menu "Option"): the review of the finished game, modal.
void review_show();

