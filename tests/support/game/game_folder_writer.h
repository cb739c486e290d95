// A synthetic game folder for tests, benchmarks and screenshots: a GXT with the given texts, fonts.dat,
// fonts.txd with two atlases drawn from a small 5 x 7 bitmap font, and the four front-end dictionaries
// with plain pictures. Nothing of the real game is in it.
#pragma once

#include "fonts_dat_writer.h"
#include "gxt_writer.h"

#include <string>
#include <vector>

namespace kelvaro::test {

struct GameFolderPlan {
    std::vector<GxtEntry> texts;  // MAIN of the language's GXT
    std::string language = "american";
    int atlasSize = 256;   // the font atlases' width and height, in texels
    int pictureSize = 64;  // the background pictures' width and height
    bool gxt = true;
    bool fontsDat = true;
    bool fontsTxd = true;
    bool frontEnd = true;
    bool upperCaseNames = false;  // TEXT/AMERICAN.GXT, as the game spells them
    bool radioIcons = false;      // fronten1.txd holds the twelve radio station icons
    bool russianGlyphs = false;   // the fonts paint the Russian edition's letters in the accented cells
    std::string leftOutPicture;   // a picture fronten2.txd does not hold ("back5", "map")
    int radarTileSize = 0;        // > 0: models/gta3.img with the 144 radar tiles of that size
    // The dictionaries in the stock files' sizes and formats, their texels noise: DXT3 font atlases of
    // 512 x 512; DXT1 backgrounds of 512 x 512, back8 of 1024 x 512 and a map of 2048 x 2048; thirteen
    // DXT1 icons of 128 x 128 (the radio stations among them); a 256 x 256 A8R8G8B8 pointer.
    bool stockShapes = false;
    // With stockShapes: fronten2.txd as HD packs make it, its seven backgrounds and the map DXT5 of
    // 2048 x 2048 with full mip chains (about 45 MB).
    bool hdFrontEnd = false;
};

void WriteGameFolder(const std::string& folder, const GameFolderPlan& plan);

// The glyph widths the folder's fonts.dat holds: both fonts the same, measured from the bitmap font
// (and its Russian letters, with `russian`).
std::array<FontsDatFont, 2> BitmapFontWidths(bool russian = false);

// The shipped key dictionary's texts as GXT entries, so that every stock table has its texts.
std::vector<GxtEntry> ShippedKeyTexts();

}  // namespace kelvaro::test
