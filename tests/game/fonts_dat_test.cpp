// The fonts.dat reader: both fonts' widths as the game stores them, and every file the game would read
// wrongly refused with the line that is wrong.
#include "game/fonts_dat.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/game/fonts_dat_writer.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

std::array<test::FontsDatFont, 2> DistinctFonts()
{
    std::array<test::FontsDatFont, 2> fonts;
    for (int i = 0; i < kGlyphWidthCount; ++i) {
        fonts[0].prop[static_cast<std::size_t>(i)] = i % 40;
        fonts[1].prop[static_cast<std::size_t>(i)] = 40 - i % 40;
    }
    fonts[0].prop[207] = 300;  // kept modulo 256, as the game keeps bytes
    fonts[1].unprop = 19;
    fonts[1].replacementSpace = 9;
    return fonts;
}

TEST(FontsDat, BothFontsWidthsAreRead)
{
    const FontsDat dat = FontsDat::FromText(test::FontsDatText(DistinctFonts()), "fonts.dat");
    EXPECT_EQ(dat.Font(0).Width(0), 0);
    EXPECT_EQ(dat.Font(0).Width(39), 39);
    EXPECT_EQ(dat.Font(0).Width(207), 300 - 256);
    EXPECT_EQ(dat.Font(0).Width(208), 14);  // the replacement space
    EXPECT_EQ(dat.Font(0).unprop, 27);
    EXPECT_EQ(dat.Font(1).Width(1), 39);
    EXPECT_EQ(dat.Font(1).Width(208), 9);
    EXPECT_EQ(dat.Font(1).Width(230), 40);  // past the table: the space's width
    EXPECT_EQ(dat.Font(1).unprop, 19);
}

TEST(FontsDat, LinesAreReadAsTheGameReadsThem)
{
    std::string text = test::FontsDatText(DistinctFonts());
    // Carriage returns, tabs and commas are blanks; unknown words and indented comments are passed over.
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf = "  # indented comment\r\n[SOMETHING_ELSE]\r\n" + crlf;
    const FontsDat dat = FontsDat::FromText(crlf, "fonts.dat");
    EXPECT_EQ(dat.Font(0).Width(39), 39);
    EXPECT_EQ(dat.Font(1).Width(208), 9);
}

// In the writer's text: line 10 is font 0's [PROP], lines 11..36 its widths, 37 its [UNPROP], 43 font 1's
// [FONT_ID].
std::string Replaced(const std::string& what, const std::string& with)
{
    std::string t = test::FontsDatText(DistinctFonts());
    t.replace(t.find(what), what.size(), with);
    return t;
}

TEST(FontsDat, WhatTheGameCannotReadIsRefused)
{
    const std::string good = test::FontsDatText(DistinctFonts());
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"font id 2", Replaced("[FONT_ID]\n1", "[FONT_ID]\n2"), "f.dat: line 43: [FONT_ID] 2 is not 0 or 1"},
        {"font id without its number", Replaced("[FONT_ID]\n1", "[FONT_ID]\n# one"),
         "f.dat: line 43: [FONT_ID] is not followed by a number on the next line"},
        {"PROP before a font", "[PROP]\n", "f.dat: line 1: [PROP] comes before [FONT_ID]"},
        {"PROP cut short", good.substr(0, good.find("8, 9, 10")),
         "f.dat: line 10: [PROP] ends after 1 of its 26 lines"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { FontsDat::FromText(c.text, "f.dat"); }, test::FailsWith(c.error)) << c.what;
}

// What the game reads wrongly is read the same way, and said.
TEST(FontsDat, WhatTheGameReadsWronglyIsReadTheSameWayWithAWarning)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> warnings;
        int glyph;  // a width of font 0 to check, as the game has it
        int width;
    } cases[] = {
        {"comment inside PROP",
         Replaced("[PROP]\n", "[PROP]\n# widths\n"),
         {"f.dat: line 11: a comment or blank line inside [PROP] shifts every width after it"},
         8,
         0},
        {"blank inside PROP",
         Replaced("[PROP]\n", "[PROP]\n\n"),
         {"f.dat: line 11: a comment or blank line inside [PROP] shifts every width after it"},
         1,
         0},
        {"short line",
         Replaced("0, 1, 2, 3, 4, 5, 6, 7", "0, 1, 2, 3, 4, 5, 6"),
         {"f.dat: line 11: a [PROP] line holds 7 widths instead of 8; the game keeps the others as they were"},
         7,
         0},
        {"no number",
         Replaced("[UNPROP]\n27", "[UNPROP]\n# none"),
         {"f.dat: line 37: [UNPROP] is not followed by a number on the next line; the game keeps what it had"},
         6,
         6},
        {"keyword case",
         Replaced("[PROP]", "[prop]"),
         {"f.dat: font 0 has no [PROP] widths; the game's are all 0"},
         6,
         0},
    };
    for (const auto& c : cases) {
        const FontsDat dat = FontsDat::FromText(c.text, "f.dat");
        EXPECT_EQ(dat.Warnings(), c.warnings) << c.what;
        EXPECT_EQ(dat.Font(0).Width(c.glyph), c.width) << c.what;
    }
    const FontsDat empty = FontsDat::FromText("", "f.dat");
    EXPECT_EQ(empty.Warnings(), (std::vector<std::string>{"f.dat: font 0 has no [PROP] widths; the game's are all 0",
                                                          "f.dat: font 1 has no [PROP] widths; the game's are all 0"}));
}

}  // namespace
}  // namespace kelvaro
