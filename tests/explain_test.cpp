// SPDX-License-Identifier: GPL-3.0-or-later
// What the window explains beyond the rules: tooltips and names of the
// controls with little or no text, the column headers' rules, the status
// panels, the computer's kept dice and last cell, the outcome of a game
// against the computer, and the dice seen rolling.
#include <set>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "tests/game_play.h"

namespace {

std::string tip(const char* name, int i = pf::NO_INDEX) { return pf::get_str(pf::ctl(name, i), pf::T_TOOLTIP); }
std::string acc(const char* name, int i = pf::NO_INDEX) { return pf::get_str(pf::ctl(name, i), pf::T_ACCNAME); }

// The dice rolling since the last look, by index.
std::set<int> tumbled() {
    std::set<int> s;
    for (const hl::Tumble& t : hl::tumbles()) {
        EXPECT_EQ(t.name, "Wim");
        EXPECT_EQ(t.ms, TUMBLE_MS);
        s.insert(t.index);
    }
    hl::clear_tumbles();
    return s;
}

}  // namespace

using Explain = GameTest;

// Controls with no text or a terse one: the tooltip, and the accessible
// name where the control says nothing itself, come from the same words.
struct TipCase { const char* control; int index; const char* tip; const char* name; };
const TipCase TIP_CASES[] = {
    {"Wok", 2, "Würfel 3 halten", "Würfel 3 halten"},
    {"Wokb", 0, "Würfel 1 freigeben", "Würfel 1 freigeben"},
    {"arup", 2, "Würfel 1 bis 3 halten", "Würfel 1 bis 3 halten"},
    {"ardo", 4, "Würfel 5 halten", "Würfel 5 halten"},
    {"ubn1", -1, "Übernehmen: alle Würfel mit der Augenzahl des ersten gehaltenen Würfels halten", nullptr},
    {"ubn2", -1, "Übernehmen: alle Würfel mit der Augenzahl des ersten gehaltenen Würfels halten", nullptr},
    {"umdr2", -1, "Umdrehen: gehaltene Würfel freigeben, freie halten", nullptr},
    {"sort1", -1, "Würfel aufsteigend sortieren", nullptr},
    {"sort2", -1, "Würfel absteigend sortieren", nullptr},
    {"totalll", -1, "Gesamtpunkte Spieler", "Gesamtpunkte Spieler: leer"},
    {"totaccc", -1, "Gesamtpunkte Computer", "Gesamtpunkte Computer: leer"},
    {"wsum", -1, "Würfelsumme", "Würfelsumme: leer"},
    {"wcol1", -1, "Am Zug: Spieler", "Am Zug: Spieler"},
    {"ckn", 3, "Pentoro des Computers außerhalb der Pentoro-Zeile", "Pentoro des Computers außerhalb der Pentoro-Zeile"},
    {"head", 0, "1. Wf: nur nach dem ersten Wurf", nullptr},
    {"head", 1, "Ab: von oben nach unten", nullptr},
    {"head2", 2, "Auf: von unten nach oben", nullptr},
    {"head", 3, "4. Sp.: frei, Felder in beliebiger Reihenfolge", nullptr},
    {"head27", -1, "7. Sp.: frei, Felder in beliebiger Reihenfolge", nullptr},
};

TEST_F(Explain, ControlsWithLittleTextExplainThemselves) {
    start_game(1, 0, true);
    for (const TipCase& c : TIP_CASES) {
        SCOPED_TRACE(std::string(c.control) + "(" + std::to_string(c.index) + ")");
        EXPECT_EQ(tip(c.control, c.index), c.tip);
        if (c.name) {
            EXPECT_EQ(acc(c.control, c.index), c.name);
        }
    }
    // The names of figures carry the figure.
    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(acc("wsum"), "Würfelsumme: 16");
    enter(ROW_CHANCE, 3);
    EXPECT_EQ(acc("totalll"), "Gesamtpunkte Spieler: 16");
    EXPECT_EQ(acc("totaccc"), "Gesamtpunkte Computer: " + pf::get_text("totaccc"));
}

