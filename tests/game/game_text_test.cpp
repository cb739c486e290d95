// How a text becomes glyph quads: ids and the menu font's remapping, advances with edge and scale,
// alignments, tokens, line breaks and word wrap, each a named case.
#include "game/game_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace kelvaro {
namespace {

// Lays out short byte strings and compares the resulting glyph quads with compact descriptions.
// The widths here are picked for easy sums, 10 for a glyph and 5 for the space, so an expected
// position can be worked out by hand. Describe() turns a layout into one line of text, which lets
// a table row hold the bytes, the style, the anchor and the result side by side. The later tests
// check what that line leaves out: the size of the quads, the line widths and the plain lines
// without tokens.
FontWidths TenWide()
{
    FontWidths widths;
    widths.prop.fill(10);
    widths.prop[0] = 5;  // the space
    return widths;
}

// "id@x0,y0" for each glyph, with the colour when it is not the style's.
std::string Describe(const GameText& text, const Rgba8& styleColour)
{
    std::string out;
    for (const GlyphQuad& g : text.glyphs) {
        char item[96];
        // %g drops trailing zeros and rounds to six digits, so 100.0 prints as "100", 87.5 stays
        // whole and tiny floating-point errors do not show.
        std::snprintf(item, sizeof item, "%s%d@%g,%g", out.empty() ? "" : " ", g.id, g.x0, g.y0);
        out += item;
        if (!(g.colour == styleColour)) {
            std::snprintf(item, sizeof item, "(%d,%d,%d)", g.colour.r, g.colour.g, g.colour.b);
            out += item;
        }
    }
    return out;
}

TEST(GameText, GlyphsAreLaidOutAsTheGameDoes)
{
    GameTextStyle plain;
    GameTextStyle menu = plain;
    menu.menuRemap = true;
    // Takes the style by value, so a row's change never reaches plain or menu, which other rows
    // share.
    const auto with = [](GameTextStyle s, auto change) {
        change(s);
        return s;
    };
    // Ids are the byte less 32, so 'A' (65) is 33. In the wrapX row "AB " ends at 125 and "CD"
    // would reach 145, past 130, so it moves down 18. ~h~ gives half as much again with the
    // fraction dropped: 127 becomes 190.
    const struct {
        const char* what;
        std::string bytes;
        GameTextStyle style;
        double x;
        const char* glyphs;
    } cases[] = {
        {"left: from the anchor", "AB", plain, 100, "33@100,50 34@110,50"},
        {"right: ends at the anchor", "AB", with(plain, [](auto& s) { s.align = TextAlign::Right; }), 100,
         "33@80,50 34@90,50"},
        {"centre: halves the width", "AB", with(plain, [](auto& s) { s.align = TextAlign::Centre; }), 100,
         "33@90,50 34@100,50"},
        {"edge and scale widen the advance", "AB",
         with(plain,
              [](auto& s) {
                  // The edge is added before the scale is applied: (10 + 2) x 0.5 = 6, so 'B'
                  // stands at 106; scaling the width alone would give 107.
                  s.edge = 2;
                  s.scaleX = 0.5;
              }),
         100, "33@100,50 34@106,50"},
        {"the menu font's capitals, digits and question mark", "a1?", menu, 100, "155@100,50 145@110,50 91@120,50"},
        {"the menu font's accents", "\x97\x80\xAE", menu, 100, "181@100,50 181@110,50 204@120,50"},
        {"the direct font keeps small letters and folds 0xB1", "a\xB1", plain, 100, "65@100,50 64@110,50"},
        {"the direct font blanks ids above 155",
         "\xC0"
         "A",
         plain, 100, "33@105,50"},
        {"blanks and underscores take a space's room", "A B_C", plain, 100, "33@100,50 34@115,50 35@130,50"},
        {"~n~ starts a line 18 x scaleY lower", "A~n~B", with(plain, [](auto& s) { s.scaleY = 2; }), 100,
         "33@100,50 34@100,86"},
        {"~n~ aligns each line again", "AB~n~C", with(plain, [](auto& s) { s.align = TextAlign::Right; }), 100,
         "33@80,50 34@90,50 35@90,68"},
        {"colour tokens take no room and carry over", "A~r~B~n~C", plain, 100,
         "33@100,50 34@110,50(180,25,29) 35@100,68(180,25,29)"},
        {"~h~ brightens", "~b~A~h~B", plain, 100, "33@100,50(50,60,127) 34@110,50(75,90,190)"},
        {"other tokens take no room", "A~k~~PED_SPRINT~B", plain, 100, "33@100,50 34@110,50"},
        {"a text starting with * draws nothing", "*AB", plain, 100, ""},
        {"left wrap before the word that passes wrapX", "AB CD", with(plain, [](auto& s) { s.wrapX = 130; }), 100,
         "33@100,50 34@110,50 35@100,68 36@110,68"},
        {"a word wider than the limit still stands on its line", "ABCDE", with(plain, [](auto& s) { s.wrapX = 110; }),
         100, "33@100,50 34@110,50 35@120,50 36@130,50 37@140,50"},
        {"centre wrap by the widest line", "AB CD",
         with(plain,
              [](auto& s) {
                  // The whole text is 45 wide, over the limit of 40, so it breaks. The first line
                  // keeps its trailing blank, 25 wide, and starts at 100 - 12.5 = 87.5; the
                  // second, 20 wide, starts at 90.
                  s.align = TextAlign::Centre;
                  s.centreSize = 40;
              }),
         100, "33@87.5,50 34@97.5,50 35@90,68 36@100,68"},
        {"right wrap leaves the trailing blank out", "AB CD",
         with(plain,
              [](auto& s) {
                  // On one line the 45 units would start at 55, left of 60, so the text breaks.
                  // With its blank "AB" would start at 75; without it, at 80.
                  s.align = TextAlign::Right;
                  s.rightWrap = 60;
              }),
         100, "33@80,50 34@90,50 35@80,68 36@90,68"},
        {"a glyph whose origin is off the frame is skipped", "AB", plain, -5, "34@5,50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(LayOutGameText(c.bytes, c.style, TenWide(), c.x, 50), c.style.colour), c.glyphs) << c.what;
}

TEST(GameText, CellsAreFullWhateverTheGlyphsWidth)
{
    GameTextStyle style;
    style.menuRemap = true;
    style.scaleX = 0.7;
    style.scaleY = 1.0;
    const GameText text = LayOutGameText("A\xE0", style, TenWide(), 10, 20);  // 0xE0: id 192, in the short last row
    // Stops the test here if a glyph is missing, since the lines below index both.
    ASSERT_EQ(text.glyphs.size(), 2u);
    // The quad is 22.4 wide although the glyph advances by only 10 x 0.7 = 7, so neighbouring
    // quads overlap.
    EXPECT_DOUBLE_EQ(text.glyphs[0].x1 - text.glyphs[0].x0, 32 * 0.7);
    EXPECT_DOUBLE_EQ(text.glyphs[0].y1 - text.glyphs[0].y0, 20);
    EXPECT_DOUBLE_EQ(text.glyphs[1].y1 - text.glyphs[1].y0, 16);
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(text.lines[0].width, 14);  // the sum of the advances
}

TEST(GameText, StandInLinesDropTokens)
{
    // No style or widths are passed, so only ~n~ can break a line; ~r~ goes without leaving a
    // blank behind.
    EXPECT_EQ(GameTextLines("CURSORS - MOVE~n~S - ~r~SAVE"), (std::vector<std::string>{"CURSORS - MOVE", "S - SAVE"}));
    EXPECT_TRUE(GameTextLines("*HIDDEN").empty());
}

}  // namespace
}  // namespace kelvaro
