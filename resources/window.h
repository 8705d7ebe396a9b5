// SPDX-License-Identifier: GPL-3.0-or-later
// The ground floor of the windows: the main window's size, menu indices,
// status panels, colours, row tops, captions and status texts, and the
// preferences dialog's option captions.  The
// form definitions and every room take them from here, so no room needs the
// shell's header for a constant.  The tables are defined in resources/window.cpp.
#pragma once
#include <string>

// The main window's client area between menu bar and status bar, in pixels.
constexpr int WINDOW_WIDTH = 1032, WINDOW_HEIGHT = 479;
// The main window's title; the outcome of a game against the computer follows it.
constexpr const char* WINDOW_TITLE = "Morvadel";

// The menu: its texts, and the indices of the commands.
constexpr int MENU_ITEMS = 23;
extern const char* const MENU_TEXTS[MENU_ITEMS];
constexpr int MI_NEW = 1, MI_LOAD = 2, MI_SAVE = 4, MI_QUIT = 6, MI_ALONE = 9, MI_VS_CPU = 10,
              MI_UNDO = 12, MI_PREFS = 15, MI_HELP = 17, MI_HIGHSCORES = 19, MI_ABOUT = 21;
// "Tipp", "Analyse" and "Spielanalyse", added to the menu "Option" (title 8)
// after the list above, in this order.
constexpr int MI_OPTION = 8, MI_TIP = MENU_ITEMS, MI_ANALYSE = MENU_ITEMS + 1, MI_REVIEW = MENU_ITEMS + 2;
// The access letters of the menu titles and items: each text as shown with
// an "&" before its letter, which differs from its neighbours' in the menu.
struct MenuAccess { int index; const char* marked; };
constexpr int MENU_ACCESS_COUNT = 17;
extern const MenuAccess MENU_ACCESS[MENU_ACCESS_COUNT];

// Status panels (numbered from 1) and the texts they start with.
constexpr int PANEL_COLUMN = 1, PANEL_MAIN = 2, PANEL_ZEROS = 3, PANEL_SUM = 4, PANEL_ROLL = 5,
              PANEL_CPU_ZEROS = 6, PANEL_CPU = 7, PANEL_NO_CHOICE = 8, PANEL_LATE = 9,
              PANEL_FIRST_ROLL = 10, PANEL_CLOCK = 11, PANEL_TIME = 12;
constexpr int PANELS = 12;
extern const char* const PANEL_TEXTS[PANELS];

// Colours of the window.  The button-face colour is the system's, read once
// at start-up (the turn indicators wear it when a game is over).
extern int sys_face_colour;
constexpr int COLOUR_PLAYER = 0x00E0E0;       // 0, 224, 224
constexpr int COLOUR_COMPUTER = 0xFF0000;     // 255, 0, 0
constexpr int COLOUR_SUM_ROWS = 0xEEEEEE;     // 238, 238, 238
constexpr int COLOUR_PLAYER_CELL = 0xC5F5F5;  // 197, 245, 245
constexpr int COLOUR_CPU_CELL = 0xFFD5B5;     // 255, 213, 181
constexpr int COLOUR_ACCEPTS = 0x5FA8A8;      // frame of a cell a click would take: the player's shade, darker
constexpr int COLOUR_CPU_LAST = 0xC0392B;     // frame of the computer's last cell

// The sheet rows on screen: their tops (pixels from the top of the client
// area) and the category captions (empty for the sum and bonus rows).  The
// column headers follow the column kinds (game/game.h).
extern const int SHEET_ROW_TOP[18];
extern const char* const CATEGORY_NAMES[16];

// The preferences dialog's option buttons: three column modes, six dice colour
// schemes.
extern const char* const PREF_OPTION_CAPTIONS[9];

// ---------------------------------------------------------------- status texts
// Panel 2, the prompt of the turn.
constexpr const char* TEXT_PLEASE_ROLL = "Bitte würfeln";
constexpr const char* TEXT_ENTER_NOW = "Bitte nun in den Block eintragen";
constexpr const char* TEXT_SECOND_ROLL = "2. Wurf oder in den Block eintragen";
constexpr const char* TEXT_THIRD_ROLL = "3. Wurf oder in den Block eintragen";
constexpr const char* TEXT_NEW_COLUMN = "Spalte beendet. Neue Spalte: Bitte Würfeln";
constexpr const char* TEXT_GAME_OVER = "Spiel beendet";
// Panel 7, the computer's turn.
constexpr const char* TEXT_CPU_ROLLS = "Computer würfelt";
constexpr const char* TEXT_CPU_ENTERS = "Computer trägt ein";
// The message when the desktop cannot open the help page; its path follows.
constexpr const char* TEXT_HELP_FAILED =
    "Die Hilfeseite konnte nicht geöffnet werden. Sie lässt sich auch von Hand im Browser öffnen:";
// Panels 4 and 5 between turns, and with a figure after a roll.
constexpr const char* TEXT_DICE_SUM = "Würfelsumme:";
constexpr const char* TEXT_ROLL = "Wurf:";
inline std::string dice_sum_text(int sum) { return std::string(TEXT_DICE_SUM) + " " + std::to_string(sum); }
inline std::string roll_text(int rolls) { return std::string(TEXT_ROLL) + " " + std::to_string(rolls); }
// Panel 1: "7 Spalten", or the column being played in single-column play.
inline std::string column_panel_text(int mode, int column) {
    return mode > 0 ? "7 Spalten" : "Spalte " + std::to_string(column + 1);
}
