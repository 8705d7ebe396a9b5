// SPDX-License-Identifier: GPL-3.0-or-later
// The player's dice: drawing faces, rolling the free dice, the die pictures,
// and every control that holds, releases, inverts, sorts or takes over dice
// between rolls.  Owns nothing beyond dice, held and arrows_hidden of
// game/state.cpp; the roll button itself lives in game/turn.cpp.
#include <algorithm>
#include <array>

#include "game/game.h"
#include "platform/platform.h"

namespace {

constexpr int DICE = 5;
constexpr int COLOUR_SETS = 5;  // red, green, blue, yellow, lilac; six faces each

void show(const char* name, int i, bool on) { pf::set(name, i, pf::P_VISIBLE, on ? 1 : 0); }

void hide_arrows(int i) {
    show("arup", i, false);
    show("ardo", i, false);
    arrows_hidden[i] = 1;
}

void hold_die(int i) {
    show("Wok", i, false);
    show("Wokb", i, true);
    held[i] = 1;
}

void release_die(int i) {
    held[i] = 0;
    show("Wok", i, true);
    show("Wokb", i, false);
}

bool valid_die(int i) { return i >= 0 && i < DICE; }

// The dice controls act only on dice the player has rolled in this turn: before
// the first roll, after an entry or an undo the faces are none the player saw.
bool die_in_play(int i) { return valid_die(i) && has_rolled == 1 && roll_count > 0 && cpu_turn_active == 0; }

// What the hold mark of die i does for a mouse button: the left one holds it,
// the right one holds every other die and puts all arrows away.
void hold_by_button(int i, int button) {
    if (button == pf::MOUSE_LEFT) {
        hold_die(i);
        refresh_hold_arrows();
    } else if (button == pf::MOUSE_RIGHT) {
        for (int j = 0; j < DICE; ++j)
            if (j != i) hold_die(j);
        for (int j = 0; j < DICE; ++j) hide_arrows(j);
    }
}

}  // namespace

void sort_with_holds(std::int32_t* faces, std::int32_t* holds, bool descending) {
    int order[DICE] = {0, 1, 2, 3, 4};
    std::stable_sort(order, order + DICE,
                     [&](int a, int b) { return descending ? faces[a] > faces[b] : faces[a] < faces[b]; });
    std::int32_t sorted_faces[DICE], sorted_holds[DICE];
    for (int i = 0; i < DICE; ++i) {
        sorted_faces[i] = faces[order[i]];
        sorted_holds[i] = holds[order[i]];
    }
    std::copy(sorted_faces, sorted_faces + DICE, faces);
    std::copy(sorted_holds, sorted_holds + DICE, holds);
}

// One generator serves the whole run (seeded once by the platform), so dice
// drawn in the same millisecond are as independent as any others.
int draw_die_value() { return pf::random_die(); }

int roll_free_dice() {
    int sum = 0;
    for (int i = 0; i < DICE; ++i) {
        if (held[i] == 0) dice[i] = draw_die_value();
        sum += dice[i];
    }
    if (cfg_presort_dice == 1) sort_with_holds(dice, held, false);
    show_dice();
    // The final faces are drawn; the re-rolled dice (flags moved with them) are seen rolling.
    for (int i = 0; i < DICE; ++i)
        if (held[i] == 0) pf::tumble(pf::ctl("Wim", i), TUMBLE_MS);
    return sum;
}

// Faces outside 1-6 (a damaged saved game) draw no picture rather than a
// picture of the wrong set.
void show_die(int i, int face, int scheme) {
    if (!valid_die(i)) return;
    int set = scheme >= 1 && scheme <= COLOUR_SETS ? scheme : 1 + pf::random_below(COLOUR_SETS);
    // The pictures' names, made once: every roll shows five of them.
    static const auto pictures = [] {
        std::array<std::string, COLOUR_SETS * 6> p;
        for (std::size_t n = 0; n < p.size(); ++n) p[n] = "iml1:" + std::to_string(n + 1);
        return p;
    }();
    static const std::string none;
    const pf::Ctl image = pf::ctl("Wim", i);
    if (face >= 1 && face <= 6) pf::set_picture(image, pictures[static_cast<std::size_t>((set - 1) * 6 + face - 1)]);
    else pf::set_picture(image, none);
    dice_shown = 0xFF;
}

