// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking of a roll's choices: every cell the column rules leave open
// with its points, and the keeps of the dice, each valued by the strong
// player (ai/strong.cpp) and sorted best first with its loss against the
// best.  Plain computation: the "Analyse" window, the coach's warning and the
// review of a game (app/) read it; nothing here touches the window.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/ai.h"
#include "game/game.h"
#include "resources/window.h"

namespace {

AnalysisChoice from_option(const StrongOption& o, const SideView& s, double base) {
    AnalysisChoice c{o.cell, {}, 0, base + o.value, 0};
    std::copy(o.kept, o.kept + 7, c.kept);
    if (o.cell >= 0) c.points = score_category(row_of(o.cell), s.dice, s.roll);
    return c;
}

// Best first; among equals the earlier option, and an entry before a keep,
// as the strong player settles a tie.
void rank(std::vector<AnalysisChoice>& v) {
    std::stable_sort(v.begin(), v.end(), [](const AnalysisChoice& a, const AnalysisChoice& b) {
        if (a.value != b.value) return a.value > b.value;
        return a.cell >= 0 && b.cell < 0;
    });
}

}  // namespace

Analysis analyse_side(const SideView& s) {
    Analysis a;
    if (s.mode < 0 || s.mode > 2 || s.roll < 0 || s.roll > 3) return a;
    a.sheet_value = strong_sheet_value(s);
    if (s.roll == 0) {
        a.ready = true;
        return a;
    }
    const std::vector<StrongOption> options = strong_options(s);
    if (options.empty()) return a;
    for (const StrongOption& o : options)
        (o.cell >= 0 ? a.choices : a.keeps).push_back(from_option(o, s, a.sheet_value));
    rank(a.keeps);
    a.choices.insert(a.choices.end(), a.keeps.begin(),
                     a.keeps.begin() + std::min<std::ptrdiff_t>(ANALYSIS_KEEPS, std::ssize(a.keeps)));
    rank(a.choices);
    const double best = a.choices.empty() ? 0 : a.choices.front().value;
    for (auto* list : {&a.choices, &a.keeps})
        for (AnalysisChoice& c : *list) c.loss = std::max(0.0, best - c.value);
    a.ready = true;
    return a;
}

const AnalysisChoice* analysis_find_cell(const Analysis& a, int k) {
    for (const AnalysisChoice& c : a.choices)
        if (c.cell >= 0 && c.cell == k) return &c;
    return nullptr;
}

const AnalysisChoice* analysis_find_keep(const Analysis& a, const int kept[7]) {
    for (const AnalysisChoice& c : a.keeps)
        if (std::equal(c.kept + 1, c.kept + 7, kept + 1)) return &c;
    return nullptr;
}

std::string analysis_number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::fabs(v));
    std::string s = text;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    // A loss that rounds to nothing is shown without a sign.
    return v < 0 && s != "0,0" ? "−" + s : s;
}

std::string analysis_choice_text(const AnalysisChoice& c) {
    if (c.cell >= 0)
        return std::string(CATEGORY_NAMES[row_of(c.cell)]) + ", " + std::to_string(column_of(c.cell) + 1) + ". Spalte";
    std::string faces;
    for (int f = 1; f <= 6; ++f)
        for (int j = 0; j < c.kept[f]; ++j) faces += (faces.empty() ? "" : " ") + std::to_string(f);
    return faces.empty() ? "Alle neu würfeln" : "Halten: " + faces;
}
