// SPDX-License-Identifier: GPL-3.0-or-later
// Form definitions of the four windows: the main window frm0 (row captions,
// headers of the fixed columns, roll, invert, sort and take-over buttons, dice
// sum, totals, turn indicators, timer, image list), the about box frm1, the
// preferences dialog frm2 and the high-score dialog frm4.  Positions are pixels
// of the window's client area, also for controls inside a frame.
#include "resources/resources.h"
#include "resources/version.h"
#include "resources/window.h"

namespace res {

using namespace pf;

namespace {

constexpr int D = COLOR_DEFAULT;

// The row captions beside the sheets: the category names, and the captions of
// the computed rows.
const char* row_caption(int r) {
    switch (r) {
    case 6: return "Summe oben";
    case 7: return "Bonus";
    case 16: return "Summe unten";
    case 17: return "Gesamt";
    default: return CATEGORY_NAMES[r];
    }
}
// Names of the row-caption labels: lblp<row> beside the player's sheet, lblc<row>
// beside the computer's.
const char* const PLAYER_ROW_LABEL[18] = {
    "lblp0", "lblp1", "lblp2", "lblp3", "lblp4", "lblp5", "lblp6", "lblp7", "lblp8",
    "lblp9", "lblp10", "lblp11", "lblp12", "lblp13", "lblp14", "lblp15", "lblp16", "lblp17"};
const char* const CPU_ROW_LABEL[18] = {
    "lblc0", "lblc1", "lblc2", "lblc3", "lblc4", "lblc5", "lblc6", "lblc7", "lblc8",
    "lblc9", "lblc10", "lblc11", "lblc12", "lblc13", "lblc14", "lblc15", "lblc16", "lblc17"};

bool is_sum_row(int r) { return r == 6 || r == 7 || r == 16 || r == 17; }

CtlDef form(const char* name, const char* title, int w, int h, int font) {
    return CtlDef{name, name, NO_INDEX, K_FORM, 0, 0, w, h, title, D, 0, ALIGN_LEFT, font, "", 1, nullptr};
}

CtlDef c(const char* f, const char* n, CtlKind k, int l, int t, int w, int h, const char* cap,
         int align = ALIGN_LEFT, int bold = 0, int font = 0, int enabled = 1, const char* parent = nullptr) {
    return CtlDef{f, n, NO_INDEX, k, l, t, w, h, cap, D, bold, align, font, "", enabled, parent};
}

std::vector<CtlDef> build() {
    std::vector<CtlDef> v;

    // ------------------------------------------------ frm0: the main window
    v.push_back(form("frm0", WINDOW_TITLE, WINDOW_WIDTH, WINDOW_HEIGHT, 10));
    for (int r = 0; r < 18; ++r) {
        // Bold sum captions two points smaller, so "Summe unten" fits beside the
        // sheet and inside the window's right edge.
        int font = is_sum_row(r) ? 8 : 0;
        CtlDef p = c("frm0", PLAYER_ROW_LABEL[r], K_LABEL, 2, SHEET_ROW_TOP[r], 92, 24, row_caption(r), ALIGN_LEFT, is_sum_row(r), font);
        CtlDef q = c("frm0", CPU_ROW_LABEL[r], K_LABEL, 940, SHEET_ROW_TOP[r], 92, 24, row_caption(r), ALIGN_LEFT, is_sum_row(r), font);
        v.push_back(p);
        v.push_back(q);
    }
    // Headers of the three free columns on each sheet.
    v.push_back(c("frm0", "head5", K_LABEL, 96 + 48 * 4, 0, 48, 24, "5. Sp.", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "head6", K_LABEL, 96 + 48 * 5, 0, 48, 24, "6. Sp.", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "head7", K_LABEL, 96 + 48 * 6, 0, 48, 24, "7. Sp.", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "head25", K_LABEL, 600 + 48 * 4, 0, 48, 24, "5. Sp.", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "head26", K_LABEL, 600 + 48 * 5, 0, 48, 24, "6. Sp.", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "head27", K_LABEL, 600 + 48 * 6, 0, 48, 24, "7. Sp.", ALIGN_CENTER, 1));
    // Grand totals and turn indicators in the corners above the row captions.
    v.push_back(c("frm0", "wcol1", K_LABEL, 4, 4, 16, 16, ""));
    v.push_back(c("frm0", "totalll", K_LABEL, 22, 0, 72, 24, "", ALIGN_CENTER, 1, 11));
    v.push_back(c("frm0", "totaccc", K_LABEL, 938, 0, 72, 24, "", ALIGN_CENTER, 1, 11));
    v.push_back(c("frm0", "wcol2", K_LABEL, 1012, 4, 16, 16, ""));
    // Between the sheets, above the dice: roll, invert, sort up, take over.
    v.push_back(c("frm0", "Wurf1", K_BUTTON, 440, 2, 152, 32, "Würfeln", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "umdr1", K_BUTTON, 440, 38, 72, 30, "Umdrehen", ALIGN_CENTER, 0, 8, 0));
    v.push_back(c("frm0", "sort1", K_BUTTON, 516, 38, 36, 30, "1-6", ALIGN_CENTER, 0, 8, 0));
    v.push_back(c("frm0", "ubn1", K_BUTTON, 556, 38, 36, 30, "", ALIGN_CENTER, 1));
    // Below the dice: pointers of the computer, dice sum, the same buttons again.
    v.push_back(c("frm0", "dbga", K_LABEL, 440, 386, 28, 22, "", ALIGN_CENTER, 0, 7));
    v.push_back(c("frm0", "wsum", K_TEXTDISPLAY, 472, 386, 88, 22, "", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "dbgb", K_LABEL, 564, 386, 28, 22, "", ALIGN_CENTER, 0, 7));
    v.push_back(c("frm0", "umdr2", K_BUTTON, 440, 412, 72, 30, "Umdrehen", ALIGN_CENTER, 0, 8, 0));
    v.push_back(c("frm0", "sort2", K_BUTTON, 516, 412, 36, 30, "6-1", ALIGN_CENTER, 0, 8, 0));
    v.push_back(c("frm0", "ubn2", K_BUTTON, 556, 412, 36, 30, "", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "Wurf2", K_BUTTON, 440, 445, 152, 32, "Würfeln", ALIGN_CENTER, 1));
    v.push_back(c("frm0", "iml1", K_IMAGELIST, 0, 0, 0, 0, ""));
    v.push_back(c("frm0", "tmr1", K_TIMER, 0, 0, 0, 0, ""));

    // ------------------------------------------------ frm1: about box
    v.push_back(form("frm1", "Über Morvadel", 340, 220, 10));
    v.push_back(c("frm1", "lbl1", K_LABEL, 16, 16, 308, 28, "Morvadel", ALIGN_CENTER, 1, 16));
    v.push_back(c("frm1", "lbl2", K_LABEL, 16, 48, 308, 20, "Version " MORVADEL_VERSION, ALIGN_CENTER));
    v.push_back(c("frm1", "lbl3", K_LABEL, 16, 76, 308, 20, "Das Würfelspiel mit fünf Würfeln", ALIGN_CENTER));
    v.push_back(c("frm1", "lbl4", K_LABEL, 16, 96, 308, 20, "allein oder gegen den Computer", ALIGN_CENTER));
    v.push_back(c("frm1", "lbl5", K_LABEL, 16, 124, 308, 20, "© 2026 Die Morvadel-Entwickler", ALIGN_CENTER, 0, 9));
    v.push_back(c("frm1", "lbl6", K_LABEL, 16, 144, 308, 20, "Viel Glück beim Würfeln!", ALIGN_CENTER, 0, 9));
    v.push_back(c("frm1", "lbl23", K_LABEL, 16, 164, 308, 16, "Lizenz: GNU GPL, Version 3 oder neuer", ALIGN_CENTER, 0, 8));
    v.push_back(c("frm1", "about_ok", K_BUTTON, 130, 184, 80, 28, "OK", ALIGN_CENTER));

    // ------------------------------------------------ frm2: preferences
    v.push_back(form("frm2", "Einstellungen", 416, 360, 9));
    v.push_back(c("frm2", "fr1", K_FRAME, 0, 0, 416, 136, "Allgemein"));
    v.push_back(c("frm2", "pref_qq", K_CHECK, 8, 21, 200, 17, "Beim Beenden nachfragen", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_ps", K_CHECK, 8, 38, 200, 17, "Einstellungen speichern", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_hs", K_CHECK, 8, 55, 200, 17, "Bestenliste speichern", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_au", K_CHECK, 8, 72, 200, 17, "Eintrag bestätigen", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_vorsor", K_CHECK, 8, 89, 200, 17, "Würfel sortieren", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_pm", K_CHECK, 212, 21, 200, 17, "Oben Plus/Minus zeigen", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_b64", K_CHECK, 212, 38, 200, 17, "Bonus erst ab 64", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_k50p", K_CHECK, 212, 55, 200, 17, "Pentoro: 50 + 5 × Augen", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_back", K_CHECK, 212, 72, 200, 17, "Zug rückgängig erlauben", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_strong", K_CHECK, 212, 89, 200, 17, "Starker Computer", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "lbl7", K_LABEL, 8, 110, 60, 22, "Name:", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_name", K_TEXTBOX, 70, 110, 338, 22, "", ALIGN_LEFT, 0, 0, 1, "fr1"));
    v.push_back(c("frm2", "pref_ok", K_BUTTON, 24, 300, 112, 30, "OK", ALIGN_CENTER));
    v.push_back(c("frm2", "pref_cc", K_BUTTON, 148, 300, 112, 30, "Abbrechen", ALIGN_CENTER));
    v.push_back(c("frm2", "pref_coach", K_CHECK, 24, 336, 236, 17, "Coach warnt vor Fehlern"));

    // ------------------------------------------------ frm4: high scores
    v.push_back(form("frm4", "Bestenliste", 280, 256, 9));
    v.push_back(c("frm4", "fr4", K_FRAME, 8, 8, 264, 200, "Die zehn Besten"));
    v.push_back(c("frm4", "hs_ok", K_BUTTON, 8, 218, 84, 30, "Schließen", ALIGN_CENTER));
    v.push_back(c("frm4", "hs_save", K_BUTTON, 98, 218, 84, 30, "Speichern", ALIGN_CENTER));
    v.push_back(c("frm4", "hs_losh", K_BUTTON, 188, 218, 84, 30, "Löschen", ALIGN_CENTER));

    // ------------------------------------------------ frm5: "Analyse", beside the main window
    // The rows of ranked choices are created when it opens.
    v.push_back(form("frm5", "Analyse", 400, 348, 9));
    v.push_back(c("frm5", "ana_head", K_LABEL, 8, 6, 384, 34, ""));
    v.push_back(c("frm5", "ana_h0", K_LABEL, 8, 44, 176, 18, "Wahl", ALIGN_LEFT, 1));
    v.push_back(c("frm5", "ana_h1", K_LABEL, 184, 44, 52, 18, "Punkte", ALIGN_RIGHT, 1));
    v.push_back(c("frm5", "ana_h2", K_LABEL, 236, 44, 84, 18, "Erwartung", ALIGN_RIGHT, 1));
    v.push_back(c("frm5", "ana_h3", K_LABEL, 320, 44, 72, 18, "Verlust", ALIGN_RIGHT, 1));
    v.push_back(c("frm5", "ana_more", K_LABEL, 8, 306, 280, 18, ""));
    v.push_back(c("frm5", "ana_ok", K_BUTTON, 300, 310, 92, 30, "Schließen", ALIGN_CENTER));

    // ------------------------------------------------ frm6: "Spielanalyse", the review of a game
    v.push_back(form("frm6", "Spielanalyse", 520, 448, 9));
    v.push_back(c("frm6", "rev_cost", K_LABEL, 8, 6, 504, 20, "", ALIGN_LEFT, 1));
    v.push_back(c("frm6", "rev_strength", K_LABEL, 8, 26, 504, 20, ""));
    v.push_back(c("frm6", "fr6", K_FRAME, 8, 50, 504, 128, "Die teuersten Entscheidungen"));
    v.push_back(c("frm6", "rev_chart", K_CHART, 8, 184, 504, 220, ""));
    v.push_back(c("frm6", "rev_ok", K_BUTTON, 420, 412, 92, 30, "Schließen", ALIGN_CENTER));
    return v;
}

}  // namespace

const std::vector<CtlDef>& form_definitions() {
    static const std::vector<CtlDef> defs = build();
    return defs;
}

}  // namespace res
