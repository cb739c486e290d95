// The glyph widths of the game's two fonts, from data/fonts.dat: per font 208 proportional widths (glyph
// ids 0..207), the width used when a text is not proportional, and the width of the replacement space
// (glyph id 208). Font 0 is the title and menu font, font 1 the subtitle font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

constexpr int kGlyphWidthCount = 208;

struct FontWidths {
    std::array<std::uint8_t, kGlyphWidthCount> prop{};
    std::uint8_t unprop = 0;
    std::uint8_t replacementSpace = 0;

    // The advance of a glyph id before edge and scale: prop for 0..207, the replacement space for 208,
    // and the space's width for anything above (the game reads past its table there).
    int Width(int glyph) const;
};

class FontsDat {
public:
    // Reads the file's text as the game reads it; name is what failures and warnings call the file.
    // Raises Failure "<name>: line <n>: …" for what the game cannot read: a [FONT_ID] other than 0 or 1
    // or without its number, [PROP] before any [FONT_ID], or [PROP] cut short by the file's end. What
    // the game reads wrongly (a comment, blank or short line inside [PROP], a keyword without its
    // number, a font without [PROP]) is read the same way, with a warning.
    static FontsDat FromText(std::string_view text, const std::string& name);
    static FontsDat FromFile(const std::string& path);

    const FontWidths& Font(int id) const { return fonts_[id == 1 ? 1 : 0]; }
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    std::array<FontWidths, 2> fonts_{};
    std::vector<std::string> warnings_;
};

}  // namespace kelvaro
