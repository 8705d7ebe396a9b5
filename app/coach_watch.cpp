// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's watch over the player's decisions: before each further roll
// and each entry it ranks the choices (ai/analysis.cpp), asks first when the
// warning is on and the choice costs more than COACH_WARN_POINTS, and books
// the cost of every decision into the review of the game (game_review),
// which holds until the next game starts.  Each decision is kept as it
// stood and valued at the game's end, or when the tables come if they were
// not there yet.  Called through the hooks of game/turn.cpp.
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

bool game_over() {
    if (player_can_play()) return false;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k)) && sheet[k] != EMPTY_CELL) return true;
    return false;
}

CoachEvent event_now(CoachEvent::Kind kind, int cell) {
    CoachEvent e{};
    e.kind = kind;
    std::copy(std::begin(sheet), std::end(sheet), e.sheet);
    std::copy(&col_totals[0][0], &col_totals[0][0] + SHEET_COLS * TOTAL_FIELDS, &e.totals[0][0]);
    e.down_row = down_row;
    e.up_row = up_row;
    e.current_column = current_column;
    e.mode = play_rules.column_mode;
    e.roll = roll_count;
    std::copy(dice, dice + 5, e.dice);
    e.total = player_total;
    e.cell = cell;
    held_faces(e.kept);
    return e;
}

SideView view_of(const CoachEvent& e, int roll) {
    SideView s{e.sheet, e.totals, e.down_row, e.up_row, e.current_column, e.mode, roll, {}};
    std::copy(e.dice, e.dice + 5, s.dice);
    return s;
}

// An entry made again after an undo: its dice are those of the entry taken
// back, at the roll that entry was made; the undo leaves no rolls to count,
// so a cell that roll did not offer is valued as of the first roll.
const AnalysisChoice* done_again(const CoachEvent& e, const Analysis& a, Analysis& first_roll) {
    if (const AnalysisChoice* c = analysis_find_cell(a, e.cell)) return c;
    first_roll = analyse_side(view_of(e, 1));
    return analysis_find_cell(first_roll, e.cell);
}

void book_decision(const CoachEvent& e) {
    const bool again = e.again;
    const int roll = again ? game_review.redo_roll : e.roll;
    if (roll < 1) return;
    const Analysis a = analyse_side(view_of(e, roll));
    if (!a.ready || a.choices.empty()) return;
    Analysis first_roll;
    const AnalysisChoice* done = again                ? done_again(e, a, first_roll)
                                 : e.cell >= 0        ? analysis_find_cell(a, e.cell)
                                                      : analysis_find_keep(a, e.kept);
    if (!done) return;
    const AnalysisChoice& best = a.choices.front();
    if (game_review.actual.empty()) {
        game_review.actual.push_back(e.total + a.sheet_value);
        game_review.best.push_back(game_review.actual.back());
    }
    ReviewDecision d{entries_made() + 1, roll, {}, *done, best, std::max(0.0, best.value - done->value)};
    std::copy(e.dice, e.dice + 5, d.dice);
    game_review.decisions.push_back(d);
    game_review.point_due = e.cell >= 0;
}

// After an entry: the side's points so far and what its sheet can still
// expect, as played and with the costs so far added back.
void book_entry(const CoachEvent& e) {
    if (!game_review.point_due) return;
    game_review.point_due = false;
    game_review.actual.push_back(e.total + strong_sheet_value(view_of(e, 0)));
    game_review.best.push_back(game_review.actual.back() + costs_so_far());
    game_review.undoable = true;
}

// The last entry is taken back: so are its decision, the decisions of the
// turn begun after it, and its point of the course.
void book_undo() {
    if (!game_review.undoable) return;
    game_review.undoable = false;
    auto& v = game_review.decisions;
    auto last = std::find_if(v.rbegin(), v.rend(), [](const ReviewDecision& d) { return d.done.cell >= 0; });
    if (last == v.rend()) return;
    game_review.redo_roll = last->roll;
    v.erase(std::next(last).base(), v.end());
    if (game_review.actual.size() > 1) {
        game_review.actual.pop_back();
        game_review.best.pop_back();
    }
}

