// SPDX-License-Identifier: GPL-3.0-or-later
// Menu and keyboard commands of the main window: both dispatch to the same
// commands; the quit request and the help page are carried out here, the two
// opponent switches with the settings (store/settings.cpp).  Every command
// leaves the undo item as the snapshot and the opponent now say.
#include <filesystem>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

void quit_request_post() {
    quit_request = 1;
    pf::window_post_close("frm0");
}

// The help page beside the program or in the installed data folder, handed to
// the desktop as a local file.
std::string help_page_path() {
    std::string path = pf::help_file(app_folder, "MorvadelHilfe.html");
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

void open_help() {
    if (!pf::open_local_file(help_page_path())) frm0_OpenFailed();
}

// No browser could show the page: the player is told where it lies, to open
// it by hand.
void frm0_OpenFailed() {
    pf::msgbox(std::string(TEXT_HELP_FAILED) + "\n" + help_page_path(), pf::MB_OK, pf::MB_ICON_WARNING, "Morvadel");
}

void frm0_MenuEvent(int index) {
    switch (index) {
    case MI_NEW: new_game(); break;
    case MI_LOAD: game_file(1); break;
    case MI_SAVE: game_file(2); break;
    case MI_QUIT: quit_request_post(); break;
    case MI_ALONE: play_alone(); break;
    case MI_VS_CPU: play_vs_computer(); break;
    case MI_UNDO: undo_move(); break;
    case MI_PREFS: form_conf(); break;
    case MI_HELP: open_help(); break;
    case MI_HIGHSCORES: hs_show(0); break;
    case MI_ABOUT: about_show(); break;
    case MI_TIP: coach_tip(); break;
    case MI_ANALYSE: analyse_show(); break;
    case MI_REVIEW: review_show(); break;
    default: break;
    }
    undo_menu_update();
}

// Shortcuts count only with Ctrl or Alt held (Shift may be held too).
void frm0_KeyDown(int key, int mods) {
    if (mods <= pf::MOD_SHIFT) return;
    switch (key) {
    case 'Q': quit_request_post(); return;
    case 'V': about_show(); return;
    case 'H': case 'I': case pf::VK_F11: open_help(); return;
    default: break;
    }
    switch (key) {
    case 'B': hs_show(0); break;
    case 'E': form_conf(); break;
    case 'O': game_file(1); break;
    case 'N': new_game(); break;
    case 'T': coach_tip(); break;
    case 'A': analyse_show(); break;
    case 'G': review_show(); break;
    case 'S':
        if (game_active == 1 && roll_count == 0) game_file(2);
        break;
    default: break;
    }
    undo_menu_update();
}
