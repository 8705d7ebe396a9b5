// SPDX-License-Identifier: GPL-3.0-or-later
// "Neues Spiel" after a played stretch against the computer must give back
// the state of a fresh start: every control of the main window with all its
// properties and texts, the menu, the status bar, the timer, both sides of
// the sheet and the turn state, compared with a snapshot taken right after
// start-up rather than with a list of expected values.
#include <array>
#include <map>
#include <tuple>

#include "ai/ai.h"
#include "platform/backend.h"
#include "tests/game_play.h"

namespace {

using Key = std::pair<std::string, int>;  // control name and index

struct ControlState {
    std::array<int, pf::P_COUNT_> props;
    std::array<std::string, pf::T_COUNT_> texts;
    bool operator==(const ControlState&) const = default;
};

// One side's state, read through the side's shape.
struct SideState {
    std::vector<std::int16_t> sheet;
    std::vector<std::int32_t> totals, held;
    std::vector<std::int32_t> scalars;
    bool operator==(const SideState&) const = default;
};

SideState side_state(const Side& s) {
    SideState x;
    x.sheet.assign(s.sheet, s.sheet + SHEET_CELLS);
    x.totals.assign(&s.totals[0][0], &s.totals[0][0] + SHEET_COLS * TOTAL_FIELDS);
    x.held.assign(s.held, s.held + 5);
    x.scalars = {*s.entry_count, *s.down_row,  *s.up_row,       *s.sections_done,       *s.sections_done_2,
                 *s.current_column, *s.total, *s.zero_entries, *s.extra_pentoro_count};
    return x;
}

struct Snapshot {
    std::map<Key, ControlState> controls;
    std::vector<std::tuple<std::string, bool, bool>> menu;
    std::vector<std::string> panels;
    bool timer = false;
    SideState player, cpu;
    // The turn state of both sides and the clock; the faces themselves are
    // left to the next roll, which overwrites every die before it is read.
    std::vector<std::int32_t> turn;
};

Snapshot take() {
    Snapshot s;
    for (pf::Ctl c : pf::controls_of(pf::ctl("frm0"))) {
        const pf::Control& r = pf::control(c);
        ControlState x;
        std::copy(std::begin(r.props), std::end(r.props), x.props.begin());
        std::copy(std::begin(r.texts), std::end(r.texts), x.texts.begin());
        s.controls[{r.name, r.index}] = x;
    }
    for (const pf::MenuItem& m : pf::menu_items_model()) s.menu.emplace_back(m.text, m.enabled, m.checked);
    for (int p = 1; p <= pf::panel_count(); ++p) s.panels.push_back(pf::panel_text(p));
    s.timer = pf::timer_enabled("tmr1");
    s.player = side_state(PLAYER_SIDE);
    s.cpu = side_state(CPU_SIDE);
    s.turn = {roll_count,     has_rolled,          roll_locked,        game_active,
              cpu_turn_active, cpu_roll_count,     cpu_no_choice_count, cpu_late_fallbacks,
              cpu_first_roll_fallbacks, game_seconds, dice_shown};
    s.turn.insert(s.turn.end(), arrows_hidden, arrows_hidden + 5);
    s.turn.insert(s.turn.end(), cpu_held, cpu_held + 5);
    return s;
}

}  // namespace

using NewGame = GameTest;

TEST_F(NewGame, EqualsAFreshStart) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE("column mode " + std::to_string(mode));
        program_reset();
        start_game(mode, OPT_PLUSMINUS | OPT_PENTORO, true);
        cpu_pauses = 0;
        const Snapshot fresh = take();

        // A stretch of play: entries on both sides, five of a kind outside
        // its row (a marker each), a zero entry, a completed section, the
        // clock running, and a roll left open at the end.
        hl::script_dice(std::vector<int>(5 * 3 * 40, 5));  // all fives, the computer's dice too
        for (int turn = 0; turn < 16; ++turn) {
            roll({5, 5, 5, 5, 5});
            const int step = turn % 14;  // mode 0: column 0 from the top, then column 1
            if (mode == 0) enter(step < 6 ? step : step + 2, turn / 14);
            else enter(ROW_CHANCE - turn % 8, 2 + turn / 8 * 2);  // the up column, then a free one
            hl::advance(1200);
        }
        roll({5, 5, 5, 5, 5});
        hl::mousedown("Wok", 0, pf::MOUSE_LEFT);
        ASSERT_GT(entry_count, 0);
        ASSERT_GT(cpu_entry_count, 0);
        ASSERT_TRUE(visible("skn", 0));
        ASSERT_TRUE(visible("ckn", 0));
        ASSERT_FALSE(take().player == fresh.player);

        hl::menu(MI_NEW);
        const Snapshot again = take();
        EXPECT_TRUE(again.player == fresh.player);
        EXPECT_TRUE(again.cpu == fresh.cpu);
        EXPECT_EQ(again.turn, fresh.turn);
        EXPECT_EQ(again.timer, fresh.timer);
        EXPECT_EQ(again.menu, fresh.menu);
        // The status texts of a new game differ from the first start's on
        // purpose ("Bitte würfeln" and the empty sum and roll labels).
        ASSERT_EQ(again.panels.size(), fresh.panels.size());
        for (std::size_t p = 0; p < fresh.panels.size(); ++p) {
            if (p + 1 == PANEL_MAIN || p + 1 == PANEL_SUM || p + 1 == PANEL_ROLL) continue;
            EXPECT_EQ(again.panels[p], fresh.panels[p]) << "panel " << p + 1;
        }
        EXPECT_EQ(again.panels[PANEL_MAIN - 1], "Bitte würfeln");
        ASSERT_EQ(again.controls.size(), fresh.controls.size());
        for (const auto& [key, was] : fresh.controls) {
            const auto& [name, index] = key;
            SCOPED_TRACE(name + "(" + std::to_string(index) + ")");
            ControlState now = again.controls.at(key);
            ControlState expected = was;
            // A new game shows the computer's pointers, which start-up leaves blank.
            if (name == "dbga" || name == "dbgb") {
                EXPECT_EQ(now.texts[pf::T_CAPTION], name == "dbga" ? "0" : "15");
                expected.texts = now.texts;
            }
            // The bonus looks wait for the next upper entry of their column.
            if ((name == "OU" || name == "CM") && row_of(index) == ROW_BONUS)
                for (pf::Prop p : {pf::P_BOLD, pf::P_ITALIC, pf::P_FORECOLOR}) expected.props[p] = now.props[p];
            for (int p = 0; p < pf::P_COUNT_; ++p) EXPECT_EQ(now.props[p], expected.props[p]) << "property " << p;
            for (int t = 0; t < pf::T_COUNT_; ++t) EXPECT_EQ(now.texts[t], expected.texts[t]) << "text " << t;
        }
    }
}
