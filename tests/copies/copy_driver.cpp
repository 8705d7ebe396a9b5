// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game for the tests that run two at once: the whole program
// on the in-memory window, its files in the folder given as the argument,
// driven by lines on standard input, each answered by one line:
//   name TEXT      the name typed into the preferences dialog, then OK
//   tick BOX V     a check box of the preferences dialog set to V, then OK
//   choose ARR I   option button I of the array ARR chosen there, then OK
//   game SEED      a whole game played (a new one after a finished game); answers "total N"
//   heap           answers "heap N", the bytes the program holds on the heap
//   quit           Ctrl+Q as the player quits (the files are written); answers "bye"
// The first line it writes is "ready", once start-up has read the files.
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/app.h"
#include "platform/headless.h"
#include "store/store.h"
#include "tests/play_out.h"

namespace {

std::function<void()> g_in_dialog;

// Opens the preferences with Ctrl+E, acts in them, presses OK.
void in_prefs(std::function<void()> act) {
    g_in_dialog = std::move(act);
    hl::queue_key('E', pf::MOD_CTRL);
    hl::queue_click("lbl7");
    hl::queue_click("pref_ok");
    hl::run();
}

void say(const std::string& line) {
    std::cout << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: copy_driver FOLDER\n";
        return 2;
    }
    pf::platform_init(argc, argv);
    hl::set_folder(argv[1]);
    app_start();
    pf::on("lbl7", pf::EV_CLICK, [](const pf::Event&) {
        if (g_in_dialog) g_in_dialog();
    });
    // The top-ten dialog a game's end opens is closed as a player would.
    hl::while_waiting([] {
        if (pf::form_loaded("frm4")) hl::queue_click("hs_ok");
    });
    say("ready");
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, a;
        in >> cmd;
        if (cmd == "name") {
            std::getline(in >> std::ws, a);
            in_prefs([a] { pf::set_text("pref_name", a); });
            say("ok");
        } else if (cmd == "tick" || cmd == "choose") {
            int v = 0;
            in >> a >> v;
            if (cmd == "tick") in_prefs([a, v] { pf::set(a.c_str(), pf::P_VALUE, v); });
            else in_prefs([a, v] { pf::set(a.c_str(), v, pf::P_VALUE, 1); });
            say("ok");
        } else if (cmd == "game") {
            unsigned seed = 0;
            in >> seed;
            hl::seed(seed);
            std::mt19937 rng(seed);
            if (game_ended()) hl::menu(MI_NEW);
            const PlayOut out = play_to_end(rng);
            say(out.stuck.empty() ? "total " + std::to_string(player_total) : "stuck " + out.stuck);
        } else if (cmd == "heap") {
            say("heap " + std::to_string(mallinfo2().uordblks));
        } else if (cmd == "quit") {
            hl::key('Q', pf::MOD_CTRL);
            say("bye");
            return 0;
        } else {
            say("unknown " + cmd);
        }
    }
    return 1;
}