// Every status panel explains itself; the roll counter and the two counts
// of zero entries say what they count.
TEST_F(Explain, StatusPanelsHaveTooltips) {
    start();
    ASSERT_EQ(pf::panel_count(), 12);
    std::set<std::string> distinct;
    for (int p = 1; p <= 12; ++p) {
        EXPECT_FALSE(pf::panel_tooltip(p).empty()) << p;
        distinct.insert(pf::panel_tooltip(p));
    }
    EXPECT_EQ(distinct.size(), 12u);
    EXPECT_EQ(pf::panel_tooltip(PANEL_ROLL), "Würfe in diesem Zug");
    EXPECT_EQ(pf::panel_tooltip(PANEL_ZEROS), "Gestrichene Felder des Spielers (mit 0 Punkten eingetragen)");
    EXPECT_EQ(pf::panel_tooltip(PANEL_CPU_ZEROS), "Gestrichene Felder des Computers (mit 0 Punkten eingetragen)");
}

// The headers' rules follow the column mode: from a settings file, and when
// the preferences change it (the free columns' own headers included).
TEST_F(Explain, HeaderRulesFollowTheColumnMode) {
    start_game(2, 0);
    EXPECT_EQ(tip("head", 3), "2. Wf: nur bis zum zweiten Wurf");
    EXPECT_EQ(tip("head2", 3), "2. Wf: nur bis zum zweiten Wurf");
    EXPECT_EQ(tip("head5"), "5. Sp.: frei, Felder in beliebiger Reihenfolge");

    program_reset();
    start_game(1, 0);
    hl::queue_menu(MI_PREFS);
    hl::queue_value("pref_sp", 0, 1);
    hl::queue_key_in("frm2", pf::VK_RETURN);
    hl::run();
    ASSERT_EQ(play_rules.column_mode, 0);
    const std::string single = ": Einzelne Spalten, eine nach der anderen, Felder in beliebiger Reihenfolge";
    EXPECT_EQ(tip("head", 0), "1. Sp." + single);
    EXPECT_EQ(tip("head5"), "5. Sp." + single);
    EXPECT_EQ(tip("head26"), "6. Sp." + single);
}

// What the window showed at each pause of the computer's turn.
struct CpuPause {
    std::string panel, held, marks, enabled, tumbled, die_tip;
};
std::vector<CpuPause> g_cpu_pauses;

void look_at_cpu_pause() {
    CpuPause p{pf::panel_text(PANEL_CPU), "", "", "", "", ""};
    for (int i = 0; i < 5; ++i) {
        p.held += cpu_held[i] ? '1' : '0';
        p.marks += pf::get("Wokb", i, pf::P_VISIBLE) ? '1' : '0';
        p.enabled += pf::get("Wokb", i, pf::P_ENABLED) ? '1' : '0';
    }
    for (int i : tumbled()) p.tumbled += static_cast<char>('0' + i);
    for (int i = 0; i < 5; ++i)
        if (cpu_held[i]) p.die_tip = tip("Wokb", i);
    g_cpu_pauses.push_back(p);
}

