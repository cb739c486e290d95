// Where a glyph lies in the game's font atlas (fonts.txd's font1 and font2), as the game maps it: 16
// columns, rows 12.8 to the atlas's height with a small inset above and below, and the glyphs of the
// last row (ids 192 and up) shorter. In fractions of the atlas's width and height, so that a painter
// multiplies by the texels its atlas has.
#pragma once

#include "game_frame.h"

namespace kelvaro {

struct AtlasPart {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

constexpr int kAtlasColumns = 16;
constexpr double kAtlasRowPitch = 0.078125;  // of the atlas's height: 12.8 rows
constexpr double kAtlasRowInset = 0.0021;
constexpr double kAtlasShortRowHeight = 0.0621;  // the last row's glyphs, from the row's top
constexpr double kAtlasColumnGap = 0.001;        // left out of each column's right edge

constexpr AtlasPart GlyphInAtlas(int glyph)
{
    const int column = glyph % kAtlasColumns;
    const int row = glyph / kAtlasColumns;
    const double rowTop = row * kAtlasRowPitch;
    const double top = rowTop + kAtlasRowInset;
    const double bottom =
        glyph >= kFirstShortGlyph ? rowTop + kAtlasShortRowHeight : rowTop + kAtlasRowPitch - kAtlasRowInset;
    return {static_cast<double>(column) / kAtlasColumns, top, 1.0 / kAtlasColumns - kAtlasColumnGap, bottom - top};
}

}  // namespace kelvaro
