// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says about its controls beyond what they show: accessible
// names for what is only colour, picture or a bare figure, and tooltips for
// controls with no text or a terse one, both from one table, so a screen
// reader and a mouse pointer hear the same words.  The platform calls
// a11y_follow after every change of a control; the game knows nothing of it.
// The cells' previews are the game's own (game/explain.cpp).
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "ai/ai.h"
#include "app/app.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

// Names are made at every change of a control, thousands of times a game:
// each is made in a buffer of its own that keeps its room from one name to
// the next.
void add_n1(std::string& s, int i) { append_number(s, i + 1); }

// The row labels' names, made once: a name kept in one place is also found
// again fastest.
const std::string& row_label(bool computer, int row) {
    static const auto labels = [] {
        std::array<std::array<std::string, SHEET_ROWS>, 2> l;
        for (int r = 0; r < SHEET_ROWS; ++r) {
            l[0][static_cast<std::size_t>(r)] = "lblp" + std::to_string(r);
            l[1][static_cast<std::size_t>(r)] = "lblc" + std::to_string(r);
        }
        return l;
    }();
    return labels[computer ? 1 : 0][static_cast<std::size_t>(row)];
}

void name_cell(pf::Ctl c, int k, bool computer) {
    static std::string name;
    const std::string& text = pf::get_text(c);
    name.clear();
    if (computer) name += "Computer: ";
    name += pf::get_text(pf::ctl(row_label(computer, row_of(k)).c_str()));
    name += ", Spalte ";
    add_n1(name, column_of(k));
    name += ": ";
    name += text.empty() ? "leer" : text;
    pf::set_str(c, pf::T_ACCNAME, name);
}

// Face of a die picture "iml1:n", 0 when none is shown.
int face_of(const std::string& picture) {
    if (picture.rfind("iml1:", 0) != 0) return 0;
    int n = std::atoi(picture.c_str() + 5);
    return n >= 1 && n <= 30 ? (n - 1) % 6 + 1 : 0;
}

void name_die(int i) {
    pf::Ctl c = pf::ctl("Wim", i);
    static std::string name, state;
    const int face = face_of(pf::get_picture(c));
    name = "Würfel ";
    add_n1(name, i);
    name += ": ";
    if (face) append_number(name, face);
    else name += "leer";
    bool kept = cpu_turn_active ? cpu_held[i] == 1
                                : (held[i] == 1 || (pf::ctl_exists("Wokb", i) && pf::get("Wokb", i, pf::P_VISIBLE)));
    state.clear();
    if (face && kept) state += "gehalten";
    if (face && coach_marked_die(i)) state += state.empty() ? "Tipp: halten" : ", Tipp: halten";
    pf::set_str(c, pf::T_ACCNAME, name);
    pf::set_str(c, pf::T_ACCDESC, state);
}

// The makers below write a control's words into `out`.

// The take-over button shows only the face it offers; its name says what it is.
void take_over_name(pf::Ctl c, int, std::string& out) {
    const std::string& face = pf::get_text(c);
    out = face.empty() ? "Übernehmen" : "Übernehmen: ";
    out += face;
}

void die_words(std::string& out, int i, const char* words) {
    out = "Würfel ";
    add_n1(out, i);
    out += words;
}

void hold_text(pf::Ctl, int i, std::string& out) { die_words(out, i, " halten"); }

// A release button that cannot be pressed marks a die the computer keeps.
void release_text(pf::Ctl c, int i, std::string& out) {
    die_words(out, i, pf::get(c, pf::P_ENABLED) ? " freigeben" : ": vom Computer gehalten");
}

void range_name(int from, int to, std::string& out) {
    die_words(out, from, from == to ? "" : " bis ");
    if (from != to) add_n1(out, to);
    out += " halten";
}
void up_text(pf::Ctl, int i, std::string& out) { range_name(0, i, out); }
void down_text(pf::Ctl, int i, std::string& out) { range_name(i, 4, out); }

