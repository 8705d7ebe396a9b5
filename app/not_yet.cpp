// Commands whose rooms are still being built answer with nothing for now.
// Each entry leaves this file when its real procedure lands.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "store/store.h"

void new_game() {}
void undo_move() {}
void tmr1_Timer() {}
void game_register_handlers() {}
void hs_file_load() {}
void hs_file_save() {}
void hs_show(int) {}
void game_file(int) {}