void show_dice() {
    for (int i = 0; i < DICE; ++i) {
        show_die(i, dice[i], cfg_dice_colours);
        show("Wok", i, held[i] != 1);
        show("Wokb", i, held[i] == 1);
    }
    refresh_hold_arrows();
}

// With more than three dice held the arrows would only hold what is already
// held, so they all go away.
void refresh_hold_arrows() {
    int count = 0;
    for (int i = 0; i < DICE; ++i) {
        if (held[i] == 1) {
            ++count;
            hide_arrows(i);
        } else {
            show("arup", i, true);
            show("ardo", i, true);
            arrows_hidden[i] = 0;
        }
    }
    if (count > 3)
        for (int i = 0; i < DICE; ++i) hide_arrows(i);
}

void sort_dice(int descending) {
    sort_with_holds(dice, held, descending != 0);
    show_dice();
}

void invert_holds() {
    for (int i = 0; i < DICE; ++i) {
        if (held[i] == 1) release_die(i);
        else hold_die(i);
        refresh_hold_arrows();
    }
}

// After the second roll: offer to hold the twins of a held die.  When several
// held faces have free twins, the caption names the last pair in die order.
void setup_take_over() {
    for (int i = 0; i < DICE; ++i) {
        if (held[i] != 1) continue;
        for (int j = 0; j < DICE; ++j) {
            if (j == i || held[j] != 0 || dice[j] != dice[i]) continue;
            for (const char* b : {"ubn1", "ubn2"}) {
                pf::set_text(b, std::to_string(dice[i]));
                pf::set(b, pf::P_VISIBLE, 1);
            }
        }
    }
}

void hide_take_over() {
    for (const char* b : {"ubn1", "ubn2"}) {
        pf::set(b, pf::P_VISIBLE, 0);
        pf::set_text(b, "");
    }
}

void hide_dice_controls() {
    for (int i = 0; i < DICE; ++i)
        for (const char* name : {"Wok", "Wokb", "arup", "ardo"}) show(name, i, false);
}

void clear_dice_pictures() {
    for (int i = 0; i < DICE; ++i) pf::set_picture(pf::ctl("Wim", i), "");
    dice_shown = 0;
}

// ---------------------------------------------------------------- handlers
void Wok_MouseDown(int i, int button) {
    if (die_in_play(i)) hold_by_button(i, button);
}

void Wok_DblClick(int i) {
    if (!die_in_play(i)) return;
    const int face = dice[i];
    for (int j = 0; j < DICE; ++j)
        if (dice[j] == face) hold_die(j);
    refresh_hold_arrows();
}

// The die picture stands in for its hold mark, but only while that is shown
// (a free die after a roll).
void Wim_MouseDown(int i, int button) {
    if (die_in_play(i) && pf::get("Wok", i, pf::P_VISIBLE)) hold_by_button(i, button);
}

void Wokb_Click(int i) {
    if (!die_in_play(i)) return;
    release_die(i);
    refresh_hold_arrows();
}

// The upper arrow holds die i and every die above it.  Holding four of them
// leaves no sensible arrow for the last die either.
void arup_Click(int i) {
    if (!die_in_play(i)) return;
    for (int j = 0; j <= i; ++j) {
        hold_die(j);
        hide_arrows(j);
    }
    if (i == 3) hide_arrows(4);
}

// The lower arrow holds die i and every die below it.
void ardo_Click(int i) {
    if (!die_in_play(i)) return;
    for (int j = i; j < DICE; ++j) {
        hold_die(j);
        hide_arrows(j);
    }
    if (i == 1) hide_arrows(0);
}

// Take over: hold every die showing the face of the first held die.
void ubn_Click() {
    if (roll_count != 2 || cpu_turn_active == 1) return;
    for (int f = 0; f < DICE; ++f) {
        if (held[f] != 1) continue;
        const int face = dice[f];
        for (int j = 0; j < DICE; ++j)
            if (dice[j] == face) hold_die(j);
        refresh_hold_arrows();
        break;
    }
    hide_take_over();
}
