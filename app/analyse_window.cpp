// SPDX-License-Identifier: GPL-3.0-or-later
// The "Analyse" window frm5: every choice of the player's roll ranked by the
// strong player (ai/analysis.cpp), beside the main window and not modal.
// analyse_refresh brings it up to date after each roll and entry of the
// player and after the computer's turn; it only reads the game.
#include <algorithm>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

namespace {

constexpr int ROWS = 12, ROW_TOP = 64, ROW_HEIGHT = 20;
// Where each column of a row sits: choice, points, expectation, loss.
struct Column { const char* name; int left, width, align; };
constexpr Column COLUMNS[4] = {{"ana_what", 8, 176, pf::ALIGN_LEFT},
                               {"ana_pts", 184, 52, pf::ALIGN_RIGHT},
                               {"ana_val", 236, 84, pf::ALIGN_RIGHT},
                               {"ana_loss", 320, 72, pf::ALIGN_RIGHT}};

void create_rows() {
    for (int i = 0; i < ROWS; ++i)
        for (const Column& c : COLUMNS) {
            pf::Ctl l = pf::ctl_create("frm5", c.name, i, pf::K_LABEL, c.left, ROW_TOP + ROW_HEIGHT * i, c.width,
                                       ROW_HEIGHT);
            pf::set(l, pf::P_ALIGN, c.align);
        }
}

void show_row(int i, const AnalysisChoice* c) {
    const std::string texts[4] = {
        c ? analysis_choice_text(*c) : "",
        c && c->cell >= 0 ? std::to_string(c->points) : "",
        c ? analysis_number(c->value) : "",
        c ? analysis_number(-c->loss) : "",
    };
    for (int k = 0; k < 4; ++k) pf::set_text(COLUMNS[k].name, i, texts[k]);
    pf::set(COLUMNS[0].name, i, pf::P_BOLD, c && c->loss == 0 ? 1 : 0);
}

std::string head_text(const Analysis& a) {
    const std::string sheet = "Das Blatt erwartet noch ≈ " + analysis_number(a.sheet_value) + " Punkte";
    if (cpu_turn_active == 1) return "Der Computer ist am Zug.";
    if (game_active == 0 && !player_can_play()) return "Kein Spiel im Gang.";
    if (roll_count == 0 || has_rolled == 0) return "Vor dem ersten Wurf. " + sheet + ".";
    return std::to_string(roll_count) + ". Wurf. " + sheet + " vor dem Zug;\nje Wahl die Punkte ab jetzt.";
}

void close_click() { pf::window_post_close("frm5"); }

bool g_waiting = false;  // the window shows that the tables are being computed

}  // namespace

SideView player_side_view() {
    SideView s{sheet, col_totals, down_row, up_row, current_column, play_rules.column_mode, roll_count, {}};
    std::copy(dice, dice + 5, s.dice);
    return s;
}

void analyse_refresh() {
    if (!pf::form_loaded("frm5")) return;
    SideView side = player_side_view();
    // Only the player's own rolls are ranked; before them the sheet alone.
    const bool rolled = has_rolled == 1 && roll_count >= 1 && cpu_turn_active == 0;
    if (!rolled) side.roll = 0;
    Analysis a;
    if (strong_tables_ready(play_rules.column_mode)) a = analyse_side(side);
    g_waiting = !a.ready;
    if (!a.ready) {
        pf::set_text("ana_head", TABLE_TEXT_WAIT);
        for (int i = 0; i < ROWS; ++i) show_row(i, nullptr);
        pf::set_text("ana_more", "");
        return;
    }
    pf::set_text("ana_head", head_text(a));
    const int n = static_cast<int>(a.choices.size());
    for (int i = 0; i < ROWS; ++i) show_row(i, i < n ? &a.choices[i] : nullptr);
    pf::set_text("ana_more", n > ROWS ? "… und " + std::to_string(n - ROWS) + " weitere Möglichkeiten" : "");
}

void analyse_tick() {
    if (g_waiting) analyse_refresh();
}

void analyse_show() {
    if (!pf::form_loaded("frm5")) {
        pf::form_load("frm5");
        pf::window_set_beside("frm5");
        create_rows();
        pf::on("ana_ok", pf::EV_CLICK, [](const pf::Event&) { close_click(); });
        int left = 0, top = 0, width = 0, height = 0;
        pf::window_get_geometry("frm0", left, top, width, height);
        int w = 0, h = 0, x = 0, y = 0;
        pf::window_get_geometry("frm5", x, y, w, h);
        // Beside the main window where the screen leaves room, else over its right edge.
        const int screen = pf::metric(pf::M_SCREEN_W);
        pf::window_set_geometry("frm5", std::min(left + width, std::max(0, screen - w)), top, w, h);
    }
    analyse_refresh();
    pf::set("frm5", pf::P_VISIBLE, 1);
    // The keyboard stays with the game; the window only watches.
    pf::window_focus("frm0");
}
