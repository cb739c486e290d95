#include "game/glyph_atlas.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct AtlasCase {
    int glyph;
    AtlasPart part;  // in a 512 x 512 atlas's texels
};

// The cells a 512 x 512 font atlas gives: 32 texels a column less half a texel, 40 a row less the
// insets; the last row's glyphs 30 texels tall.
TEST(GlyphAtlas, EachGlyphTakesItsCellOfTheSixteenColumns)
{
    const AtlasCase cases[] = {
        {0, {0, 1.0752, 31.488, 37.8496}},
        {33, {32, 81.0752, 31.488, 37.8496}},  // 'A' after the first 32 cells: column 1, row 2
        {191, {480, 441.0752, 31.488, 37.8496}},
        {192, {0, 481.0752, 31.488, 30.72}},  // the short last row
        {207, {480, 481.0752, 31.488, 30.72}},
    };
    for (const AtlasCase& c : cases) {
        const AtlasPart part = GlyphInAtlas(c.glyph);
        EXPECT_NEAR(part.left * 512, c.part.left, 1e-6) << c.glyph;
        EXPECT_NEAR(part.top * 512, c.part.top, 1e-6) << c.glyph;
        EXPECT_NEAR(part.width * 512, c.part.width, 1e-6) << c.glyph;
        EXPECT_NEAR(part.height * 512, c.part.height, 1e-6) << c.glyph;
    }
}

}  // namespace
}  // namespace kelvaro
