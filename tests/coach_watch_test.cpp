// SPDX-License-Identifier: GPL-3.0-or-later
// The coach watching the player: the "Analyse" window follows the game
// without touching it, the warning asks before a costly roll or entry (and
// "Nein" leaves everything as it was) but never for the best one, and the
// review of a finished game books exactly the costs of the decisions taken.
#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

const char* const ADVICE = "Der Coach rät zu ";

int coach_questions() {
    int n = 0;
    for (const hl::Asked& a : hl::asked()) n += a.text.rfind(ADVICE, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace

class CoachWatch : public GameTest {
protected:
    // A game alone with every category cell entered but the given ones.
    void start_with_open(int mode, std::initializer_list<std::pair<int, int>> cells, bool warns = true) {
        start_game(mode, OPT_PENTORO | OPT_PRESORT);
        strong_tables_make(mode);
        cfg_coach_warns = warns ? 1 : 0;
        int open = 0;
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (is_category_row(row_of(k))) sheet[k] = ZERO_ENTRY;
        for (auto [r, c] : cells) {
            sheet[cell_index(r, c)] = EMPTY_CELL;
            ++open;
        }
        if (mode != 0) {
            entry_count = CATEGORY_CELLS - open;
            down_row = 16;
            up_row = -1;
        }
    }
    // The loss of the move about to be made: entering cell k, or (k = -1)
    // rolling again with the dice held now.
    static double loss_of(int k) {
        const Analysis a = analyse_side(player_side_view());
        int kept[7] = {};
        for (int i = 0; i < 5; ++i)
            if (held[i]) ++kept[dice[i]];
        const AnalysisChoice* c = k >= 0 ? analysis_find_cell(a, k) : analysis_find_keep(a, kept);
        EXPECT_NE(c, nullptr) << k;
        return c ? c->loss : -1;
    }
    struct Seen {
        std::string sheet_cells, faces, holds;
        int rolls;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen() {
        std::string cells;
        for (int k = 0; k < SHEET_CELLS; ++k) cells += std::to_string(sheet[k]) + ",";
        std::string h;
        for (int i = 0; i < 5; ++i) h += held[i] ? '1' : '0';
        std::string f;
        for (int i = 0; i < 5; ++i) f += static_cast<char>('0' + dice[i]);
        return {cells, f, h, roll_count};
    }
};

// Five sixes at the first roll with Chance and Pentoro open: the Chance
// throws away the Pentoro's 80 points.  The coach asks; "Nein" keeps the
// dice and the sheet, "Ja" enters; the best entry is never questioned.
TEST_F(CoachWatch, AsksBeforeACostlyEntryNotBeforeTheBest) {
    start_with_open(0, {{ROW_PENTORO, 0}, {ROW_CHANCE, 0}});
    roll({6, 6, 6, 6, 6});
    const double cost = loss_of(cell_index(ROW_CHANCE, 0));
    ASSERT_GT(cost, COACH_WARN_POINTS);
    EXPECT_EQ(loss_of(cell_index(ROW_PENTORO, 0)), 0.0);

    const Seen before = seen();
    hl::answer(pf::ID_NO);
    enter(ROW_CHANCE, 0);
    ASSERT_EQ(coach_questions(), 1);
    const hl::Asked& q = hl::asked().back();
    EXPECT_EQ(q.text, "Der Coach rät zu Pentoro, 1. Spalte (≈ +" + analysis_number(cost) + " Punkte). Trotzdem?");
    EXPECT_EQ(q.buttons, pf::MB_YESNO);
    EXPECT_EQ(q.title, "Morvadel");
    EXPECT_TRUE(seen() == before) << "Nein changes nothing";
    EXPECT_TRUE(game_review.decisions.empty() && game_review.waiting.empty()) << "a move not made costs nothing";

    enter(ROW_PENTORO, 0);
    EXPECT_EQ(coach_questions(), 1) << "the best entry is not questioned";
    EXPECT_NE(cell(ROW_PENTORO, 0), "");
}

// Rolling five sixes away asks too; "Ja" rolls.  With the warning off
// (the default) the same roll asks nothing.
TEST_F(CoachWatch, AsksBeforeACostlyRollOnlyWhenOn) {
    for (bool warns : {true, false}) {
        program_reset();
        start_with_open(0, {{ROW_PENTORO, 0}, {ROW_CHANCE, 0}}, warns);
        roll({6, 6, 6, 6, 6});
        ASSERT_GT(loss_of(-1), COACH_WARN_POINTS);
        hl::answer(pf::ID_YES);
        roll({1, 2, 3, 4, 5});
        EXPECT_EQ(coach_questions(), warns ? 1 : 0) << warns;
        EXPECT_EQ(roll_count, 2) << warns;
        EXPECT_EQ(faces(), "12345") << warns;
    }
}

// A player who uses no part of the coach (no warning, no window, no strong
// computer) still gets the review of the game, and is not made to wait for
// the tables: decisions taken before they are there are kept as they stood
// and valued when they come, at the latest at the game's end.
TEST_F(CoachWatch, BooksEveryGameWithNoCoachInUse) {
    start_with_open(0, {{ROW_PENTORO, 0}, {ROW_CHANCE, 0}}, false);
    roll({6, 6, 6, 6, 6});
    const double mistake = loss_of(cell_index(ROW_CHANCE, 0));
    ASSERT_GT(mistake, COACH_WARN_POINTS);
    strong_tables_forget();  // the tables now come from the (held) worker only
    enter(ROW_CHANCE, 0);
    coach_review_update();
    EXPECT_TRUE(game_review.decisions.empty()) << "not valued before the tables are there";
    EXPECT_FALSE(game_review.waiting.empty());

    roll({1, 2, 3, 4, 5});
    hl::queue_click("OU", cell_index(ROW_PENTORO, 0));
    hl::queue_click("hs_ok");  // waiting in the top-ten dialog, the worker's tables come
    hl::run();
    ASSERT_TRUE(hl::background_settle());
    ASSERT_TRUE(game_review.finished);
    EXPECT_TRUE(pf::menu_enabled(MI_REVIEW));
    EXPECT_TRUE(game_review.waiting.empty());
    ASSERT_EQ(game_review.decisions.size(), 2u);
    EXPECT_EQ(game_review.decisions[0].done.cell, cell_index(ROW_CHANCE, 0));
    EXPECT_NEAR(game_review.decisions[0].cost, mistake, 1e-9);
    EXPECT_EQ(game_review.decisions[1].done.cell, cell_index(ROW_PENTORO, 0));
    EXPECT_NEAR(review_total_cost(), game_review.decisions[0].cost + game_review.decisions[1].cost, 1e-9);
    ASSERT_EQ(game_review.actual.size(), 3u);
    EXPECT_NEAR(game_review.actual.back(), player_total, 1e-9);
}

// An undo takes the entry's booking back, and the entry made again with the
// same dice is booked in its place, valued at the roll the dice came from.
TEST_F(CoachWatch, UndoBooksTheEntryMadeAgain) {
    start_with_open(1, {{ROW_PENTORO, 4}, {ROW_CHANCE, 3}}, false);
    cfg_undo = 1;
    undo_menu_update();
    roll({6, 6, 6, 6, 6});
    const double mistake = loss_of(cell_index(ROW_CHANCE, 3));
    const double pentoro = loss_of(cell_index(ROW_PENTORO, 4));
    ASSERT_GT(mistake, COACH_WARN_POINTS);
    enter(ROW_CHANCE, 3);
    coach_review_update();
    ASSERT_EQ(game_review.decisions.size(), 1u);
    ASSERT_EQ(game_review.actual.size(), 2u);

    hl::menu(MI_UNDO);
    coach_review_update();
    EXPECT_TRUE(game_review.decisions.empty());
    EXPECT_EQ(game_review.actual.size(), 1u);
    hl::menu(MI_UNDO);  // the same snapshot again: nothing more is taken back
    enter(ROW_PENTORO, 4);
    ASSERT_NE(cell(ROW_PENTORO, 4), "");
    coach_review_update();
    ASSERT_EQ(game_review.decisions.size(), 1u) << "the entry made again is booked";
    const ReviewDecision& d = game_review.decisions[0];
    EXPECT_EQ(d.done.cell, cell_index(ROW_PENTORO, 4));
    EXPECT_EQ(d.roll, 1);
    EXPECT_EQ(d.turn, 1);
    EXPECT_EQ(std::vector<int>(d.dice, d.dice + 5), std::vector<int>(5, 6));
    EXPECT_NEAR(d.cost, pentoro, 1e-9);
    ASSERT_EQ(game_review.actual.size(), 2u);
    EXPECT_NEAR(game_review.actual.back(), game_review.best.back() - pentoro, 1e-9);

    // The game goes on and ends with the review of what was kept.
    roll({6, 6, 6, 1, 2});
    const double chance = loss_of(cell_index(ROW_CHANCE, 3));
    hl::queue_click("OU", cell_index(ROW_CHANCE, 3));
    hl::queue_click("hs_ok");
    hl::run();
    ASSERT_TRUE(game_review.finished);
    ASSERT_EQ(game_review.decisions.size(), 2u);
    EXPECT_NEAR(review_total_cost(), pentoro + chance, 1e-9);
}

// Against the computer the coach watches the player's moves only.
TEST_F(CoachWatch, NeverAsksInTheComputersTurn) {
    start_game(1, OPT_PENTORO | OPT_PRESORT, true);
    strong_tables_make(1);
    cfg_coach_warns = 1;
    hl::script_dice(std::vector<int>(200, 1));
    for (int turn = 0; turn < 3; ++turn) {
        roll({6, 6, 6, 6, 6});
        const Analysis a = analyse_side(player_side_view());
        ASSERT_GE(a.choices.front().cell, 0);
        hl::click("OU", a.choices.front().cell);
    }
    EXPECT_EQ(coach_questions(), 0);
    EXPECT_GT(cpu_entry_count, 0) << "the computer has played";
    coach_review_update();
    EXPECT_EQ(game_review.decisions.size(), 3u) << "only the player's decisions are booked";
}

// The window follows every roll and entry, lists the best choice first,
// and leaves the game untouched; it does not keep the main window from
// closing and goes with it.
TEST_F(CoachWatch, AnalyseWindowFollowsTheGame) {
    start_with_open(0, {{ROW_PENTORO, 0}, {ROW_CHANCE, 0}, {ROW_SIXES, 0}}, false);
    const Seen start = seen();
    hl::key('A', pf::MOD_CTRL);
    ASSERT_TRUE(pf::form_loaded("frm5"));
    EXPECT_TRUE(seen() == start);
    EXPECT_EQ(pf::get_text("ana_head").rfind("Vor dem ersten Wurf.", 0), 0u) << pf::get_text("ana_head");
    EXPECT_EQ(pf::get_text("ana_what", 0), "");

    roll({6, 6, 6, 6, 6});
    const Analysis a = analyse_side(player_side_view());
    EXPECT_EQ(pf::get_text("ana_what", 0), "Pentoro, 1. Spalte");
    EXPECT_EQ(pf::get_text("ana_pts", 0), std::to_string(score_category(ROW_PENTORO, dice, 1)));
    EXPECT_EQ(pf::get_text("ana_loss", 0), "0,0");
    EXPECT_EQ(pf::get("ana_what", 0, pf::P_BOLD), 1);
    for (int i = 0; i < static_cast<int>(a.choices.size()) && i < 8; ++i) {
        EXPECT_EQ(pf::get_text("ana_what", i), analysis_choice_text(a.choices[i])) << i;
        EXPECT_EQ(pf::get_text("ana_loss", i), analysis_number(-a.choices[i].loss)) << i;
    }
    // Three cells and five keeps: all of them fit.
    EXPECT_EQ(pf::get_text("ana_more"), "");
    EXPECT_EQ(pf::get_text("ana_what", 8), "");

    enter(ROW_PENTORO, 0);
    EXPECT_EQ(pf::get_text("ana_head").rfind("Vor dem ersten Wurf.", 0), 0u) << pf::get_text("ana_head");
    EXPECT_EQ(pf::get_text("ana_what", 0), "");

    // The game's keys work from the window too: Ctrl+N starts a new game.
    pf::window_key(pf::ctl("frm5"), 'N', pf::MOD_CTRL);
    EXPECT_EQ(cell(ROW_PENTORO, 0), "");

    hl::key('Q', pf::MOD_CTRL);
    EXPECT_FALSE(pf::form_loaded("frm5"));
    EXPECT_EQ(pf::open_window_count(), 0);
}

// A game's last two entries on scripted dice, one of them a known mistake
// (five sixes into Chance, the Pentoro open): the review books each
// decision's cost as the ranking gave it before the move, the total is
// their sum, the mistake heads the list, and the course of the expected
// total ends on the final total as played.  A new game forgets it all.
TEST_F(CoachWatch, ReviewBooksTheCostOfEveryDecision) {
    start_with_open(1, {{ROW_PENTORO, 4}, {ROW_CHANCE, 3}}, false);
    EXPECT_FALSE(pf::menu_enabled(MI_REVIEW));
    hl::key('A', pf::MOD_CTRL);  // the coach is in use: the review is booked
    double expected_cost = 0;

    roll({6, 6, 6, 6, 6});
    const double mistake = loss_of(cell_index(ROW_CHANCE, 3));
    ASSERT_GT(mistake, 10.0);
    expected_cost += mistake;
    enter(ROW_CHANCE, 3);

    roll({2, 2, 3, 4, 6});
    hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
    hl::mousedown("Wok", 1, pf::MOUSE_LEFT);
    ASSERT_EQ(holds(), "11000");
    expected_cost += loss_of(-1);
    roll({2, 2, 2});
    expected_cost += loss_of(cell_index(ROW_PENTORO, 4));
    hl::queue_click("OU", cell_index(ROW_PENTORO, 4));
    hl::queue_click("hs_ok");  // the top-ten dialog the game's end opens
    hl::run();

    ASSERT_TRUE(game_review.finished);
    EXPECT_TRUE(pf::menu_enabled(MI_REVIEW));
    ASSERT_EQ(game_review.decisions.size(), 3u);
    EXPECT_NEAR(review_total_cost(), expected_cost, 1e-9);
    ASSERT_EQ(game_review.actual.size(), 3u);  // the start and after each entry
    EXPECT_NEAR(game_review.actual.back(), player_total, 1e-9);
    EXPECT_NEAR(game_review.best.back(), player_total + expected_cost, 1e-9);

    std::vector<std::string> seen_texts;
    std::vector<pf::ChartLine> lines;
    hl::while_waiting([&] {
        if (!pf::form_loaded("frm6") || !seen_texts.empty()) return;
        for (const char* n : {"rev_cost", "rev_strength"}) seen_texts.push_back(pf::get_text(n));
        seen_texts.push_back(pf::get_text("rev_dec", 0));
        seen_texts.push_back(pf::get_text("rev_how", 0));
        lines = pf::chart_lines(pf::ctl("rev_chart"));
        hl::queue_click("rev_ok");
    });
    hl::menu(MI_REVIEW);
    hl::while_waiting(nullptr);
    ASSERT_EQ(seen_texts.size(), 4u);
    EXPECT_EQ(seen_texts[0], "Die Entscheidungen kosteten ≈ " + analysis_number(expected_cost) +
                                 " Punkte (3 Entscheidungen).");
    EXPECT_EQ(seen_texts[2], "1. Zug, 1. Wurf (6 6 6 6 6): " + analysis_number(-mistake) + " Punkte");
    EXPECT_EQ(seen_texts[3], "gemacht: Chance, 4. Spalte; besser: Pentoro, 5. Spalte");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].values, game_review.best);
    EXPECT_EQ(lines[1].values, game_review.actual);
    EXPECT_FALSE(pf::form_loaded("frm6"));

    hl::key('N', pf::MOD_CTRL);
    EXPECT_FALSE(pf::menu_enabled(MI_REVIEW));
    EXPECT_TRUE(game_review.decisions.empty());
}
