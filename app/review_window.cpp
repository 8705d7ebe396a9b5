// SPDX-License-Identifier: GPL-3.0-or-later
// "Spielanalyse" frm6: the review of the finished game (game_review, booked
// by app/coach_watch.cpp): what the player's decisions cost in all, the
// share of the best expectation kept, the costliest decisions with their
// dice, and the chart of the expected final total, as played against the
// best play's course.  Modal, opened from the menu "Option".
#include <algorithm>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

constexpr int SHOWN = 3;  // costliest decisions listed
constexpr int COLOUR_BEST = 0x2E7D32, COLOUR_ACTUAL = 0x1565C0;

std::string faces_text(const int* faces) {
    std::string s;
    for (int i = 0; i < 5; ++i) s += (i ? " " : "") + std::to_string(faces[i]);
    return s;
}

std::string decision_head(const ReviewDecision& d) {
    return std::to_string(d.turn) + ". Zug, " + std::to_string(d.roll) + ". Wurf (" + faces_text(d.dice) +
           "): " + analysis_number(-d.cost) + " Punkte";
}

std::string decision_line(const ReviewDecision& d) {
    return "gemacht: " + analysis_choice_text(d.done) + "; besser: " + analysis_choice_text(d.best);
}

void fill_review() {
    const GameReview& r = game_review;
    const double cost = review_total_cost();
    pf::set_text("rev_cost", "Die Entscheidungen kosteten ≈ " + analysis_number(cost) + " Punkte (" +
                                 std::to_string(r.decisions.size()) + " Entscheidungen).");
    const double best_end = r.best.empty() ? 0 : r.best.back();
    const std::string kept = best_end > 0 ? analysis_number(100.0 * (best_end - cost) / best_end) : "100,0";
    pf::set_text("rev_strength", "Stärke: " + kept + " % der besten Erwartung gehalten.");

    std::vector<const ReviewDecision*> order;
    for (const ReviewDecision& d : r.decisions)
        if (d.cost >= 0.05) order.push_back(&d);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->cost > b->cost; });
    for (int i = 0; i < SHOWN; ++i) {
        const ReviewDecision* d = i < static_cast<int>(order.size()) ? order[i] : nullptr;
        const int top = 70 + 36 * i;
        pf::Ctl head = pf::ctl_create("frm6", "rev_dec", i, pf::K_LABEL, 16, top, 488, 18,
                                      d ? decision_head(*d) : i == 0 ? "Keine Entscheidung kostete etwas." : "",
                                      "fr6");
        pf::set(head, pf::P_BOLD, d ? 1 : 0);
        pf::ctl_create("frm6", "rev_how", i, pf::K_LABEL, 28, top + 16, 476, 18, d ? decision_line(*d) : "", "fr6");
    }
    pf::chart_set(pf::ctl("rev_chart"), {{COLOUR_BEST, "beste Spielweise", r.best},
                                          {COLOUR_ACTUAL, "gespielt", r.actual}});
    pf::on("rev_ok", pf::EV_CLICK, [](const pf::Event&) { pf::window_post_close("frm6"); });
}

}  // namespace

void review_show() {
    if (!game_review.finished) return;
    show_modal("frm6", fill_review);
}
