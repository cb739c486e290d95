// How the game turns a text (its 8-bit bytes) into glyph quads on the 640 x 448 frame: byte to glyph id,
// the menu font's remapping, proportional advances from fonts.dat, `~…~` tokens, word wrap and line
// breaks. The quads are the main copy; an edge is drawn as copies of them by whoever paints.
#pragma once

#include "fonts_dat.h"
#include "game_frame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba8& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// One text as a role draws it.
struct GameTextStyle {
    bool menuRemap = false;  // the menu font maps letters to its capitals, digits and accents to its own cells
    double scaleX = 1;
    double scaleY = 1;
    int edge = 0;
    Rgba8 colour;
    TextAlign align = TextAlign::Left;
    double wrapX = kFrameWidth;       // left alignment: a line breaks before passing this x
    double centreSize = kFrameWidth;  // centre alignment: the widest line
    double rightWrap = 0;             // right alignment: a line breaks before reaching left of this x
};

struct GlyphQuad {
    int id = 0;  // the cell in the atlas: column id % 16, row id / 16
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    Rgba8 colour;
};

struct GameTextLine {
    double left = 0;  // where the pen starts
    double top = 0;
    double width = 0;
    int characters = 0;  // the line's bytes, tokens left out
};

struct GameText {
    std::vector<GlyphQuad> glyphs;
    std::vector<GameTextLine> lines;
};

// Whether a line `width` wide, anchored at x, passes the style's wrap limit: the game breaks before a
// word that would make it so.
bool PassesWrap(const GameTextStyle& style, double x, double width);

// Lays a text out from its anchor (x, y): y is the top of the first line; x is its left, right or
// centre by the style's alignment. A text that starts with '*' draws nothing, as in the game.
GameText LayOutGameText(std::string_view bytes, const GameTextStyle& style, const FontWidths& widths, double x,
                        double y);

// The text's lines without tokens, for stand-ins: split at `~n~`, other tokens left out.
std::vector<std::string> GameTextLines(std::string_view bytes);

}  // namespace kelvaro
