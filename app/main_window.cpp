// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: frm0_Load builds everything that is not in the form
// definition (both sheets' cells, headers, dice controls, markers, menu and
// status panels), reads the high-score and settings files and shows the
// window; frm0_Close asks before quitting and saves what changed.
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr int PANEL_WIDTHS[PANELS] = {60, 0, 24, 90, 50, 24, 0, 24, 24, 24, 95, 59};
// The widest texts of the panels whose texts change: each panel keeps room for
// them, so none is cut in the status bar's font (a wider font than the one
// the widths were chosen for widens panel 4 at the cost of the filling panels).
struct PanelText { int panel; const char* text; };
const PanelText PANEL_WIDEST[] = {
    {1, "7 Spalten"}, {1, "Spalte 7"},
    {2, TEXT_NEW_COLUMN}, {2, TEXT_SECOND_ROLL},
    {3, "99"}, {4, "Würfelsumme: 30"}, {5, "Wurf: 3"}, {6, "99"},
    {2, "Tipp: Kl. Straße in 7. Sp.; erwartet ≈ 1999,9 Punkte"},
    {2, "Tipp: Markierte halten; erwartet ≈ 1999,9 Punkte"},
    {7, TEXT_CPU_ENTERS}, {7, TEXT_CPU_ROLLS}, {7, "Computer rechnet ..."}, {8, "99"}, {9, "99"}, {10, "99"},
    {11, "99 Min 59 Sek"}, {12, "23:59:59"},
};
constexpr int SKN_LEFT[4] = {5, 67, 19, 81};
constexpr int CKN_LEFT[4] = {941, 1003, 955, 1017};
constexpr int COLOUR_SKN = 0x00E0E0;
constexpr int COLOUR_CKN = 0xFF0000;

void build_menu() {
    std::vector<std::string> items(menu_items, menu_items + MENU_ITEMS);
    pf::menu_build(items);
    for (int i : {3, 5, 11, 16, 18, 20}) pf::menu_set_separator(i);
    pf::menu_set_enabled(MI_SAVE, false);
    pf::menu_set_enabled(MI_UNDO, false);
    pf::menu_set_checked(MI_VS_CPU, cfg_vs_computer == 1);
    pf::menu_add(MI_OPTION, "Tipp\t^T");
    pf::menu_add(MI_OPTION, "Analyse\t^A");
    pf::menu_add(MI_OPTION, "Spielanalyse\t^G");
    pf::menu_set_enabled(MI_REVIEW, false);
    // A marked text that is not the item's own names no letter of it.
    for (const MenuAccess& a : MENU_ACCESS) {
        const std::string marked = a.marked;
        const std::size_t at = marked.find('&');
        const std::string text = pf::menu_item_text(a.index);
        if (at != std::string::npos && text.compare(0, text.find('\t'), marked.substr(0, at) + marked.substr(at + 1)) == 0)
            pf::menu_set_access(a.index, static_cast<int>(at));
    }
}

void build_sheets() {
    int top = 0;
    for (int i = 0; i < SHEET_CELLS; ++i) {
        int r = row_of(i), c = column_of(i);
        if (c == 0) top = SHEET_ROW_TOP[r];
        pf::Ctl ou = pf::ctl_create("frm0", "OU", i, pf::K_LABEL, 96 + 48 * c, top, 48, 24);
        pf::Ctl cm = pf::ctl_create("frm0", "CM", i, pf::K_LABEL, 600 + 48 * c, top, 48, 24);
        bool sum_row = (r == ROW_UPPER_SUM || r == ROW_BONUS || r == ROW_LOWER_SUM || r == ROW_TOTAL);
        for (pf::Ctl x : {ou, cm}) {
            pf::set(x, pf::P_ALIGN, pf::ALIGN_CENTER);
            pf::set(x, pf::P_BOLD, sum_row ? 1 : 0);
        }
        pf::set(ou, pf::P_BACKCOLOR, sum_row ? COLOUR_SUM_ROWS : COLOUR_PLAYER_CELL);
        pf::set(cm, pf::P_BACKCOLOR, sum_row ? COLOUR_SUM_ROWS : COLOUR_CPU_CELL);
        if (is_bonus_cell(i)) pf::set(ou, pf::P_ENABLED, 0);
        pf::set(cm, pf::P_ENABLED, 0);
    }
    for (int i = 0; i < 4; ++i) {
        for (const char* name : {"head", "head2"}) {
            int left = (name[4] == '2' ? 600 : 96) + 48 * i;
            pf::Ctl h = pf::ctl_create("frm0", name, i, pf::K_LABEL, left, 0, 48, 24, column_titles[i + 4]);
            pf::set(h, pf::P_ALIGN, pf::ALIGN_CENTER);
            pf::set(h, pf::P_BOLD, 1);
        }
    }
}

