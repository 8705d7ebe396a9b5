// SPDX-License-Identifier: GPL-3.0-or-later
// A small fixture for the computer's decisions: a computer sheet that starts
// empty or closed, cells opened one by one, column deviations, pointers and a
// sorted roll set directly, and every random(n) the decision draws recorded.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai.h"
#include "tests/game_play.h"

class CpuSheet : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        play_rules.column_mode = 1;
        play_rules.bonus_threshold = 63;
        play_rules.pentoro_plus = 1;
        cpu_up_row = 15;
        draws().clear();
        cpu_draw_observer = [](int n, int r) { draws().push_back({n, r}); };
    }

    static std::vector<std::pair<int, int>>& draws() {
        static std::vector<std::pair<int, int>> d;
        return d;
    }

    // Every category cell filled, both pointer columns full: nothing open.
    static void close_all() {
        for (int k = 0; k < SHEET_CELLS; ++k)
            if (is_category_row(row_of(k))) cpu_sheet[k] = 1;
        cpu_down_row = 16;
        cpu_up_row = -1;
    }
    static void open(int r, int c) { cpu_sheet[cell_index(r, c)] = EMPTY_CELL; }
    // A closed sheet with only these cells open and the pointers where given.
    static void only_open(const std::vector<std::pair<int, int>>& cells, int down_row = 16, int up_row = -1) {
        close_all();
        for (auto [r, c] : cells) open(r, c);
        cpu_down_row = down_row;
        cpu_up_row = up_row;
    }
    static void open_row(int r, std::initializer_list<int> columns) {
        for (int c : columns) open(r, c);
    }
    static void close(int r, int c) { cpu_sheet[cell_index(r, c)] = 1; }
    static void devs(std::initializer_list<int> free_columns_3_to_6) {
        int c = 3;
        for (int v : free_columns_3_to_6) cpu_col_totals[c++][UPPER_DEVIATION] = v;
    }
    // The dice of this roll (sorted as the turn sorts them) and its number.
    static void roll_is(std::vector<int> faces, int roll) {
        std::sort(faces.begin(), faces.end());
        std::copy(faces.begin(), faces.end(), eval_dice);
        std::fill(cpu_held, cpu_held + 5, 0);
        cpu_roll_count = roll;
    }
    // Held flags as "01100", die 0 first.
    static std::string kept() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += cpu_held[i] ? '1' : '0';
        return s;
    }
    static constexpr int at(int r, int c) { return cell_index(r, c); }
};
