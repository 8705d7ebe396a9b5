// SPDX-License-Identifier: GPL-3.0-or-later
// The help page beside the program: well-formed HTML with nothing that runs
// or loads from elsewhere, and the program's own words for what it explains,
// so that a renamed menu item or setting shows up here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "resources/resources.h"

namespace {

// A file that can't be opened yields an empty string, which the first test turns into a clear
// failure. Binary mode hands over the bytes exactly as stored, as the UTF-8 check needs.
std::string help_page() {
    std::ifstream in(std::string(MORVADEL_SOURCE_DIR) + "/resources/MorvadelHilfe.html", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Walks from lead byte to lead byte: the top bits give the sequence length, and each following
// byte must look like 10xxxxxx. For "ü" (C3 BC), C3 >> 5 is 6, so the length is 2, and BC & C0 is
// 80. A continuation byte in lead position gets length 0 and fails.
bool valid_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length check comes before the loop below, so a sequence cut off by the end of the
        // page is never read past it.
        if (len == 0 || i + len > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// The page's tags in order, as "name" for an opening tag and "/name" for a closing one.
struct Tag { std::string name; std::string attributes; };

// Text between tags is skipped. On an unclosed comment or tag, error is set and only the tags
// found so far come back, so callers must check error before relying on the list.
std::vector<Tag> tags_of(const std::string& page, std::string& error) {
    std::vector<Tag> tags;
    for (std::size_t i = page.find('<'); i != std::string::npos; i = page.find('<', i)) {
        if (page.compare(i, 4, "<!--") == 0) {
            i = page.find("-->", i);
            if (i == std::string::npos) { error = "unclosed comment"; return tags; }
            continue;
        }
        std::size_t end = page.find('>', i);
        if (end == std::string::npos) { error = "unclosed tag"; return tags; }
        std::string inside = page.substr(i + 1, end - i - 1);
        i = end + 1;
        if (!inside.empty() && inside[0] == '!') continue;  // the doctype
        // For a closing tag the search starts behind the slash, otherwise the name would end at
        // once. The attributes keep their leading blank, which the searches for " on", " id=" and
        // " href=" rely on.
        std::size_t name_end = inside.find_first_of(" \n\t/", inside[0] == '/' ? 1 : 0);
        tags.push_back({inside.substr(0, name_end), name_end == std::string::npos ? "" : inside.substr(name_end)});
    }
    return tags;
}

std::string without_ampersand(std::string s) {
    std::erase(s, '&');
    return s;
}

}  // namespace

TEST(HelpPage, WellFormedAndSelfContained) {
    const std::string page = help_page();
    ASSERT_FALSE(page.empty()) << "resources/MorvadelHilfe.html missing";
    EXPECT_TRUE(valid_utf8(page));
    // rfind with position 0 can match only at the very start, so not even a blank may precede the
    // doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<style>"), std::string::npos);
    // A plain search of the whole page, so these strings may not appear in its visible text
    // either.
    for (const char* banned : {"<script", "javascript:", "http:", "https:", "file:", "src=", "@import", "url("})
        EXPECT_EQ(page.find(banned), std::string::npos) << banned;

    std::string error;
    std::vector<Tag> tags = tags_of(page, error);
    ASSERT_TRUE(error.empty()) << error;
    // These have no closing tag. Pushed on the stack, the br in <p><br></p> would make the </p>
    // look misplaced.
    const std::set<std::string> empty_elements = {"meta", "br", "hr", "img", "link", "input", "wbr"};
    std::vector<std::string> open;
    std::set<std::string> ids, links;
    for (const Tag& t : tags) {
        if (t.name[0] == '/') {
            ASSERT_FALSE(open.empty()) << "stray </" << t.name.substr(1) << ">";
            ASSERT_EQ(open.back(), t.name.substr(1)) << "<" << open.back() << "> closed by <" << t.name << ">";
            open.pop_back();
            continue;
        }
        if (!empty_elements.count(t.name)) open.push_back(t.name);
        EXPECT_EQ(t.attributes.find(" on"), std::string::npos) << "event handler in <" << t.name << ">";
        for (const char* attr : {" id=\"", " href=\""}) {
            std::size_t at = t.attributes.find(attr);
            if (at == std::string::npos) continue;
            at += std::string(attr).size();
            // With id="abc" after a blank, the match is at 0, at becomes 5, the closing quote is
            // at 8, and the value is the 3 characters between.
            std::string value = t.attributes.substr(at, t.attributes.find('"', at) - at);
            if (attr[1] == 'i') {
                EXPECT_TRUE(ids.insert(value).second) << "id twice: " << value;
            } else {
                // Links are only collected here, since one may point to an id further down the
                // page.
                links.insert(value);
            }
        }
    }
    EXPECT_TRUE(open.empty()) << "unclosed <" << (open.empty() ? "" : open.back()) << ">";
    // Every link jumps within the page, to a place that exists.
    for (const std::string& link : links) {
        ASSERT_EQ(link[0], '#') << link;
        EXPECT_TRUE(ids.count(link.substr(1))) << link;
    }
}

// The page names things as the program shows them (line breaks in the
// page's source read as blanks, as a browser shows them).
TEST(HelpPage, UsesTheProgramsOwnWords) {
    std::string page;
    for (char ch : help_page()) {
        bool blank = ch == ' ' || ch == '\n' || ch == '\t';
        if (!blank) page += ch;
        else if (!page.empty() && page.back() != ' ') page += ' ';
    }
    std::vector<std::string> words;
    for (const char* item : MENU_TEXTS) {
        // Anything from a tab on is cut off, and separators and empty items are left out.
        std::string text = item;
        text = text.substr(0, text.find('\t'));
        if (!text.empty() && text != "-") words.push_back(text);
    }
    for (const char* name : CATEGORY_NAMES)
        if (*name) words.push_back(name);
    for (const char* title : COLUMN_TITLES) words.push_back(title);
    // The column modes and the player's colour schemes (the random one is described in words).
    for (int i = 0; i < 9; ++i)
        if (i != 3) words.push_back(without_ampersand(PREF_OPTION_CAPTIONS[i]));
    for (const res::CtlDef& d : res::form_definitions())
        if (std::string(d.form) == "frm2" && d.kind == pf::K_CHECK) words.push_back(d.caption);
    // These texts are typed out here, so a change to them in the program must be repeated in this
    // list.
    for (const char* message : {"Morvadel beenden?", "Dateilänge falsch. Abbruch!", "Spieldatei fehlerhaft. Abbruch!",
                                "Spiel konnte nicht gespeichert werden.", "Bitte nun in den Block eintragen",
                                "Spalte beendet. Neue Spalte: Bitte Würfeln", "Würfeln", "Umdrehen", "Abbrechen",
                                "Morvadel.cnf", "Morvadel.hsc", ".mvd", "410", "820", "35", "63", "64"})
        words.push_back(message);
    // The search runs over the page source, so a term split by a tag in its middle is not found.
    // EXPECT lets one run report every missing word.
    for (const std::string& w : words) EXPECT_NE(page.find(w), std::string::npos) << w;
}
