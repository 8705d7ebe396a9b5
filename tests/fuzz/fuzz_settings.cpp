// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the settings file "Morvadel.cnf" at start-up.
// Every setting must stay in its range, the window must follow the settings,
// and what the program would write back must read back the same.
#include <algorithm>

#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool flag(std::int32_t v) { return v == 0 || v == 1; }

struct Settings {
    std::int32_t quit, save_settings, save_hs, vs_cpu, pentoro, mode, presort, colours, cpu_colour, plusminus,
        threshold, undo, entry;
    std::string name;
    bool operator==(const Settings&) const = default;
};

Settings current() {
    return {cfg_confirm_quit, cfg_save_settings, cfg_save_highscores, cfg_vs_computer, play_rules.pentoro_plus,
            play_rules.column_mode, cfg_presort_dice, cfg_dice_colours, cfg_cpu_dice_colour, play_rules.upper_plusminus,
            play_rules.bonus_threshold, cfg_undo, cfg_confirm_entry, cfg_player_name};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_put_file(SETTINGS_FILE, data, size);
    fuzz_fresh_state();
    conf_load();

    for (std::int32_t v : {cfg_confirm_quit, cfg_save_settings, cfg_save_highscores, cfg_vs_computer,
                           play_rules.pentoro_plus, cfg_presort_dice, play_rules.upper_plusminus, cfg_confirm_entry, cfg_undo})
        FUZZ_CHECK(flag(v));
    FUZZ_CHECK(cfg_dice_colours >= 0 && cfg_dice_colours <= 5);
    FUZZ_CHECK(cfg_cpu_dice_colour == CPU_DICE_COLOUR[cfg_dice_colours]);
    FUZZ_CHECK(play_rules.bonus_threshold == 63 || play_rules.bonus_threshold == 64);
    // The name is the file's tail up to the longest name.
    const std::size_t name_size = size > 8 ? std::min(size - 8, PLAYER_NAME_MAX) : 0;
    FUZZ_CHECK(cfg_player_name == (size > 8 ? std::string(data + 8, data + 8 + name_size) : std::string()));
    FUZZ_CHECK(cfg_dirty == 0);
    fuzz_check_window();
    // Nothing has been entered yet, so there is nothing to take back,
    // whatever the file says about undo.
    FUZZ_CHECK(undo_taken == 0 && !pf::menu_enabled(MI_UNDO));

    // The bytes written at exit read back to the same settings.
    Settings loaded = current();
    std::vector<std::uint8_t> written = conf_encode();
    FUZZ_CHECK(written.size() == 8 + cfg_player_name.size());
    FUZZ_CHECK(conf_decode(written));
    conf_apply();
    FUZZ_CHECK(current() == loaded);
    FUZZ_CHECK(conf_encode() == written);
    return 0;
}
