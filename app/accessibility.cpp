// Accessible names for what the window shows only as colour or picture, so a
// screen reader can follow the game: sheet cells with row and column, dice
// with their faces, the hold buttons and the turn indicators.  The platform
// calls a11y_follow after every change of a control; the game knows nothing
// of it.
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

std::string n1(int i) { return std::to_string(i + 1); }

void name_cell(pf::Ctl c, int k, bool computer) {
    std::string label = (computer ? "lblc" : "lblp") + std::to_string(row_of(k));
    std::string row = pf::get_text(pf::ctl(label.c_str()));
    std::string text = pf::get_text(c);
    pf::set_str(c, pf::T_ACCNAME, std::string(computer ? "Computer: " : "") + row + ", Spalte " +
                                       n1(column_of(k)) + ": " + (text.empty() ? "leer" : text));
}

// Face of a die picture "iml1:n", 0 when none is shown.
int face_of(const std::string& picture) {
    if (picture.rfind("iml1:", 0) != 0) return 0;
    int n = std::atoi(picture.c_str() + 5);
    return n >= 1 && n <= 30 ? (n - 1) % 6 + 1 : 0;
}

void name_die(int i) {
    pf::Ctl c = pf::ctl("Wim", i);
    int face = face_of(pf::get_picture(c));
    pf::set_str(c, pf::T_ACCNAME, "Würfel " + n1(i) + ": " + (face ? std::to_string(face) : "leer"));
    bool kept = cpu_turn_active ? cpu_held[i] == 1
                                : (held[i] == 1 || (pf::ctl_exists("Wokb", i) && pf::get("Wokb", i, pf::P_VISIBLE)));
    pf::set_str(c, pf::T_ACCDESC, face && kept ? "gehalten" : "");
}

void name_indicator(pf::Ctl c) {
    int colour = pf::get(c, pf::P_BACKCOLOR);
    const char* who = colour == COLOUR_COMPUTER ? "Am Zug: Computer"
                      : colour == sys_face_colour ? "Spiel beendet"
                                                  : "Am Zug: Spieler";
    pf::set_str(c, pf::T_ACCNAME, who);
}

std::string range_name(int from, int to) {
    return from == to ? "Würfel " + n1(from) + " halten" : "Würfel " + n1(from) + " bis " + n1(to) + " halten";
}

}  // namespace

void a11y_follow(pf::Ctl c) {
    std::string name = pf::name_of(c);
    int i = pf::index_of(c);
    if (name == "OU" || name == "CM") name_cell(c, i, name == "CM");
    else if (name == "Wim") name_die(i);
    else if (name == "Wokb" || name == "Wok") {
        pf::set_str(c, pf::T_ACCNAME, "Würfel " + n1(i) + (name == "Wok" ? " halten" : " freigeben"));
        if (pf::ctl_exists("Wim", i)) name_die(i);
    }
    else if (name == "arup") pf::set_str(c, pf::T_ACCNAME, range_name(0, i));
    else if (name == "ardo") pf::set_str(c, pf::T_ACCNAME, range_name(i, 4));
    else if (name == "wcol1" || name == "wcol2") name_indicator(c);
    else if (name == "pref_name") pf::set_str(c, pf::T_ACCNAME, "Spielername");
}
