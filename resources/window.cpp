// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of the windows' ground floor: menu texts, the panels' first
// texts, the sheet row tops, the category captions and
// the preferences dialog's option captions.
#include "resources/window.h"

const char* const MENU_TEXTS[MENU_ITEMS] = {
    "Spiel", "Neues Spiel\t^N", "Spiel laden\t^O", "-", "Spiel speichern\t^S", "-", "Beenden\t^Q", "",
    "Option", "Alleine spielen", "Gegen Computer spielen", "-", "Zug rückgängig", "",
    "Programm", "Einstellungen\t^E", "-", "Hilfe\t^I", "-", "Bestenliste\t^B", "-", "Über Morvadel\t^V", ""};

const MenuAccess MENU_ACCESS[MENU_ACCESS_COUNT] = {
    {0, "Spie&l"}, {MI_NEW, "&Neues Spiel"}, {MI_LOAD, "Spiel &laden"}, {MI_SAVE, "Spiel &speichern"},
    {MI_QUIT, "&Beenden"}, {MI_OPTION, "Op&tion"}, {MI_ALONE, "&Alleine spielen"},
    {MI_VS_CPU, "&Gegen Computer spielen"}, {MI_UNDO, "Zug &rückgängig"}, {MI_TIP, "&Tipp"},
    {MI_ANALYSE, "A&nalyse"}, {MI_REVIEW, "&Spielanalyse"},
    {14, "&Programm"}, {MI_PREFS, "&Einstellungen"}, {MI_HELP, "&Hilfe"}, {MI_HIGHSCORES, "&Bestenliste"},
    {MI_ABOUT, "Über &Morvadel"}};

// At start-up panel 2 reads "Bitte Würfeln", unlike the prompt of later turns.
const char* const PANEL_TEXTS[PANELS] = {"7 Spalten", "Bitte Würfeln", "", TEXT_DICE_SUM, TEXT_ROLL, "", "", "", "",
                                         "", "", ""};

int sys_face_colour;

const int SHEET_ROW_TOP[18] = {24, 48, 72, 96, 120, 144, 176, 200, 232, 256, 280, 304, 328, 352, 376, 400, 432, 456};

const char* const CATEGORY_NAMES[16] = {
    "Einer", "Zweier", "Dreier", "Vierer", "Fünfer", "Sechser", "", "",
    "2 Paar", "3er Pasch", "4er Pasch", "FullHouse", "Kl. Straße", "Gr. Straße", "Pentoro", "Chance"};

const char* const PREF_OPTION_CAPTIONS[9] = {
    "Einzelne &Spalten", "7 Spalten: 1st, ab, auf", "7 Spalten: 1st, ab, auf, 2nd",
    "&Zufällig", "&Rot / Grün", "&Grün / Rot", "&Blau / Rot", "G&elb / Lila", "&Lila / Gelb"};
