#include "game_text.h"

#include "base/ascii_case.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr int kSpaceId = 0;
constexpr int kUnderscoreId = 63;  // measured as a space and not drawn
constexpr int kGlyphCells = 208;

// One piece of a text: a word's bytes and tokens, the blanks between words, or a forced break. A
// piece's items are a range of the text's cleaned bytes, where each token is kept as '~' + its letter.
struct Piece {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    std::size_t begin = 0;
    std::size_t end = 0;
    double width = 0;
};

struct Pieces {
    std::string items;
    std::vector<Piece> pieces;
};

bool IsToken(std::string_view items, std::size_t i) { return items[i] == '~' && i + 1 < items.size(); }

// Splits the bytes into pieces; a token becomes "~x" inside its word, `~n~` a break. An unclosed '~'
// ends the text, as the game's token scan would run off it.
Pieces SplitPieces(std::string_view bytes)
{
    Pieces split;
    std::vector<Piece>& pieces = split.pieces;
    split.items.reserve(bytes.size());
    auto add = [&](Piece::Kind kind, std::string_view items) {
        if (kind != Piece::Kind::Word || pieces.empty() || pieces.back().kind != Piece::Kind::Word)
            pieces.push_back({kind, split.items.size(), split.items.size(), 0});
        split.items += items;
        pieces.back().end = split.items.size();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '~') {
            const auto close = bytes.find('~', i + 1);
            if (close == std::string_view::npos || close == i + 1)
                break;
            const char letter = bytes[i + 1];
            if (letter == 'n' || letter == 'N')
                add(Piece::Kind::Break, {});
            else
                add(Piece::Kind::Word, std::string{'~', letter});
            i = close;
            // ~k~~ACTION~ names a control; the game puts the key bound to it there, which a preview
            // cannot know, so the action's name is passed over.
            if ((letter == 'k' || letter == 'K') && close + 1 < bytes.size() && bytes[close + 1] == '~') {
                const auto end = bytes.find('~', close + 2);
                if (end == std::string_view::npos)
                    break;
                i = end;
            }
        } else if (c == ' ') {
            add(Piece::Kind::Space, " ");
        } else {
            add(Piece::Kind::Word, std::string_view(&bytes[i], 1));
        }
    }
    return split;
}

// The colour a token sets, from the current one; other tokens keep it.
Rgba8 AfterToken(char letter, Rgba8 colour)
{
    auto rgb = [&](int r, int g, int b) {
        return Rgba8{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                     colour.a};
    };
    if (letter == 'l')
        return rgb(0, 0, 0);
    switch (AsciiLower(letter)) {
    case 'r': return rgb(180, 25, 29);
    case 'g': return rgb(54, 104, 44);
    case 'b': return rgb(50, 60, 127);
    case 'w':
    case 's': return rgb(225, 225, 225);
    case 'p': return rgb(168, 110, 252);
    case 'y': return rgb(226, 192, 99);
    case 'h': {
        auto up = [](int v) { return std::min(255, v * 3 / 2); };
        return rgb(up(colour.r), up(colour.g), up(colour.b));
    }
    default: return colour;
    }
}

// The glyph id a byte draws in a font (the menu font remapped, the others direct).
int GlyphIdOf(unsigned char byte, bool menuRemap)
{
    const int id = static_cast<unsigned char>(byte - 0x20);
    if (!menuRemap) {
        if (id == 145)
            return 64;
        return id > 155 ? kSpaceId : id;
    }
    if (id == 6)
        return 10;  // &
    if (id >= 16 && id <= 25)
        return id + 128;  // digits
    if (id == 31)
        return 91;  // ?
    if (id >= 33 && id <= 58)
        return id + 122;  // capitals
    if (id >= 65 && id <= 90)
        return id + 90;  // small letters draw as capitals
    if (id == 62)
        return 32;  // ¡
    if (id >= 96 && id <= 118)
        return id + 85;  // accented capitals and ß
    if (id >= 119 && id <= 140)
        return id + 62;  // accented small letters draw as capitals
    if (id == 141 || id == 142)
        return 204;  // Ñ ñ
    if (id == 143)
        return 205;  // ¿
    return id;
}

// The room a glyph takes: its fonts.dat width (the space's for a space or underscore) and the edge, scaled.
double Advance(int id, const GameTextStyle& style, const FontWidths& widths)
{
    const int width = id == kSpaceId || id == kUnderscoreId ? widths.Width(kSpaceId) : widths.Width(id);
    return (width + style.edge) * style.scaleX;
}

