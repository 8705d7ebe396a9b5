// The application shell: start-up, the window-level globals and constant
// tables, the main window with its menu and keys, new game, the game clock,
// window placement, the modal-dialog pattern and the about box.
// Globals are defined in app/state.cpp; program_reset returns the whole
// program (every room and the platform) to the state before start-up.
#pragma once
#include <cstdint>
#include <string>

// ---------------------------------------------------------------- state.cpp
extern std::string app_folder;       // program folder; data files are joined to it
extern std::int32_t sys_face_colour; // button-face colour, 0xRRGGBB
extern std::int32_t screen_width, screen_height;
extern std::int32_t caption_height, frame_width, frame_height, menu_height;
extern std::int32_t quit_request;    // 0 none, 1 Beenden chosen, 2 refused in the question
extern std::int32_t dialog_closed;   // 0 while a dialog is open, -1 once it closed
// Per game (the rest of this room lives for the whole run).
extern std::int32_t game_seconds;    // playing time of the current game

constexpr int MENU_ITEMS = 23;
extern std::string menu_items[MENU_ITEMS];
extern std::string column_titles[12];      // four per column mode
extern std::string category_names[17];     // per sheet row; 6, 7 and 16 empty

// Constant tables.
extern const char* const MENU_TEXTS[MENU_ITEMS];
extern const char* const COLUMN_TITLES[12];
extern const char* const CATEGORY_NAMES[16];
extern const int SHEET_ROW_TOP[18];        // pixels from the top of the client area
extern const int CPU_DICE_COLOUR[6];       // computer's set per player scheme
extern const char* const PREF_OPTION_CAPTIONS[9];

// Menu indices of the commands.
constexpr int MI_NEW = 1, MI_LOAD = 2, MI_SAVE = 4, MI_QUIT = 6, MI_ALONE = 9, MI_VS_CPU = 10,
              MI_UNDO = 12, MI_PREFS = 15, MI_HELP = 17, MI_HIGHSCORES = 19, MI_ABOUT = 21;

// Status panels (numbered from 1).
constexpr int PANEL_COLUMN = 1, PANEL_MAIN = 2, PANEL_ZEROS = 3, PANEL_SUM = 4, PANEL_ROLL = 5,
              PANEL_CPU_ZEROS = 6, PANEL_CPU = 7, PANEL_NO_CHOICE = 8, PANEL_LATE = 9,
              PANEL_FIRST_ROLL = 10, PANEL_CLOCK = 11, PANEL_TIME = 12;

// Colours of the window.
constexpr int COLOUR_PLAYER = 0x00E0E0;       // 0, 224, 224
constexpr int COLOUR_COMPUTER = 0xFF0000;     // 255, 0, 0
constexpr int COLOUR_SUM_ROWS = 0xEEEEEE;     // 238, 238, 238
constexpr int COLOUR_PLAYER_CELL = 0xC5F5F5;  // 197, 245, 245
constexpr int COLOUR_CPU_CELL = 0xFFD5B5;     // 255, 213, 181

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
// in line with what they show; called for every change of a control.
void a11y_follow(int ctl);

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
void play_alone();
void play_vs_computer();
void open_help();
void undo_move();

// ---------------------------------------------------------------- new_game.cpp
void new_game();

// ---------------------------------------------------------------- clock.cpp
void tmr1_Timer();

// ---------------------------------------------------------------- modal.cpp
// Opens a dialog form modally: `fill` fills its controls once it is loaded.
void show_modal(const char* form, void (*fill)());
void dialog_Close();   // frm1_Close, frm2_Close, frm4_Close
void about_show();
void about_ok_Click();
