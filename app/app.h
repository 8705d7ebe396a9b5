// The application shell: start-up, the window-level globals and constant
// tables, the main window with its menu and keys, new game, the game clock,
// window placement, the modal-dialog pattern and the about box.
// Globals are defined in app/state.cpp; program_reset returns the whole
// program (every room and the platform) to the state before start-up.
#pragma once
#include <cstdint>
#include <string>

#include "ai/ai.h"
#include "app/shell.h"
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

// ---------------------------------------------------------------- clock.cpp
void tmr1_Timer();

// ---------------------------------------------------------------- modal.cpp
// show_modal and dialog_Close are in app/shell.h.
void about_show();
void about_ok_Click();

// ---------------------------------------------------------------- analyse_window.cpp
// The player's side as it stands now, for the strong player's ranking.
SideView player_side_view();

