/*
 * Formats two fonts' widths as fonts.dat text, with the section markers and row comments that a
 * reader of the format has to get past.
 */
#include "fonts_dat_writer.h"

namespace kelvaro::test {

std::string FontsDatText(const std::array<FontsDatFont, 2>& fonts)
{
    std::string out = "#\n# Glyph widths, written by a test\n#\n[TOTAL_FONTS]\n2\n\n";
    for (int id = 0; id < 2; ++id) {
        const FontsDatFont& font = fonts[static_cast<std::size_t>(id)];
        out += "# font " + std::to_string(id) + "\n[FONT_ID]\n" + std::to_string(id) + "\n[PROP]\n";
        for (int row = 0; row < 26; ++row) {
            // Row and column give the glyph id, so row 25 holds ids 200 to 207, the end of prop.
            // The last width in a row has no comma, only the tab and comment.
            for (int k = 0; k < 8; ++k)
                out += std::to_string(font.prop[static_cast<std::size_t>(row * 8 + k)]) + (k < 7 ? ", " : "");
            out += "\t# ids " + std::to_string(row * 8) + "-" + std::to_string(row * 8 + 7) + "\n";
        }
        out += "[UNPROP]\n" + std::to_string(font.unprop) + "\n[REPLACEMENT_SPACE_CHAR]\n" +
               std::to_string(font.replacementSpace) + "\n\n";
    }
    return out;
}

}  // namespace kelvaro::test
