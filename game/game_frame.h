// The facts of the frame the game draws its front end on, shared by the layout, the text layout, the
// scene and the painters: its size, the glyph cell, the line pitch and where an aligned text starts.
#pragma once

namespace kelvaro {

// The front end draws on a 640 x 448 frame whatever the screen's resolution.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 448;

// A glyph cell at font scale 1: 32 units wide, 20 tall; glyph ids 192 and up (the last atlas row) are
// 16 tall.
constexpr double kGlyphCellWidth = 32;
constexpr double kGlyphCellHeight = 20;
constexpr double kShortGlyphCellHeight = 16;
constexpr int kFirstShortGlyph = 192;

// `~n~` moves a text down 18 units at scale 1.
constexpr double kLinePitch = 18;

enum class TextAlign { Left, Right, Centre };

// The height of a glyph cell, or of a text line, at a vertical scale.
inline double CellHeight(double scaleY) { return kGlyphCellHeight * scaleY; }
inline double GlyphCellHeight(int glyph, double scaleY)
{
    return (glyph >= kFirstShortGlyph ? kShortGlyphCellHeight : kGlyphCellHeight) * scaleY;
}
inline double LinePitch(double scaleY) { return kLinePitch * scaleY; }

// The left edge of a text `width` wide anchored at x: its left, right or centre by the alignment.
inline double LeftEdgeAt(double x, double width, TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return x;
    case TextAlign::Right: return x - width;
    case TextAlign::Centre: return x - width / 2;
    }
    return x;
}

}  // namespace kelvaro
