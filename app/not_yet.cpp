// Commands whose rooms are still being built answer with nothing for now.
// Each entry leaves this file when its real procedure lands.
#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "store/store.h"

