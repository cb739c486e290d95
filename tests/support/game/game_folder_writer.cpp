/*
 * Writes a game folder whose parts are switched on or off by a GameFolderPlan. WriteGameFolder
 * sends the text, width table, radar archive and dictionaries through one Write helper, which
 * applies the name spelling and creates directories. The dictionaries are either small drawn
 * pictures or, with stockShapes, noise in compressed formats. ForEachGlyphCell ties the drawn
 * atlases to fonts.dat: painting and measuring both walk it, so they cover the same cells when
 * given the same `russian` flag.
 */
#include "game_folder_writer.h"

#include "img_writer.h"
#include "tests/support/base/files.h"
#include "txd_writer.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace kelvaro::test {

namespace {

// 5 x 7 glyphs, rows from the top, '1' for ink.
const std::map<char, const char*>& BitmapFont()
{
    // Digit i is column i % 5 of row i / 5. Strings must be 35 digits long, since InkColumns and
    // AtlasPixels read that many without looking for the end.
    static const std::map<char, const char*> font{
        {'A', "01110100011000111111100011000110001"}, {'B', "11110100011000111110100011000111110"},
        {'C', "01110100011000010000100001000101110"}, {'D', "11110100011000110001100011000111110"},
        {'E', "11111100001000011110100001000011111"}, {'F', "11111100001000011110100001000010000"},
        {'G', "01110100011000010111100011000101111"}, {'H', "10001100011000111111100011000110001"},
        {'I', "01110001000010000100001000010001110"}, {'J', "00111000100001000010000101001001100"},
        {'K', "10001100101010011000101001001010001"}, {'L', "10000100001000010000100001000011111"},
        {'M', "10001110111010110101100011000110001"}, {'N', "10001100011100110101100111000110001"},
        {'O', "01110100011000110001100011000101110"}, {'P', "11110100011000111110100001000010000"},
        {'Q', "01110100011000110001101011001001101"}, {'R', "11110100011000111110101001001010001"},
        {'S', "01111100001000001110000010000111110"}, {'T', "11111001000010000100001000010000100"},
        {'U', "10001100011000110001100011000101110"}, {'V', "10001100011000110001100010101000100"},
        {'W', "10001100011000110101101011010101010"}, {'X', "10001100010101000100010101000110001"},
        {'Y', "10001100011000101010001000010000100"}, {'Z', "11111000010001000100010001000011111"},
        {'0', "01110100011001110101110011000101110"}, {'1', "00100011000010000100001000010001110"},
        {'2', "01110100010000100010001000100011111"}, {'3', "11111000100010000010000011000101110"},
        {'4', "00010001100101010010111110001000010"}, {'5', "11111100001111000001000011000101110"},
        {'6', "00110010001000011110100011000101110"}, {'7', "11111000010001000100010000100001000"},
        {'8', "01110100011000101110100011000101110"}, {'9', "01110100011000101111000010001001100"},
        {'-', "00000000000000011111000000000000000"}, {'.', "00000000000000000000000000110001100"},
        {'?', "01110100010000100010001000000000100"}, {'!', "00100001000010000100001000000000100"},
        {',', "00000000000000000000011000010001000"}, {'\'', "01100001000100000000000000000000000"},
        {'/', "00000000010001000100010001000000000"}, {':', "00000011000110000000011000110000000"},
        {'&', "01100100101010001000101011001001101"}, {'(', "00010001000100001000010000010000010"},
        {')', "01000001000001000010000100010001000"},
    };
    return font;
}

// The Russian edition's capitals in its cells (by byte), 5 x 7 as above; its small letters draw the same.
const std::map<unsigned char, const char*>& RussianBitmapFont()
{
    // The keys run without a gap from 0x80 to 0x95, and 0xAD stands apart, which is why
    // RussianCellsOf gives it a case of its own.
    static const std::map<unsigned char, const char*> font{
        {0x80, "10010101011010111101101011010110010"}, {0x81, "11111100001000011110100011000111110"},
        {0x82, "10001100011000101111000010000100001"}, {0x83, "00110010100101001010010101111110001"},
        {0x84, "10101101010111000100011101010110101"}, {0x85, "01110100010000100110000011000101110"},
        {0x86, "10001100011001110101110011000110001"}, {0x87, "01010001001000110011101011100110001"},
        {0x88, "11111100001000010000100001000010000"}, {0x89, "01010000001111110000111101000011111"},
        {0x8A, "00111010010100101001010010100111001"}, {0x8B, "11110100011000111110100011000111110"},
        {0x8C, "11111100011000110001100011000110001"}, {0x8D, "10001100011000111111100011000110001"},
        {0x8E, "10101101011010110101101011010111111"}, {0x8F, "01110100010000100111000011000101110"},
        {0x90, "00100011101010110101101010111000100"}, {0x91, "10010100101001010010100101111100001"},
        {0x92, "10101101011010110101101011111100001"}, {0x93, "11000010000100001110010010100101110"},
        {0x94, "10001100011000111101100111001111101"}, {0x95, "10000100001000011110100011000111110"},
        {0xAD, "01111100011000101111001010100110001"},
    };
    return font;
}

// The cells a Russian capital is drawn in: its own, its small letter's (0x17 on; я after Я) and the
// menu font's remapped capital cell.
std::vector<int> RussianCellsOf(unsigned char byte)
{
    // Byte 0x80 gives cells 96, 119 and 181, and 0xAD gives 141, 142 and 204. Under the general
    // rule 0xAD would reach 226, past the 208 widths a font holds.
    const int id = byte - 0x20;
    if (byte == 0xAD)
        return {id, id + 1, 204};
    return {id, id + 0x17, id + 85};
}

// The cells a character is drawn in: its own id, and in the menu font's remapped cells.
std::vector<int> CellsOf(char c)
{
    // 'A' gives cells 33, 65 and 155, '0' gives 16 and 144, '?' gives 31 and 91, '&' gives 6 and
    // 10. None of these collide with the Russian cells, so the drawing order does not matter.
    std::vector<int> cells{static_cast<unsigned char>(c) - 0x20};
    if (c >= 'A' && c <= 'Z') {
        cells.push_back(c + 32 - 0x20);  // the small letter draws the same in the test font
        cells.push_back(c - 0x20 + 122);
    } else if (c >= '0' && c <= '9') {
        cells.push_back(c - 0x20 + 128);
    } else if (c == '?') {
        cells.push_back(91);
    } else if (c == '&') {
        cells.push_back(10);
    }
    return cells;
}

int InkColumns(const char* bits)
{
    // Counts up to the rightmost inked column, blank columns on the left included: 'I' gives 4 and
    // '.' gives 3. A glyph without ink would give 0.
    int last = 0;
    for (int i = 0; i < 35; ++i)
        if (bits[i] == '1')
            last = std::max(last, i % 5 + 1);
    return last;
}

// Each glyph of the bitmap font (and of its Russian letters, with `russian`) with each cell it is
// drawn in.
template <class Each>
void ForEachGlyphCell(bool russian, Each each)
{
    for (const auto& [c, bits] : BitmapFont())
        for (const int id : CellsOf(c))
            each(bits, id);
    if (russian)
        for (const auto& [byte, bits] : RussianBitmapFont())
            for (const int id : RussianCellsOf(byte))
                each(bits, id);
}

// The glyphs white in alpha on a 16 x 12.8 grid, as the game's atlases are laid out; with `russian`,
// the Russian edition's letters in the accented letters' cells too.
std::vector<std::uint8_t> AtlasPixels(int size, bool russian)
{
    // All zero means transparent black, so whatever is not painted stays invisible.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const double cellW = size / 16.0;
    const double cellH = size / 12.8;
    // A font dot is a square of this many texels: 2 in a 256 atlas, 4 in a 512 one. The minimum of
    // 1 keeps glyphs visible in atlases narrower than 128, where the division would give 0.
    const int dot = std::max(1, static_cast<int>(cellW / 8));
    const auto paint = [&](const char* bits, int id) {
        // The glyph is set half a dot in from the left and centred vertically. In a 256 atlas
        // cells are 16 x 20, so 'A' in cell 33 (column 1, row 2) starts at x 17, y 43.
        const int x0 = static_cast<int>((id % 16) * cellW) + dot / 2;
        const int y0 = static_cast<int>((id / 16) * cellH + (cellH - 7 * dot) / 2);
        for (int i = 0; i < 35; ++i) {
            if (bits[i] != '1')
                continue;
            for (int dy = 0; dy < dot; ++dy)
                for (int dx = 0; dx < dot; ++dx) {
                    const int x = x0 + (i % 5) * dot + dx;
                    const int y = y0 + (i / 5) * dot + dy;
                    // Needed for the bottom row of cells, which the 12.8 grid cuts off. In a 256
                    // atlas, glyphs of cells 192 and up start at y 243 and are 14 texels high, so
                    // their last texel row would fall at 256, outside the buffer.
                    if (x >= 0 && y >= 0 && x < size && y < size)
                        std::fill_n(&rgba[(static_cast<std::size_t>(y) * size + x) * 4], 4, std::uint8_t{255});
                }
        }
    };
    ForEachGlyphCell(russian, paint);
    return rgba;
}

// A picture with a diagonal pattern in a colour of its own.
std::vector<std::uint8_t> PicturePixels(int size, int seed)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Diagonal stripes are 8 texels wide, and an odd seed swaps the light and dark ones.
            // Seeds 0 to 9 keep the colours within a byte; at 10 the red value would be 260 and
            // wrap.
            const bool stripe = ((x + y) / 8 + seed) % 2 == 0;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(60 + seed * 20), static_cast<std::uint8_t>(stripe ? 90 : 50),
                         static_cast<std::uint8_t>(200 - seed * 15), 255});
        }
    return rgba;
}

