// Window-level globals, the string arrays built at start-up and the constant
// tables of the main window.  program_reset returns every room to the state
// of a process that has not started yet (the tests begin with it).
#include "app/app.h"

#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

std::string app_folder;
std::int32_t sys_face_colour;
std::int32_t screen_width, screen_height;
std::int32_t caption_height, frame_width, frame_height, menu_height;
std::int32_t quit_request, dialog_closed, game_seconds;

std::string menu_items[MENU_ITEMS];
std::string column_titles[12];
std::string category_names[17];

const char* const MENU_TEXTS[MENU_ITEMS] = {
    "Spiel", "Neues Spiel\t^N", "Spiel laden\t^O", "-", "Spiel speichern\t^S", "-", "Beenden\t^Q", "",
    "Option", "Alleine spielen", "Gegen Computer spielen", "-", "Zug rückgängig", "",
    "Programm", "Einstellungen\t^E", "-", "Hilfe\t^I", "-", "Bestenliste\t^B", "-", "Über Morvadel\t^V", ""};

const char* const COLUMN_TITLES[12] = {
    "1. Sp.", "2. Sp.", "3. Sp.", "4. Sp.", "1. Wf", "Ab", "Auf", "4. Sp.", "1. Wf", "Ab", "Auf", "2. Wf"};

const char* const CATEGORY_NAMES[16] = {
    "Einer", "Zweier", "Dreier", "Vierer", "Fünfer", "Sechser", "", "",
    "2 Paar", "3er Pasch", "4er Pasch", "FullHouse", "Kl. Straße", "Gr. Straße", "Pentoro", "Chance"};

const int SHEET_ROW_TOP[18] = {24, 48, 72, 96, 120, 144, 176, 200, 232, 256, 280, 304, 328, 352, 376, 400, 432, 456};

const int CPU_DICE_COLOUR[6] = {0, 2, 1, 1, 5, 4};

const char* const PREF_OPTION_CAPTIONS[9] = {
    "Einzelne &Spalten", "7 Spalten: 1st, ab, auf", "7 Spalten: 1st, ab, auf, 2nd",
    "&Zufällig", "&Rot / Grün", "&Grün / Rot", "&Blau / Rot", "G&elb / Lila", "&Lila / Gelb"};

void app_state_reset() {
    app_folder.clear();
    sys_face_colour = 0;
    screen_width = screen_height = 0;
    caption_height = frame_width = frame_height = menu_height = 0;
    quit_request = dialog_closed = game_seconds = 0;
    for (auto& s : menu_items) s.clear();
    for (auto& s : column_titles) s.clear();
    for (auto& s : category_names) s.clear();
}

void program_reset() {
    pf::platform_reset();
    app_state_reset();
    game_state_reset();
    ai_state_reset();
    store_state_reset();
}
