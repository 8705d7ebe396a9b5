// "Neues Spiel": both sides, the dice column, the clock and the status bar
// back to an unplayed game, without asking.  Called from the menu and the
// keyboard, and by loading a saved game before it fills in the saved state.
#include <cstring>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

void new_game() {
    for (std::int32_t* v : {&game_active, &entry_count, &down_row, &has_rolled, &roll_locked, &roll_count,
                            &sections_done, &sections_done_2, &current_column, &game_seconds, &player_total,
                            &cpu_turn_active, &cpu_extra_pentoro_count, &extra_pentoro_count, &cpu_entry_count,
                            &cpu_down_row, &cpu_roll_count, &cpu_sections_done, &cpu_sections_done_2,
                            &cpu_current_column, &cpu_total, &cpu_no_choice_count, &cpu_late_fallbacks,
                            &cpu_first_roll_fallbacks, &zero_entries, &cpu_zero_entries})
        *v = 0;
    pf::timer_enable("tmr1", false);
    pf::set_text("wsum", "");
    pf::panel_set_text(PANEL_SUM, "Würfelsumme:");
    pf::panel_set_text(PANEL_ROLL, "Wurf:");
    up_row = cpu_up_row = 15;
    pf::set_text("dbga", std::to_string(cpu_down_row));
    pf::set_text("dbgb", std::to_string(cpu_up_row));
    std::memset(held, 0, sizeof held);
    std::memset(col_totals, 0, sizeof col_totals);
    std::memset(sheet, 0, sizeof sheet);
    std::memset(cpu_held, 0, sizeof cpu_held);
    std::memset(cpu_col_totals, 0, sizeof cpu_col_totals);
    std::memset(cpu_sheet, 0, sizeof cpu_sheet);
    std::memset(arrows_hidden, 0, sizeof arrows_hidden);
    for (int i = 0; i < 4; ++i) {
        pf::set("skn", i, pf::P_VISIBLE, 0);
        pf::set("ckn", i, pf::P_VISIBLE, 0);
    }
    hide_dice_controls();
    for (const char* b : {"Wurf1", "Wurf2"}) pf::set(b, pf::P_ENABLED, 1);
    for (const char* b : {"umdr1", "umdr2", "sort1", "sort2"}) pf::set(b, pf::P_ENABLED, 0);
    hide_take_over();
    for (int k = 0; k < SHEET_CELLS; ++k) {
        for (const Side* s : {&PLAYER_SIDE, &CPU_SIDE}) {
            pf::set_text(s->cells, k, "");
            set_finished_look(*s, k, false);
        }
    }
    pf::set_text("totalll", "");
    pf::set_text("totaccc", "");
    if (dice_shown) clear_dice_pictures();
    if (cfg_vs_computer != 0) {
        pf::set("wcol1", pf::P_BACKCOLOR, COLOUR_PLAYER);
        pf::set("wcol2", pf::P_BACKCOLOR, COLOUR_PLAYER);
    }
    pf::menu_set_enabled(MI_SAVE, false);
    pf::panel_set_text(PANEL_MAIN, "Bitte würfeln");
    pf::panel_set_text(PANEL_ZEROS, "");
    for (int p = PANEL_CPU_ZEROS; p <= PANEL_CLOCK; ++p) pf::panel_set_text(p, "");
    // current_column is 0 again; panel 1 says so rather than naming the old column.
    show_column_panel();
}
