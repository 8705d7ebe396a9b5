// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game on screen to its end with random input a player could give:
// one to three rolls, dice held and released between them, clicks on random
// cells until one takes the dice, and now and then "Zug rückgängig" with the
// restored dice entered again.  Used by the saved-game tests and the fuzz
// target that plays loaded files out; it reports the first place where no
// legal move was left instead of asserting, so both can say what they saw.
#pragma once
#include <algorithm>
#include <random>
#include <string>

#include "app/app.h"
#include "game/game.h"
#include "platform/headless.h"
#include "store/store.h"
#include "platform/platform.h"

struct PlayOut {
    int turns = 0, undos = 0;
    std::string stuck;  // empty when the game reached its end
};

inline bool game_ended() { return pf::panel_text(PANEL_MAIN) == "Spiel beendet"; }

// Undo as a player meets it while it takes a snapshot at each entry; once a
// column or game has ended (cfg_undo 2) the menu item may still be enabled
// with a stale snapshot behind it, a fault of its own that is mended apart.
inline bool undo_offered() { return cfg_undo == 1 && pf::menu_enabled(MI_UNDO); }

// Clicks the cells in a random order until one takes the dice.
inline bool enter_somewhere(std::mt19937& rng) {
    int order[SHEET_CELLS];
    for (int k = 0; k < SHEET_CELLS; ++k) order[k] = k;
    std::shuffle(order, order + SHEET_CELLS, rng);
    for (int k : order) {
        hl::click("OU", k);
        if (has_rolled == 0) return true;
    }
    return false;
}

// One turn: the rolls (unless an undo left dice to enter), then the entry.
inline std::string play_one_turn(std::mt19937& rng) {
    if (roll_locked == 0) {
        const int rolls = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < rolls; ++i) {
            if (i > 0) {
                if (!pf::get("Wurf1", pf::P_ENABLED)) break;  // the entry is forced now
                for (int d = 0; d < 5; ++d) {
                    if (rng() % 3 == 0) hl::mousedown("Wok", d, pf::MOUSE_LEFT);
                    else if (rng() % 4 == 0) hl::click("Wokb", d);
                }
            }
            const int before = roll_count;
            hl::click("Wurf1");
            if (roll_count != before + 1) {
                if (i == 0) return "the roll buttons take no roll";
                break;
            }
        }
    }
    if (!enter_somewhere(rng)) return "no cell takes the dice";
    return "";
}

// Plays until "Spiel beendet"; `undo_every` > 0 takes back about one entry
// in that many when the menu offers it.
inline PlayOut play_to_end(std::mt19937& rng, int undo_every = 0, int max_turns = 2 * CATEGORY_CELLS * SHEET_COLS) {
    PlayOut out;
    while (!game_ended()) {
        if (out.turns >= max_turns) {
            out.stuck = "no end after " + std::to_string(out.turns) + " turns";
            return out;
        }
        out.stuck = play_one_turn(rng);
        if (!out.stuck.empty()) return out;
        ++out.turns;
        if (undo_every > 0 && !game_ended() && undo_offered() && rng() % undo_every == 0) {
            hl::menu(MI_UNDO);
            ++out.undos;
        }
    }
    return out;
}