void indicator_text(pf::Ctl c, int, std::string& out) {
    int colour = pf::get(c, pf::P_BACKCOLOR);
    if (colour == COLOUR_COMPUTER) out = "Am Zug: Computer";
    else if (colour != sys_face_colour) out = "Am Zug: Spieler";
    else {
        out = game_outcome();
        if (out.empty()) out = "Spiel beendet";
    }
}

constexpr int AS_NAME = 1, AS_TIP = 2, WITH_VALUE = 4;  // WITH_VALUE: the name adds what it shows

// One line per control: its words, fixed or made from its state and index.
struct Explained {
    const char* control;
    const char* words;
    void (*make)(pf::Ctl c, int index, std::string& out);
    int use;
};

const char* const TAKE_OVER = "Übernehmen: alle Würfel mit der Augenzahl des ersten gehaltenen Würfels halten";
const char* const INVERT = "Umdrehen: gehaltene Würfel freigeben, freie halten";
const char* const ROLL = "Die freien Würfel werfen, bis zu dreimal je Zug";

const Explained EXPLAINED[] = {
    {"Wok", nullptr, hold_text, AS_NAME | AS_TIP},
    {"Wokb", nullptr, release_text, AS_NAME | AS_TIP},
    {"arup", nullptr, up_text, AS_NAME | AS_TIP},
    {"ardo", nullptr, down_text, AS_NAME | AS_TIP},
    {"wcol1", nullptr, indicator_text, AS_NAME | AS_TIP},
    {"wcol2", nullptr, indicator_text, AS_NAME | AS_TIP},
    {"ubn1", TAKE_OVER, nullptr, AS_TIP},
    {"ubn2", TAKE_OVER, nullptr, AS_TIP},
    {"ubn1", nullptr, take_over_name, AS_NAME},
    {"ubn2", nullptr, take_over_name, AS_NAME},
    {"umdr1", INVERT, nullptr, AS_TIP},
    {"umdr2", INVERT, nullptr, AS_TIP},
    {"sort1", "Würfel aufsteigend sortieren", nullptr, AS_TIP},
    {"sort2", "Würfel absteigend sortieren", nullptr, AS_TIP},
    {"Wurf1", ROLL, nullptr, AS_TIP},
    {"Wurf2", ROLL, nullptr, AS_TIP},
    {"wsum", "Würfelsumme", nullptr, AS_NAME | AS_TIP | WITH_VALUE},
    {"totalll", "Gesamtpunkte Spieler", nullptr, AS_NAME | AS_TIP | WITH_VALUE},
    {"totaccc", "Gesamtpunkte Computer", nullptr, AS_NAME | AS_TIP | WITH_VALUE},
    {"dbga", "Computer, Spalte Ab: nächste Zeile", nullptr, AS_NAME | AS_TIP | WITH_VALUE},
    {"dbgb", "Computer, Spalte Auf: nächste Zeile", nullptr, AS_NAME | AS_TIP | WITH_VALUE},
    {"skn", "Pentoro des Spielers außerhalb der Pentoro-Zeile", nullptr, AS_NAME | AS_TIP},
    {"ckn", "Pentoro des Computers außerhalb der Pentoro-Zeile", nullptr, AS_NAME | AS_TIP},
    {"pref_name", "Spielername", nullptr, AS_NAME | AS_TIP},
};

// The table's entries for a control name (a tooltip and a name may differ),
// none for most controls; asked at every change.
const std::vector<const Explained*>& explained(const std::string& name) {
    static const std::map<std::string, std::vector<const Explained*>, std::less<>> by_name = [] {
        std::map<std::string, std::vector<const Explained*>, std::less<>> m;
        for (const Explained& e : EXPLAINED) m[e.control].push_back(&e);
        return m;
    }();
    static const std::vector<const Explained*> none;
    auto it = by_name.find(name);
    return it == by_name.end() ? none : it->second;
}

void explain(pf::Ctl c, const Explained& e) {
    static std::string text;
    if (e.words) text = e.words;
    else e.make(c, pf::index_of(c), text);
    if (e.use & AS_TIP) pf::set_str(c, pf::T_TOOLTIP, text);
    if (!(e.use & AS_NAME)) return;
    if (e.use & WITH_VALUE) {
        const std::string& shown = pf::get_text(c);
        text += ": ";
        text += shown.empty() ? "leer" : shown;
    }
    pf::set_str(c, pf::T_ACCNAME, text);
}

