// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any 410 or 820 bytes as a saved game, loaded and then played
// to its end with random rolls, holds, entries, the computer's turns and
// undo, all drawn from a seed taken from the input.  A file the loader takes
// must be a game that can be finished by legal moves: the run stops loudly
// where no roll or cell is accepted, or when the game does not end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/play_out.h"

namespace {

// How many inputs got as far as a game, told once at the end of each process.
struct Tally {
    long inputs = 0, loaded = 0, turns = 0, undos = 0;
    ~Tally() {
        if (inputs) std::fprintf(stderr, "fuzz_play: %ld of %ld inputs loaded and played out, %ld turns, %ld undos\n",
                                 loaded, inputs, turns, undos);
    }
} g_tally;

std::uint32_t seed_of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != 410 && size != 820) return 0;  // other lengths are refused by length alone
    ++g_tally.inputs;
    fuzz_put_file("in.mvd", data, size);
    fuzz_fresh_state();
    cfg_undo = 1;
    const std::size_t asked = hl::asked().size();
    hl::answer_file(fuzz_path("in.mvd"));
    hl::key('O', pf::MOD_CTRL);
    if (hl::asked().size() > asked) return 0;  // refused: the reader's target checks that case

    // Undo as the preferences would offer it alone; no top-ten dialog at the end.
    pf::menu_set_enabled(MI_UNDO, cfg_vs_computer == 0);
    for (std::int32_t& p : hs_points) p = INT32_MAX;
    const std::uint32_t seed = seed_of(data, size);
    hl::seed(seed);
    std::mt19937 rng(seed);
    const PlayOut out = play_to_end(rng, 5);
    ++g_tally.loaded;
    g_tally.turns += out.turns;
    g_tally.undos += out.undos;
    if (!out.stuck.empty()) {
        std::fprintf(stderr, "loaded game cannot be finished: %s (turn %d, mode %d, %s)\n", out.stuck.c_str(),
                     out.turns, play_rules.column_mode, cfg_vs_computer ? "against the computer" : "alone");
        fuzz_fail("game played to its end", __FILE__, __LINE__);
    }
    FUZZ_CHECK(game_active == 0);
    return 0;
}