// The computer's kept dice carry the hold mark while it rolls on, the mark
// takes no click, the re-rolled dice roll, and its new cell is framed until
// the player's next roll.
TEST_F(Explain, ComputersTurnCanBeFollowed) {
    start_game(1, OPT_PENTORO, true);
    cpu_pauses = 1;
    g_cpu_pauses.clear();
    hl::during_pause(look_at_cpu_pause);
    roll({1, 2, 3, 4, 6});
    hl::clear_tumbles();
    // After the player's Chance the computer rolls a pair of twos, keeps it
    // and rolls twice more.
    hl::script_dice({2, 2, 5, 1, 6, 1, 2, 3, 4, 5});
    std::int16_t before[SHEET_CELLS];
    std::copy(cpu_sheet, cpu_sheet + SHEET_CELLS, before);
    enter(ROW_CHANCE, 3);

    ASSERT_GE(g_cpu_pauses.size(), 3u);
    bool kept_some = false;
    for (std::size_t n = 0; n < g_cpu_pauses.size(); ++n) {
        const CpuPause& p = g_cpu_pauses[n];
        SCOPED_TRACE("pause " + std::to_string(n));
        if (p.panel != "Computer würfelt") continue;
        for (int i = 0; i < 5; ++i) {
            if (p.marks[i] == '1') {
                EXPECT_EQ(p.enabled[i], '0') << "the marks are the computer's, not to be clicked";
            }
        }
        if (p.held != "00000" && n + 2 < g_cpu_pauses.size()) {
            kept_some = true;
            EXPECT_EQ(p.marks, p.held);
            EXPECT_EQ(p.die_tip.substr(p.die_tip.find(':')), ": vom Computer gehalten");
        }
    }
    EXPECT_TRUE(kept_some) << "the twos are kept for the next roll";
    EXPECT_EQ(g_cpu_pauses[0].tumbled, "01234") << "the first roll rolls all five";
    // A later roll rolls exactly the dice the decision before it left free.
    for (std::size_t n = 1; n < g_cpu_pauses.size(); ++n) {
        if (g_cpu_pauses[n].panel != "Computer würfelt") continue;
        const std::string& held_before = g_cpu_pauses[n - 1].held;
        EXPECT_EQ(g_cpu_pauses[n].tumbled.size(), static_cast<std::size_t>(std::count(held_before.begin(), held_before.end(), '0')));
    }

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pf::get("Wokb", i, pf::P_VISIBLE), 0) << i;
        EXPECT_EQ(pf::get("Wokb", i, pf::P_ENABLED), 1) << "the player's release buttons work again";
    }
    int framed = -1, count = 0;
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (pf::get("CM", k, pf::P_OUTLINE) != pf::COLOR_DEFAULT) {
            framed = k;
            ++count;
        }
    ASSERT_EQ(count, 1);
    EXPECT_EQ(pf::get("CM", framed, pf::P_OUTLINE), COLOUR_CPU_LAST);
    EXPECT_EQ(before[framed], EMPTY_CELL);
    EXPECT_NE(cpu_sheet[framed], EMPTY_CELL) << "the frame sits on the cell the computer just filled";
    EXPECT_EQ(tip("CM", framed), "Zuletzt vom Computer eingetragen");

    roll({1, 2, 3, 4, 6});
    EXPECT_EQ(pf::get("CM", framed, pf::P_OUTLINE), pf::COLOR_DEFAULT);
    EXPECT_EQ(tip("CM", framed), "");
}