// Column headers by the sheet column they stand over, on both sheets.
struct Header { const char* name; int index; int column; };
const Header HEADERS[] = {
    {"head", 0, 0},  {"head", 1, 1},  {"head", 2, 2},  {"head", 3, 3},  {"head5", -1, 4},  {"head6", -1, 5},
    {"head7", -1, 6}, {"head2", 0, 0}, {"head2", 1, 1}, {"head2", 2, 2}, {"head2", 3, 3}, {"head25", -1, 4},
    {"head26", -1, 5}, {"head27", -1, 6},
};

void explain_headers() {
    for (const Header& h : HEADERS)
        if (pf::ctl_exists(h.name, h.index)) {
            pf::Ctl c = pf::ctl(h.name, h.index);
            pf::set_str(c, pf::T_TOOLTIP, pf::get_text(c) + ": " + column_rule_words(h.column));
        }
}

const char* const PANEL_TIPS[12] = {
    "Spielweise: sieben Spalten, oder die Spalte, die gerade gespielt wird",
    "Was als Nächstes zu tun ist",
    "Gestrichene Felder des Spielers (mit 0 Punkten eingetragen)",
    "Summe der fünf Würfel",
    "Würfe in diesem Zug",
    "Gestrichene Felder des Computers (mit 0 Punkten eingetragen)",
    "Was der Computer gerade tut",
    "Züge des Computers ohne gewähltes Feld",
    "Felder, die der Computer nach dem dritten Wurf ersatzweise wählte",
    "Felder, die der Computer ersatzweise in den Wurf-Spalten wählte",
    "Spieldauer",
    "Uhrzeit",
};

}  // namespace

void explain_panels() {
    for (int p = 1; p <= 12 && p <= pf::panel_count(); ++p) pf::panel_set_tooltip(p, PANEL_TIPS[p - 1]);
    explain_headers();
}

namespace {

// What a control is to this file, found from its name at its first change
// and kept by its id: a control keeps both while it lives, and an id is
// given again only after the program is reset (a11y_forget).
enum RoleKind : std::uint8_t { ROLE_UNKNOWN, ROLE_CELL, ROLE_CPU_CELL, ROLE_DIE, ROLE_HEADER, ROLE_OTHER };
struct Role {
    RoleKind kind = ROLE_UNKNOWN;
    bool names_die = false;  // a hold mark or release button: its die's name says it
    const std::vector<const Explained*>* entries = nullptr;
};
std::vector<Role> g_roles;  // by control id

Role role_of(pf::Ctl c) {
    const std::string& name = pf::name_of(c);
    Role r;
    if (name == "OU" || name == "CM") r.kind = name == "CM" ? ROLE_CPU_CELL : ROLE_CELL;
    else if (name == "Wim") r.kind = ROLE_DIE;
    else if (name.rfind("head", 0) == 0) r.kind = ROLE_HEADER;
    else {
        r.kind = ROLE_OTHER;
        r.entries = &explained(name);
        r.names_die = name == "Wokb" || name == "Wok";
    }
    return r;
}

}  // namespace

void a11y_forget() { g_roles.clear(); }

void a11y_follow(pf::Ctl c) {
    const auto id = static_cast<std::size_t>(c);
    if (g_roles.size() <= id) g_roles.resize(id + 1);
    if (g_roles[id].kind == ROLE_UNKNOWN) g_roles[id] = role_of(c);
    const Role role = g_roles[id];
    const int i = pf::index_of(c);
    switch (role.kind) {
    case ROLE_CELL:
    case ROLE_CPU_CELL: name_cell(c, i, role.kind == ROLE_CPU_CELL); return;
    case ROLE_DIE: name_die(i); return;
    case ROLE_HEADER: explain_headers(); return;  // a new column mode changes the rules of every header
    case ROLE_OTHER:
    case ROLE_UNKNOWN: break;
    }
    for (const Explained* e : *role.entries) explain(c, *e);
    if (role.names_die && pf::ctl_exists("Wim", i)) name_die(i);
}