// WriteGameFolder spells out the same twelve names for its plain icons, so a change here has to be
// made there too.
constexpr const char* kRadioStations[] = {"radio_playback", "radio_krose",        "radio_KDST",   "radio_bounce",
                                          "radio_SFUR",     "radio_RLS",          "radio_RADIOX", "radio_csr",
                                          "radio_kjah",     "radio_mastersounds", "radio_wctr",   "radio_TPLAYER"};

std::string Named(const std::string& relative, bool upper)
{
    if (!upper)
        return relative;
    // Only ASCII letters change, so UTF-8 bytes beyond them survive. The folder itself is not
    // passed through here and keeps its spelling.
    std::string out = relative;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void Write(const std::string& folder, const std::string& relative, bool upper, const std::string& bytes)
{
    const std::filesystem::path path =
        std::filesystem::u8path(folder) / std::filesystem::u8path(Named(relative, upper));
    // The parent directory has to exist before the file can be written. Files already in the
    // folder are left alone unless they have the same name.
    std::filesystem::create_directories(path.parent_path());
    WriteText(path.u8string(), bytes);
}

// Block-compressed texels of a texture: noise, the same every run.
std::string DxtNoise(int kind, int width, int height)
{
    // Compressed texels come in 4 x 4 blocks of 8 bytes for kind 1 and 16 for the others: 512 x
    // 512 takes 131072 or 262144 bytes. A side below 4 would give no blocks at all.
    const std::size_t size = static_cast<std::size_t>(width / 4) * (height / 4) * (kind == 1 ? 8 : 16);
    std::string blocks(size, '\0');
    // The start value depends on the size alone, so textures of one kind and size share their
    // texels. The unsigned arithmetic wraps by design.
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(width * 7 + height);
    for (char& c : blocks) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        c = static_cast<char>(state >> 24);
    }
    return blocks;
}