// The player's re-rolled dice roll and the held ones stay still, also when
// presorting moves the held dice; the names show the final faces at once.
TEST_F(Explain, RerolledDiceRollHeldOnesStayStill) {
    start_game(1, OPT_PRESORT);
    roll({5, 2, 6, 1, 3});
    EXPECT_EQ(tumbled(), (std::set<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(faces(), "12356");
    hl::mousedown("Wok", 4, pf::MOUSE_LEFT);  // the 6
    hl::mousedown("Wok", 1, pf::MOUSE_LEFT);  // the 2
    hl::clear_tumbles();
    roll({4, 4, 1});
    ASSERT_EQ(faces(), "12446");
    ASSERT_EQ(holds(), "01001");
    EXPECT_EQ(tumbled(), (std::set<int>{0, 2, 3}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(acc("Wim", i), "Würfel " + std::to_string(i + 1) + ": " + faces().substr(i, 1));
    EXPECT_EQ(pf::get_text("wsum"), "17");
}

// The outcome against the computer: both totals, the player's first.
TEST_F(Explain, OutcomeNamesBothTotals) {
    start_game(1, 0, true);
    for (int k = 0; k < SHEET_CELLS; ++k)
        if (is_category_row(row_of(k))) sheet[k] = 1;
    struct Case { int player, cpu; const char* text; } cases[] = {
        {1834, 1793, "Gewonnen 1834 : 1793"},
        {1793, 1834, "Verloren 1793 : 1834"},
        {1800, 1800, "Unentschieden 1800 : 1800"},
    };
    for (const Case& c : cases) {
        player_total = c.player;
        cpu_total = c.cpu;
        EXPECT_EQ(game_outcome(), c.text);
    }
    sheet[cell_index(ROW_CHANCE, 6)] = EMPTY_CELL;
    EXPECT_EQ(game_outcome(), "") << "a game still running has no outcome";
    sheet[cell_index(ROW_CHANCE, 6)] = 1;
    cfg_vs_computer = 0;
    EXPECT_EQ(game_outcome(), "") << "nor has a game alone";
}

// The last turns of a game against the computer, with a new top-ten place
// and without one: the window's title, the game-over panel's tooltip and
// the turn indicators name the outcome, the top-ten dialog keeps its short
// caption (no width cuts it) and Return closes it without saving; the outcome
// stays until a new game.
TEST_F(Explain, GameEndAgainstTheComputerNamesTheOutcome) {
    for (bool top_ten : {true, false}) {
        SCOPED_TRACE(top_ten ? "with a top-ten place" : "without one");
        program_reset();
        start_game(1, 0, true);
        if (!top_ten)
            for (std::int32_t& p : hs_points) p = 5000;
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (is_category_row(row_of(k))) sheet[k] = cpu_sheet[k] = 1;
        sheet[cell_index(ROW_CHANCE, 6)] = cpu_sheet[cell_index(ROW_CHANCE, 6)] = EMPTY_CELL;
        down_row = cpu_down_row = 16;
        up_row = cpu_up_row = -1;
        entry_count = cpu_entry_count = CATEGORY_CELLS - 1;
        col_totals[0][COLUMN_TOTAL] = 1800;
        cpu_col_totals[0][COLUMN_TOTAL] = 1700;

        static std::string caption;
        static int dialogs;
        caption.clear();
        dialogs = 0;
        pf::on("frm4", pf::EV_CLOSE, [](const pf::Event&) {
            caption = pf::get_text("frm4");
            ++dialogs;
            dialog_Close();
        });
        EXPECT_EQ(pf::get_text("frm0"), "Morvadel");
        roll({6, 6, 5, 5, 4});
        hl::queue_click("OU", cell_index(ROW_CHANCE, 6));
        if (top_ten) hl::queue_key_in("frm4", pf::VK_RETURN);
        hl::run();

        ASSERT_EQ(pf::panel_text(PANEL_MAIN), "Spiel beendet");
        ASSERT_EQ(pf::get_text("totalll"), "1826");
        // The computer's sheet holds 1700 and one Chance of at most 30 more.
        const std::string outcome = "Gewonnen 1826 : " + pf::get_text("totaccc");
        EXPECT_EQ(dialogs, top_ten ? 1 : 0);
        if (top_ten) {
            EXPECT_EQ(caption, "Bestenliste");
        }
        EXPECT_EQ(pf::get_text("frm0"), "Morvadel - " + outcome);
        EXPECT_EQ(pf::panel_tooltip(PANEL_MAIN), outcome);
        EXPECT_EQ(acc("wcol1"), outcome);
        EXPECT_FALSE(pf::form_loaded("frm4"));
        EXPECT_FALSE(has_file("Morvadel.hsc")) << "Return is the closing button, not the saving one";

        hl::menu(MI_NEW);
        EXPECT_EQ(pf::get_text("frm0"), "Morvadel");
        EXPECT_EQ(pf::panel_tooltip(PANEL_MAIN), "Was als Nächstes zu tun ist");
        EXPECT_EQ(acc("wcol1"), "Am Zug: Spieler");
    }
}
