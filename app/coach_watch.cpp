// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's watch over the player's decisions: before each further roll
// and each entry it ranks the choices (ai/analysis.cpp), asks first when the
// warning is on and the choice costs more than COACH_WARN_POINTS, and books
// the cost into the review of the game (game_review), which holds until the
// next game starts.  Called through the hooks of game/turn.cpp.
#include <algorithm>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"
#include "store/store.h"

GameReview game_review;

namespace {

int entries_made() {
    int n = 0;
    for (const ReviewDecision& d : game_review.decisions) n += d.done.cell >= 0 ? 1 : 0;
    return n;
}

double costs_so_far() {
    double sum = 0;
    for (const ReviewDecision& d : game_review.decisions) sum += d.cost;
    return sum;
}

// The dice the player keeps for the next roll, by face.
void held_faces(int kept[7]) {
    std::fill(kept, kept + 7, 0);
    for (int i = 0; i < 5; ++i)
        if (held[i] == 1 && dice[i] >= 1 && dice[i] <= 6) ++kept[dice[i]];
}

// What the player's side is expected to end with: its points so far and
// what its sheet can still expect.
double expected_final() {
    SideView side = player_side_view();
    side.roll = 0;
    return player_total + strong_sheet_value(side);
}

bool game_over() {
    if (player_can_play()) return false;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && sheet[k] != EMPTY_CELL) return true;
    return false;
}

}  // namespace

std::string coach_advice(const AnalysisChoice& best) {
    if (best.cell >= 0) return analysis_choice_text(best);
    std::string faces;
    for (int f = 1; f <= 6; ++f)
        for (int j = 0; j < best.kept[f]; ++j) faces += (faces.empty() ? "" : " ") + std::to_string(f);
    return faces.empty() ? "alle Würfel neu würfeln" : faces + " halten und neu würfeln";
}

// The coach needs the strong player's tables, computed once per set of rules
// (seconds on the worker thread, then kept in files): it asks for them only
// for a player who uses it or plays the strong computer, which needs them too.
bool coach_in_use() {
    return cfg_coach_warns == 1 || pf::form_loaded("frm5") || play_rules.strong_cpu == 1;
}

bool coach_decision_check(int cell) {
    if (cpu_turn_active == 1 || has_rolled == 0 || roll_count < 1) return true;
    if (!coach_in_use() || !strong_tables_ready(play_rules.column_mode)) return true;
    const Analysis a = analyse_side(player_side_view());
    if (!a.ready || a.choices.empty()) return true;
    int kept[7];
    held_faces(kept);
    const AnalysisChoice* done = cell >= 0 ? analysis_find_cell(a, cell) : analysis_find_keep(a, kept);
    if (!done) return true;
    const AnalysisChoice& best = a.choices.front();
    if (cfg_coach_warns == 1 && done->loss > COACH_WARN_POINTS) {
        const std::string text = "Der Coach rät zu " + coach_advice(best) + " (≈ +" + analysis_number(done->loss) +
                                 " Punkte). Trotzdem?";
        if (pf::msgbox(text, pf::MB_YESNO, pf::MB_ICON_QUESTION, "Morvadel") != pf::ID_YES) return false;
    }
    if (game_review.actual.empty()) {
        game_review.actual.push_back(player_total + a.sheet_value);
        game_review.best.push_back(game_review.actual.back());
    }
    ReviewDecision d{entries_made() + 1, roll_count, {}, *done, best, done->loss};
    std::copy(dice, dice + 5, d.dice);
    game_review.decisions.push_back(d);
    game_review.pending_point = cell >= 0;
    return true;
}

void coach_move_done() {
    if (game_review.pending_point) {
        game_review.pending_point = false;
        game_review.actual.push_back(expected_final());
        game_review.best.push_back(game_review.actual.back() + costs_so_far());
    }
    if (!game_review.finished && !game_review.decisions.empty() && game_over()) {
        game_review.finished = true;
        pf::menu_set_enabled(MI_REVIEW, true);
    }
    analyse_refresh();
}

void coach_new_game() {
    game_review = GameReview{};
    pf::menu_set_enabled(MI_REVIEW, false);
    analyse_refresh();
}

// The last entry is taken back: so are its decision and its point of the course.
void coach_undo() {
    auto& v = game_review.decisions;
    auto last = std::find_if(v.rbegin(), v.rend(), [](const ReviewDecision& d) { return d.done.cell >= 0; });
    if (last == v.rend()) return;
    v.erase(std::next(last).base());
    if (game_review.actual.size() > 1) {
        game_review.actual.pop_back();
        game_review.best.pop_back();
    }
    game_review.finished = false;
    pf::menu_set_enabled(MI_REVIEW, false);
    analyse_refresh();
}

double review_total_cost() { return costs_so_far(); }
