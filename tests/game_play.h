// SPDX-License-Identifier: GPL-3.0-or-later
// A player's fixture for the game tests: start in a chosen column mode alone
// (or against the computer) through a settings file, roll scripted faces,
// click cells, and read what the window shows.
#pragma once
#include <string>
#include <vector>

#include "app/app.h"
#include "game/game.h"
#include "store/store.h"
#include "tests/fixture.h"

// Bits of the settings byte that holds the game options.
constexpr int OPT_CONFIRM = 1, OPT_PLUSMINUS = 2, OPT_BONUS64 = 4, OPT_PENTORO = 8, OPT_UNDO = 16,
              OPT_PRESORT = 32;

class GameTest : public Morvadel {
protected:
    // Starts the program with a settings file: column mode, game options,
    // dice colour scheme, opponent and the player's name (Windows-1252 bytes).
    void start_game(int mode, int options, bool vs_computer = false, int colours = 3,
                    const std::string& name = "") {
        std::vector<std::uint8_t> b = {0x10, 0x01, static_cast<std::uint8_t>(0x06 | (vs_computer ? 8 : 0)), 0,
                                       static_cast<std::uint8_t>(colours), static_cast<std::uint8_t>(mode), 0,
                                       static_cast<std::uint8_t>(options)};
        for (char ch : name) b.push_back(static_cast<std::uint8_t>(ch));
        write_file("Morvadel.cnf", b);
        start();
    }
    // Queues the faces the free dice get and clicks a roll button.
    static void roll(const std::vector<int>& faces) {
        hl::script_dice(faces);
        hl::click("Wurf1");
    }
    static void enter(int row, int col) { hl::click("OU", cell_index(row, col)); }
    static std::string cell(int row, int col) { return pf::get_text("OU", cell_index(row, col)); }
    static bool visible(const char* name, int i = pf::NO_INDEX) { return pf::get(name, i, pf::P_VISIBLE) != 0; }
    static bool enabled(const char* name, int i = pf::NO_INDEX) { return pf::get(name, i, pf::P_ENABLED) != 0; }
    // Held flags as a string such as "10100", die 0 first.
    static std::string holds() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += held[i] ? '1' : '0';
        return s;
    }
    // Which dice show their arrow buttons, as "11011".
    static std::string arrows() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += visible("arup", i) && visible("ardo", i) ? '1' : '0';
        return s;
    }
    static std::string faces() {
        std::string s;
        for (int i = 0; i < 5; ++i) s += static_cast<char>('0' + dice[i]);
        return s;
    }
};
