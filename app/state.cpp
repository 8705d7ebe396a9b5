// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level globals, the string arrays built at start-up and the constant
// tables of the main window.  program_reset returns every room to the state
// of a process that has not started yet (the tests begin with it).
#include "app/app.h"

#include "ai/ai.h"
#include "game/game.h"
#include "platform/platform.h"
#include "rules/rules.h"
#include "store/store.h"

std::int32_t screen_width, screen_height;
std::int32_t caption_height, frame_width, frame_height, menu_height;
std::int32_t quit_request, dialog_closed, game_seconds;

std::string menu_items[MENU_ITEMS];
std::string column_titles[12];

void app_state_reset() {
    sys_face_colour = 0;
    screen_width = screen_height = 0;
    caption_height = frame_width = frame_height = menu_height = 0;
    quit_request = dialog_closed = game_seconds = 0;
    for (auto& s : menu_items) s.clear();
    for (auto& s : column_titles) s.clear();
    game_review = GameReview{};
    a11y_forget();
}

void program_reset() {
    pf::platform_reset();
    app_state_reset();
    game_state_reset();
    ai_state_reset();
    store_state_reset();
    rules_reset();
}
