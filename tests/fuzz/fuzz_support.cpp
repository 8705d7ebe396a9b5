// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' common ground.  Building the whole window for every input
// would cost milliseconds, so the program is started once (and again every few
// thousand inputs, which also empties the backend's records) and before each
// input everything a reader can change outside a game is put back: the
// settings record and top-ten list, the current column, and the headers,
// status texts and menu marks.  A saved game replaces the game itself.
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/app.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr int RESTART_EVERY = 1024;

// The process's own place: "files" for what the targets write, "empty" to start from.
std::string place(const char* sub) {
    auto p = std::filesystem::temp_directory_path() / ("morvadel-fuzz-" + std::to_string(getpid())) / sub;
    std::filesystem::create_directories(p);
    return p.string();
}

const std::string& folder() {
    static const std::string f = place("files");
    return f;
}

// Everything outside the game room that a reader may change.
struct Baseline {
    std::int32_t cfg[13];
    std::string name;
    std::uint8_t dirty;
    std::int32_t points[HS_PLACES];
    std::string names[HS_PLACES];
    std::uint8_t hs_dirty_flag;
    std::int32_t column;
    std::string heads[8];
    std::string panels[12];
    bool enabled[MENU_ITEMS], checked[MENU_ITEMS];
};

std::int32_t* const CFG[13] = {&cfg_confirm_quit, &cfg_save_settings, &cfg_save_highscores, &cfg_vs_computer,
                               &play_rules.pentoro_plus, &play_rules.column_mode, &cfg_presort_dice, &cfg_dice_colours,
                               &cfg_cpu_dice_colour, &play_rules.upper_plusminus, &play_rules.bonus_threshold, &cfg_undo,
                               &cfg_confirm_entry};

const char* head_name(int i) { return i < 4 ? "head" : "head2"; }

Baseline capture() {
    Baseline b;
    for (int i = 0; i < 13; ++i) b.cfg[i] = *CFG[i];
    b.name = cfg_player_name;
    b.dirty = cfg_dirty;
    for (int i = 0; i < HS_PLACES; ++i) {
        b.points[i] = hs_points[i];
        b.names[i] = hs_names[i];
    }
    b.hs_dirty_flag = hs_dirty;
    b.column = current_column;
    for (int i = 0; i < 8; ++i) b.heads[i] = pf::get_text(head_name(i), i % 4);
    for (int p = 1; p <= 12; ++p) b.panels[p - 1] = pf::panel_text(p);
    for (int i = 0; i < MENU_ITEMS; ++i) {
        b.enabled[i] = pf::menu_enabled(i);
        b.checked[i] = pf::menu_checked(i);
    }
    return b;
}

void restore(const Baseline& b) {
    for (int i = 0; i < 13; ++i) *CFG[i] = b.cfg[i];
    cfg_player_name = b.name;
    cfg_dirty = b.dirty;
    for (int i = 0; i < HS_PLACES; ++i) {
        hs_points[i] = b.points[i];
        hs_names[i] = b.names[i];
    }
    hs_dirty = b.hs_dirty_flag;
    current_column = b.column;
    for (int i = 0; i < 8; ++i) pf::set_text(head_name(i), i % 4, b.heads[i]);
    for (int p = 1; p <= 12; ++p) pf::panel_set_text(p, b.panels[p - 1]);
    for (int i = 0; i < MENU_ITEMS; ++i) {
        pf::menu_set_enabled(i, b.enabled[i]);
        pf::menu_set_checked(i, b.checked[i]);
    }
}

}  // namespace

std::string fuzz_path(const char* name) { return pf::path_join(folder(), name); }

void fuzz_put_file(const char* name, const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry.path());
    std::ofstream out(fuzz_path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_fresh_state() {
    static int inputs = 0;
    static Baseline baseline;
    if (inputs++ % RESTART_EVERY == 0) {
        // A start with an empty folder: no settings, no top-ten list.
        static const std::string empty = place("empty");
        program_reset();
        hl::set_folder(empty);
        app_start();
        baseline = capture();
        app_folder = folder();  // the readers look where the targets put their files
        return;
    }
    restore(baseline);
}

void fuzz_check_window() {
    FUZZ_CHECK(play_rules.column_mode >= 0 && play_rules.column_mode <= 2);
    for (int i = 0; i < 4; ++i) {
        FUZZ_CHECK(pf::get_text("head", i) == column_titles[play_rules.column_mode * 4 + i]);
        FUZZ_CHECK(pf::get_text("head2", i) == column_titles[play_rules.column_mode * 4 + i]);
    }
    FUZZ_CHECK(pf::panel_text(PANEL_COLUMN) ==
               (play_rules.column_mode > 0 ? std::string("7 Spalten") : "Spalte " + std::to_string(current_column + 1)));
    FUZZ_CHECK(pf::menu_checked(MI_ALONE) == (cfg_vs_computer == 0));
    FUZZ_CHECK(pf::menu_checked(MI_VS_CPU) == (cfg_vs_computer == 1));
}

void fuzz_fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: state not sane: %s\n", file, line, what);
    std::abort();
}