pf::Ctl create_hidden_picture(const char* name, int i, int left, int top, int w, int h, const char* picture) {
    pf::Ctl b = pf::ctl_create("frm0", name, i, pf::K_PICBUTTON, left, top, w, h);
    pf::set_picture(b, picture);
    pf::set(b, pf::P_VISIBLE, 0);
    return b;
}

void build_dice_controls() {
    for (int i = 0; i < 5; ++i) create_hidden_picture("Wokb", i, 560, 80 + 64 * i, 32, 32, ":ret");
    for (int i = 0; i < 5; ++i) create_hidden_picture("Wok", i, 520, 72 + 64 * i, 32, 48, ":ok");
    for (int i = 0; i < 5; ++i) pf::ctl_create("frm0", "Wim", i, pf::K_IMAGE, 464, 72 + 64 * i, 52, 52);
    for (int i = 0; i < 5; ++i) {
        create_hidden_picture("arup", i, 438, 72 + 64 * i, 24, 24, ":arrup");
        create_hidden_picture("ardo", i, 438, 100 + 64 * i, 24, 24, ":arrdo");
    }
    for (const char* b : {"umdr1", "umdr2", "sort1", "sort2"}) pf::set(b, pf::P_ENABLED, 0);
    pf::set_text("wsum", "");
    // The take-over buttons appear only after a second roll.
    pf::set("ubn1", pf::P_VISIBLE, 0);
    pf::set("ubn2", pf::P_VISIBLE, 0);
}

void build_markers() {
    for (int i = 0; i < 4; ++i) {
        pf::Ctl s = pf::ctl_create("frm0", "skn", i, pf::K_LABEL, SKN_LEFT[i], 383, 10, 10);
        pf::set(s, pf::P_BACKCOLOR, COLOUR_SKN);
        pf::set(s, pf::P_VISIBLE, 0);
        pf::Ctl c = pf::ctl_create("frm0", "ckn", i, pf::K_LABEL, CKN_LEFT[i], 383, 10, 10);
        pf::set(c, pf::P_BACKCOLOR, COLOUR_CKN);
        pf::set(c, pf::P_VISIBLE, 0);
    }
}

void build_status_bar() {
    for (const char* t : PANEL_TEXTS) pf::panel_add(t);
    for (int p = 1; p <= 12; ++p) {
        if (PANEL_WIDTHS[p - 1] > 0) pf::panel_set_width(p, PANEL_WIDTHS[p - 1]);
        else pf::panel_set_fill(p, true);
    }
    pf::panel_set_clock(PANEL_TIME, "h:mm:ss");
    for (const PanelText& t : PANEL_WIDEST) pf::panel_fit_text(t.panel, t.text);
    pf::status_set_font_size(8);
}

}  // namespace

void frm0_Load() {
    for (int i = 0; i < MENU_ITEMS; ++i) menu_items[i] = MENU_TEXTS[i];
    for (int i = 0; i < 12; ++i) column_titles[i] = COLUMN_TITLES[i];

    window_place();
    pf::window_set_icon("frm0", ":wf");
    pf::window_set_font_size("frm0", 10);
    build_menu();
    build_sheets();
    build_dice_controls();
    build_markers();
    build_status_bar();
    int bar = pf::status_height();
    if (bar != menu_height)
        pf::window_set_height("frm0", caption_height + WINDOW_HEIGHT + 2 * frame_height + menu_height + bar);

    hs_file_load();
    conf_load();
    undo_menu_update();
    if (cfg_vs_computer != 0) {
        pf::set("wcol1", pf::P_BACKCOLOR, COLOUR_PLAYER);
        pf::set("wcol2", pf::P_BACKCOLOR, COLOUR_PLAYER);
    }
    pf::set("frm0", pf::P_VISIBLE, 1);
    keyboard_setup();
}

void frm0_Close(bool& cancel) {
    if (cfg_confirm_quit != 0) {
        if (quit_request == 1 &&
            pf::msgbox("Morvadel beenden?", pf::MB_OKCANCEL, pf::MB_ICON_QUESTION, "Morvadel") == pf::ID_CANCEL)
            quit_request = 2;
        if (quit_request == 2) {
            cancel = true;
            quit_request = 0;
            return;
        }
    }
    // The question is asked once per request; a later close box asks nothing.
    quit_request = 0;
    if (cfg_dirty && cfg_save_settings != 0) conf_save();
    if (hs_dirty && cfg_save_highscores != 0) hs_file_save();
}