// Values what waits, in the order it happened, once the tables are there
// (asking for them starts them; it never waits).
void value_waiting() {
    auto& w = game_review.waiting;
    if (w.empty() || !strong_tables_ready(w.front().mode)) return;
    for (const CoachEvent& e : w) {
        if (e.kind == CoachEvent::DECIDED) book_decision(e);
        else if (e.kind == CoachEvent::ENTERED) book_entry(e);
        else book_undo();
    }
    w.clear();
}

// The decisions are valued when the game has ended (each is worth one turn's
// ranking, milliseconds in seven-column play, so a game left unfinished
// costs nothing); the game then gets its review.
void book_waiting() {
    if (game_review.ended) value_waiting();
    if (!game_review.finished && game_review.ended && game_review.waiting.empty() && !game_review.decisions.empty()) {
        game_review.finished = true;
        pf::menu_set_enabled(MI_REVIEW, true);
    }
}

}  // namespace

std::string coach_advice(const AnalysisChoice& best) {
    if (best.cell >= 0) return analysis_choice_text(best);
    std::string faces;
    for (int f = 1; f <= 6; ++f)
        for (int j = 0; j < best.kept[f]; ++j) faces += (faces.empty() ? "" : " ") + std::to_string(f);
    return faces.empty() ? "alle Würfel neu würfeln" : faces + " halten und neu würfeln";
}

// Every decision of the player is booked for the review of the game; the
// warning asks first when it is on and the tables are there (the player is
// never made to wait for them: without them it stays silent).
bool coach_decision_check(int cell) {
    if (cpu_turn_active == 1 || has_rolled == 0) return true;
    // After an undo the dice are those of the entry taken back, and only
    // an entry can follow: it is booked in that entry's place.
    const bool again = game_review.redo_next;
    if (!again && roll_count < 1) return true;
    if (!again && cfg_coach_warns == 1 && strong_tables_ready(play_rules.column_mode)) {
        const Analysis a = analyse_side(player_side_view());
        int kept[7];
        held_faces(kept);
        const AnalysisChoice* done = !a.ready       ? nullptr
                                     : cell >= 0    ? analysis_find_cell(a, cell)
                                                    : analysis_find_keep(a, kept);
        if (done && !a.choices.empty() && done->loss > COACH_WARN_POINTS) {
            const std::string text = "Der Coach rät zu " + coach_advice(a.choices.front()) + " (≈ +" +
                                     analysis_number(done->loss) + " Punkte). Trotzdem?";
            if (pf::msgbox(text, pf::MB_YESNO, pf::MB_ICON_QUESTION, "Morvadel") != pf::ID_YES) return false;
        }
    }
    game_review.waiting.push_back(event_now(CoachEvent::DECIDED, cell));
    game_review.waiting.back().again = again;
    game_review.redo_next = false;
    game_review.entry_decided = cell >= 0;
    book_waiting();
    return true;
}

void coach_move_done() {
    if (game_review.entry_decided) {
        game_review.entry_decided = false;
        game_review.waiting.push_back(event_now(CoachEvent::ENTERED, -1));
    }
    if (!game_review.ended && game_over()) game_review.ended = true;
    book_waiting();
    analyse_refresh();
}

void coach_new_game() {
    game_review = GameReview{};
    pf::menu_set_enabled(MI_REVIEW, false);
    analyse_refresh();
}

void coach_undo() {
    game_review.waiting.push_back(event_now(CoachEvent::UNDONE, -1));
    game_review.redo_next = true;
    game_review.ended = game_review.finished = false;
    pf::menu_set_enabled(MI_REVIEW, false);
    book_waiting();
    analyse_refresh();
}

// The tables have come: what waited is valued now.
void coach_tables_came() {
    book_waiting();
}

void coach_review_update() {
    value_waiting();
    book_waiting();
}

double review_total_cost() { return costs_so_far(); }