TxdTexturePlan StockDxt(const std::string& name, int kind, int width, int height)
{
    return DxtTexture(name, kind, width, height, DxtNoise(kind, width, height));
}

// A block-compressed texture with its full chain of mip levels, down to 1 x 1.
TxdTexturePlan MipChainDxt(const std::string& name, int kind, int size)
{
    TxdTexturePlan plan = StockDxt(name, kind, size, size);
    // For 2048 this appends eleven levels, from 1024 down to 1. Sides 2 and 1 still take one whole
    // block, hence the minimum of 4.
    for (int side = size / 2; side >= 1; side /= 2)
        plan.levels.push_back(DxtNoise(kind, std::max(4, side), std::max(4, side)));
    return plan;
}

void WriteStockDictionaries(const std::string& folder, bool up, bool hdFrontEnd)
{
    Write(folder, "models/fonts.txd", up, TxdBytes({StockDxt("font2", 3, 512, 512), StockDxt("font1", 3, 512, 512)}));
    std::vector<TxdTexturePlan> backs;
    if (hdFrontEnd) {
        for (int i = 2; i <= 8; ++i)
            backs.push_back(MipChainDxt("back" + std::to_string(i), 5, 2048));
        backs.push_back(MipChainDxt("map", 5, 2048));
    } else {
        // Stops at 7 because back8 is wider than the others here and is added on its own. In the
        // HD branch it has the same shape and belongs to the loop.
        for (int i = 2; i <= 7; ++i)
            backs.push_back(StockDxt("back" + std::to_string(i), 1, 512, 512));
        backs.push_back(StockDxt("back8", 1, 1024, 512));
        backs.push_back(StockDxt("map", 1, 2048, 2048));
    }
    Write(folder, "models/fronten2.txd", up, TxdBytes(backs));
    std::vector<TxdTexturePlan> icons{StockDxt("arrow", 1, 128, 128)};
    for (const char* station : kRadioStations)
        icons.push_back(StockDxt(station, 1, 128, 128));
    Write(folder, "models/fronten1.txd", up, TxdBytes(icons));
    Write(folder, "models/fronten3.txd", up,
          TxdBytes({StockDxt("back8_top", 1, 256, 64), StockDxt("back8_right", 1, 64, 256)}));
    Write(folder, "models/fronten_pc.txd", up, TxdBytes({RgbaTexture("mouse", 256, 256, PicturePixels(256, 3))}));
}

}  // namespace