// Phase one: each word's and blank's width; tokens take no room.
void MeasurePieces(Pieces& split, const GameTextStyle& style, const FontWidths& widths)
{
    const std::string_view items = split.items;
    for (Piece& piece : split.pieces) {
        if (piece.kind == Piece::Kind::Space)
            piece.width = Advance(kSpaceId, style, widths);
        for (std::size_t i = piece.begin; piece.kind == Piece::Kind::Word && i < piece.end; ++i) {
            if (IsToken(items, i))
                ++i;
            else
                piece.width += Advance(GlyphIdOf(static_cast<unsigned char>(items[i]), style.menuRemap), style, widths);
        }
    }
}

// A line as a range of pieces.
struct LineRange {
    std::size_t first = 0;
    std::size_t end = 0;
    double width = 0;
    bool hasWord = false;
    bool wrapped = false;
};

// Phase two: the lines, broken at each `~n~` and before a word that would pass the alignment's limit
// (a word that fits no line at all still starts a new one).
std::vector<LineRange> BreakLines(const std::vector<Piece>& pieces, const GameTextStyle& style, double x)
{
    std::vector<LineRange> lines(1);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        if (piece.kind == Piece::Kind::Break) {
            lines.push_back({k + 1, k + 1});
            continue;
        }
        if (piece.kind == Piece::Kind::Word && lines.back().hasWord &&
            PassesWrap(style, x, lines.back().width + piece.width)) {
            lines.back().wrapped = true;
            lines.push_back({k, k});
        }
        lines.back().end = k + 1;
        lines.back().width += piece.width;
        lines.back().hasWord |= piece.kind == Piece::Kind::Word;
    }
    return lines;
}

// Phase three: each line aligned on the anchor and its glyphs placed, colour tokens followed.
GameText PlaceGlyphs(const Pieces& split, const std::vector<LineRange>& lines, const GameTextStyle& style,
                     const FontWidths& widths, double x, double y)
{
    GameText text;
    const std::vector<Piece>& pieces = split.pieces;
    const std::string_view items = split.items;
    Rgba8 colour = style.colour;
    double top = y;
    text.lines.reserve(lines.size());
    for (const LineRange& line : lines) {
        double width = line.width;
        // A wrapped right-aligned line leaves its trailing blank out.
        if (style.align == TextAlign::Right && line.wrapped && line.end > line.first &&
            pieces[line.end - 1].kind == Piece::Kind::Space)
            width -= pieces[line.end - 1].width;
        double pen = LeftEdgeAt(x, width, style.align);
        GameTextLine shown{pen, top, width, 0};
        for (std::size_t k = line.first; k < line.end; ++k) {
            const Piece& piece = pieces[k];
            for (std::size_t i = piece.begin; i < piece.end; ++i) {
                if (piece.kind == Piece::Kind::Word && IsToken(items, i)) {
                    colour = AfterToken(items[++i], colour);
                    continue;
                }
                ++shown.characters;
                const int id = piece.kind == Piece::Kind::Space
                                   ? kSpaceId
                                   : GlyphIdOf(static_cast<unsigned char>(items[i]), style.menuRemap);
                const bool drawn = id != kSpaceId && id != kUnderscoreId && id < kGlyphCells;
                // The game skips a glyph whose origin is off the screen.
                if (drawn && pen >= 0 && pen <= kFrameWidth && top >= 0 && top <= kFrameHeight) {
                    const double height = GlyphCellHeight(id, style.scaleY);
                    text.glyphs.push_back({id, pen, top, pen + kGlyphCellWidth * style.scaleX, top + height, colour});
                }
                pen += Advance(id, style, widths);
            }
        }
        text.lines.push_back(shown);
        top += LinePitch(style.scaleY);
    }
    return text;
}

}  // namespace

bool PassesWrap(const GameTextStyle& style, double x, double width)
{
    switch (style.align) {
    case TextAlign::Left: return x + width > style.wrapX;
    case TextAlign::Centre: return width > style.centreSize;
    case TextAlign::Right: return width > x - style.rightWrap;
    }
    return false;
}

GameText LayOutGameText(std::string_view bytes, const GameTextStyle& style, const FontWidths& widths, double x,
                        double y)
{
    if (!bytes.empty() && bytes.front() == '*')
        return {};
    Pieces split = SplitPieces(bytes);
    MeasurePieces(split, style, widths);
    return PlaceGlyphs(split, BreakLines(split.pieces, style, x), style, widths, x, y);
}

std::vector<std::string> GameTextLines(std::string_view bytes)
{
    std::vector<std::string> lines(1);
    if (!bytes.empty() && bytes.front() == '*')
        return {};
    const Pieces split = SplitPieces(bytes);
    for (const Piece& piece : split.pieces) {
        if (piece.kind == Piece::Kind::Break) {
            lines.emplace_back();
            continue;
        }
        for (std::size_t i = piece.begin; i < piece.end; ++i) {
            if (piece.kind == Piece::Kind::Word && IsToken(split.items, i))
                ++i;
            else
                lines.back().push_back(split.items[i]);
        }
    }
    return lines;
}

}  // namespace kelvaro
