// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a saved game chosen in the open dialog.  Either
// the file is refused with a message and the game in memory is untouched, or
// every loaded field that picks a row or column is in range and the window
// shows exactly what the loaded state says.
#include <cstring>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "store/store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool down_ok(std::int32_t r) { return (r >= 0 && r <= 5) || (r >= 8 && r <= 16); }
bool up_ok(std::int32_t r) { return (r >= 0 && r <= 5) || (r >= 8 && r <= 15) || r == 255; }

// The game in memory, to tell whether a refused file changed it.
struct Game {
    std::int16_t cells[SHEET_CELLS], cpu_cells[SHEET_CELLS];
    std::int32_t totals[SHEET_COLS][TOTAL_FIELDS], cpu_totals[SHEET_COLS][TOTAL_FIELDS];
    std::int32_t scalars[16];
    std::string ou[SHEET_CELLS];
    bool operator==(const Game&) const = default;
};

Game game_now() {
    Game g;
    std::memcpy(g.cells, sheet, sizeof sheet);
    std::memcpy(g.cpu_cells, cpu_sheet, sizeof cpu_sheet);
    std::memcpy(g.totals, col_totals, sizeof col_totals);
    std::memcpy(g.cpu_totals, cpu_col_totals, sizeof cpu_col_totals);
    const std::int32_t s[16] = {entry_count, down_row, up_row, player_total, sections_done, sections_done_2,
                                current_column, cpu_entry_count, cpu_down_row, cpu_up_row, cpu_total,
                                cpu_sections_done, cpu_sections_done_2, cpu_current_column, play_rules.column_mode,
                                cfg_vs_computer};
    std::memcpy(g.scalars, s, sizeof s);
    for (int k = 0; k < SHEET_CELLS; ++k) g.ou[k] = pf::get_text("OU", k);
    return g;
}

bool all_zero(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

// Every cell of one sheet shows the display rule's text; returns its zero entries.
int check_cells(const char* array, const std::int16_t* cells) {
    int zeros = 0;
    for (int k = 0; k < SHEET_CELLS; ++k) {
        FUZZ_CHECK(pf::get_text(array, k) == cell_text(k, cells[k]));
        if (cells[k] == ZERO_ENTRY) ++zeros;
    }
    return zeros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_put_file("in.mvd", data, size);
    fuzz_fresh_state();
    const Game before = game_now();
    const std::size_t asked_before = hl::asked().size();
    hl::answer_file(fuzz_path("in.mvd"));
    hl::key('O', pf::MOD_CTRL);
    FUZZ_CHECK(!hl::wait_cursor_on());
    FUZZ_CHECK(hl::asked().size() <= asked_before + 1);

    if (hl::asked().size() > asked_before) {
        const std::string& text = hl::asked().back().text;
        FUZZ_CHECK(text == (size == 410 || size == 820 ? "Spieldatei fehlerhaft. Abbruch!" : "Dateilänge falsch. Abbruch!"));
        FUZZ_CHECK(game_now() == before && cfg_dirty == 0);
        fuzz_check_window();
        return 0;
    }

    FUZZ_CHECK(size == 410 || size == 820);
    FUZZ_CHECK(cfg_vs_computer == static_cast<int>(size / 410) - 1);
    FUZZ_CHECK(current_column >= 0 && current_column < SHEET_COLS);
    FUZZ_CHECK(cpu_current_column >= 0 && cpu_current_column < SHEET_COLS);
    FUZZ_CHECK(entry_count >= 0 && entry_count <= CATEGORY_CELLS);
    FUZZ_CHECK(cpu_entry_count >= 0 && cpu_entry_count <= CATEGORY_CELLS);
    FUZZ_CHECK(down_ok(down_row) && down_ok(cpu_down_row));
    FUZZ_CHECK(up_ok(up_row) && up_ok(cpu_up_row));
    FUZZ_CHECK(game_active == 0 && has_rolled == 0 && !pf::menu_enabled(MI_SAVE));
    fuzz_check_window();

    FUZZ_CHECK(check_cells("OU", sheet) == zero_entries);
    FUZZ_CHECK(pf::panel_text(PANEL_ZEROS) == std::to_string(zero_entries));
    FUZZ_CHECK(pf::get_text("totalll") == std::to_string(player_total));
    if (size == 820) {
        FUZZ_CHECK(check_cells("CM", cpu_sheet) == cpu_zero_entries);
        FUZZ_CHECK(pf::panel_text(PANEL_CPU_ZEROS) == std::to_string(cpu_zero_entries));
        FUZZ_CHECK(pf::get_text("totaccc") == std::to_string(cpu_total));
        FUZZ_CHECK(pf::get_text("dbga") == std::to_string(cpu_down_row));
        FUZZ_CHECK(pf::get_text("dbgb") == std::to_string(cpu_up_row));
    } else {
        FUZZ_CHECK(all_zero(cpu_sheet, sizeof cpu_sheet) && cpu_entry_count == 0);
    }

    // What the loaded game would be saved as is the file it came from, less
    // the fields the reader ignores.
    hl::answer_file(fuzz_path("out.mvd"));
    game_active = 1;  // saving is offered between turns only
    hl::key('S', pf::MOD_CTRL);
    std::vector<std::uint8_t> out;
    FUZZ_CHECK(pf::file_read(fuzz_path("out.mvd"), out) && out.size() == size);
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t at = i % 410;
        bool ignored = at == 0 || (at >= 10 && at <= 15) || (i >= 410 && at == 16);
        FUZZ_CHECK(ignored || out[i] == data[i]);
    }
    return 0;
}