std::array<FontsDatFont, 2> BitmapFontWidths(bool russian)
{
    FontsDatFont font;
    // Cells without a glyph keep this width. The bitmap font has no space, so the value set for
    // cell 0 below is not overwritten by the measuring.
    font.prop.fill(20);
    font.prop[0] = 12;  // the space
    const auto measure = [&font](const char* bits, int id) {
        // Follows AtlasPixels at 512: 2 texels of left margin, 4 for a column, then 4 blank. 'I'
        // with 4 columns gives 22, a full-width glyph 26. A change to the margin or dot size there
        // must be repeated here. The widths stay in this scale whatever atlasSize is.
        font.prop[static_cast<std::size_t>(id)] = static_cast<int>(2 + InkColumns(bits) * 4 + 4);  // on a 512 atlas
    };
    ForEachGlyphCell(russian, measure);
    return {font, font};
}

void WriteGameFolder(const std::string& folder, const GameFolderPlan& plan)
{
    const bool up = plan.upperCaseNames;
    if (plan.gxt)
        Write(folder, "text/" + plan.language + ".gxt", up, GxtBytes({plan.texts, true, {}, {}}));
    if (plan.fontsDat)
        Write(folder, "data/fonts.dat", up, FontsDatText(BitmapFontWidths(plan.russianGlyphs)));
    if (plan.radarTileSize > 0)
        Write(folder, "models/gta3.img", up, RadarTilesImg(plan.radarTileSize));
    // Returns early, so fontsTxd, frontEnd, radioIcons, leftOutPicture and the two picture sizes
    // have no effect with stockShapes. The GXT, fonts.dat and radar archive are already written by
    // then and follow their own settings.
    if (plan.stockShapes) {
        WriteStockDictionaries(folder, up, plan.hdFrontEnd);
        return;
    }
    if (plan.fontsTxd) {
        // One atlas serves both fonts, in line with BitmapFontWidths giving both the same widths.
        const std::vector<std::uint8_t> atlas = AtlasPixels(plan.atlasSize, plan.russianGlyphs);
        Write(folder, "models/fonts.txd", up,
              TxdBytes({RgbaTexture("font2", plan.atlasSize, plan.atlasSize, atlas),
                        RgbaTexture("font1", plan.atlasSize, plan.atlasSize, atlas)}));
    }
    if (plan.frontEnd) {
        const int n = plan.pictureSize;
        std::vector<TxdTexturePlan> backs;
        // The picture number is also its seed, so the backgrounds differ in colour. A
        // leftOutPicture that names none of them removes nothing.
        for (int i = 2; i <= 8; ++i)
            if ("back" + std::to_string(i) != plan.leftOutPicture)
                backs.push_back(RgbaTexture("back" + std::to_string(i), n, n, PicturePixels(n, i)));
        if (plan.leftOutPicture != "map")
            backs.push_back(RgbaTexture("map", n, n, PicturePixels(n, 5)));
        std::vector<TxdTexturePlan> icons{RgbaTexture("arrow", 16, 16, PicturePixels(16, 0))};
        if (plan.radioIcons)
            for (const char* station :
                 {"radio_playback", "radio_krose", "radio_KDST", "radio_bounce", "radio_SFUR", "radio_RLS",
                  "radio_RADIOX", "radio_csr", "radio_kjah", "radio_mastersounds", "radio_wctr", "radio_TPLAYER"})
                icons.push_back(RgbaTexture(station, 16, 16, PicturePixels(16, 4)));
        Write(folder, "models/fronten1.txd", up, TxdBytes(icons));
        Write(folder, "models/fronten2.txd", up, TxdBytes(backs));
        Write(folder, "models/fronten3.txd", up,
              TxdBytes({RgbaTexture("back8_top", 16, 16, PicturePixels(16, 1)),
                        RgbaTexture("back8_right", 16, 16, PicturePixels(16, 2))}));
        Write(folder, "models/fronten_pc.txd", up, TxdBytes({RgbaTexture("mouse", 16, 16, PicturePixels(16, 3))}));
    }
}

std::vector<GxtEntry> ShippedKeyTexts()
{
    std::istringstream in(ReadText(KELVARO_SHIPPED_DATA "/GXTKeys.ini"));
    std::vector<GxtEntry> entries;
    for (std::string line; std::getline(in, line);) {
        // Lines of a file with Windows line endings may still end in a carriage return, which
        // would otherwise become part of the text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Splits at the first equals sign, so "KEY=a=b" gives the text "a=b". Spaces around it are
        // kept, and a repeated key yields a repeated entry.
        const auto equals = line.find('=');
        if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos)
            continue;
        entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return entries;
}

}  // namespace kelvaro::test
