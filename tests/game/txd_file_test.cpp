// The texture dictionary reader: the chunk tree, every pixel format decoded against texels worked out
// by hand, names without regard to case, broken files refused and unknown formats left out by name.
#include "game/txd_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/game/txd_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace kelvaro {
namespace {

using Texel = std::array<int, 4>;

// Gives red, green, blue and alpha as int, so they compare with plain numbers and a failure prints
// them as numbers instead of characters. Calling Image() also decodes the texture if that has not
// happened yet.
Texel TexelAt(const TxdTexture& t, int x, int y)
{
    const std::uint8_t* p = t.Image().At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The length of the row comes from the decoded image, so comparing it with a list of texels also
// checks the width.
std::vector<Texel> Row(const TxdTexture& t, int y)
{
    std::vector<Texel> row;
    for (int x = 0; x < t.Image().width; ++x)
        row.push_back(TexelAt(t, x, y));
    return row;
}

// The one texture of a dictionary written with the plan.
TxdTexture Only(const test::TxdTexturePlan& plan)
{
    const TxdFile txd = TxdFile::FromBytes(test::TxdBytes({plan}), "t.txd");
    // The streamed part runs only when the check fails, that is when there is a warning, so
    // front() is not called on an empty list.
    EXPECT_TRUE(txd.Warnings().empty()) << txd.Warnings().front();
    EXPECT_EQ(txd.Textures().size(), 1u);
    // The copy is decoded by the callers after `txd` is gone, so a texture has to keep what it
    // decodes from by itself. If none was read, an empty one is returned and the checks of the
    // caller fail in turn.
    return txd.Textures().empty() ? TxdTexture{} : txd.Textures().front();
}

const Texel kRed{255, 0, 0, 255};
const Texel kBlue{0, 0, 255, 255};

// The end colours are 16-bit words, low byte first: 0xF800 is red and 0x001F is blue. A byte of
// indices holds four texels from its lowest bits up, so E4, or 11 10 01 00, reads 0, 1, 2, 3. The
// length is given because the bytes hold a zero that would end a plain literal.
const std::string kFourColours("\x00\xF8\x1F\x00\xE4\xE4\xE4\xE4", 8);   // red > blue; every row 0, 1, 2, 3
// The same colours swapped: c0 = 0x001F is not above c1 = 0xF800, which selects the three-colour
// form in DXT1. 1B is 00 01 10 11, so a row reads 3, 2, 1, 0.
const std::string kThreeColours("\x1F\x00\x00\xF8\x1B\x1B\x1B\x1B", 8);  // blue <= red; every row 3, 2, 1, 0

// Four colours put two steps at thirds between the ends, 255 * 2 / 3 = 170 and 255 / 3 = 85. Three
// colours have one step in the middle, 255 / 2 = 127 rounded down, and index 3 is then transparent
// black.
TEST(TxdDxt, Dxt1BlocksInBothModes)
{
    const TxdTexture four = Only(test::DxtTexture("four", 1, 4, 4, kFourColours));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Row(four, y), (std::vector<Texel>{kRed, kBlue, {170, 0, 85, 255}, {85, 0, 170, 255}})) << y;

    const TxdTexture three = Only(test::DxtTexture("three", 1, 4, 4, kThreeColours));
    EXPECT_EQ(Row(three, 3), (std::vector<Texel>{{0, 0, 0, 0}, {127, 0, 127, 255}, kRed, kBlue}));

    // A 565 texture keeps no transparency: the fourth colour is opaque black.
    const TxdTexture opaque = Only(test::DxtTexture("opaque", 1, 4, 4, kThreeColours, true));
    EXPECT_EQ(TexelAt(opaque, 0, 0), (Texel{0, 0, 0, 255}));
}

TEST(TxdDxt, Dxt3AlphaNibblesAndFourColourBlocks)
{
    // Each byte holds two texels with the low nibble first, so 0x10 gives 0 to texel 0 and 1 to
    // texel 1. Times 17 spreads 0 to 15 over 0 to 255, with 15 * 17 = 255.
    const std::string alphas("\x10\x32\x54\x76\x98\xBA\xDC\xFE", 8);  // texel i has alpha i * 17
    const TxdTexture t = Only(test::DxtTexture("dxt3", 3, 4, 4, alphas + kThreeColours));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(TexelAt(t, i % 4, i / 4)[3], i * 17) << i;
    // DXT3 colours are always in the four-colour form, even when c0 <= c1.
    EXPECT_EQ(TexelAt(t, 0, 0), (Texel{170, 0, 85, 0}));
    // Index 2 lies a third of the way from blue to red: (2 * 255 + 0) / 3 = 170 for blue and 85
    // for red. The alpha of 17 comes from its own nibble and not from the colour block.
    EXPECT_EQ(TexelAt(t, 1, 0), (Texel{85, 0, 170, 17}));
}

TEST(TxdDxt, Dxt5AlphaInBothModes)
{
    // The codes are 3 bits each, lowest bits first. Three bytes taken together are 0xFAC688, which
    // is 76543210 in octal, so the texels get 0, 1, 2 up to 7, and the second three bytes repeat
    // this.
    const std::string indices("\x88\xC6\xFA\x88\xC6\xFA", 6);  // texel i uses code i % 8
    const TxdTexture eight =
        Only(test::DxtTexture("eight", 5, 4, 4, std::string("\xFF\x00", 2) + indices + kFourColours));
    // The first alpha is above the second, so the codes from 2 on are six steps in sevenths,
    // rounded down: 6 * 255 / 7 = 218, then 182, and so on to 36.
    const int eightCodes[] = {255, 0, 218, 182, 145, 109, 72, 36};
    const TxdTexture six = Only(test::DxtTexture("six", 5, 4, 4, std::string("\x00\xFF", 2) + indices + kFourColours));
    // The first alpha is not above the second, so codes 2 to 5 are steps in fifths, 51 apart,
    // while 6 and 7 are fixed at 0 and 255.
    const int sixCodes[] = {0, 255, 51, 102, 153, 204, 0, 255};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(TexelAt(eight, i % 4, i / 4)[3], eightCodes[i % 8]) << i;
        EXPECT_EQ(TexelAt(six, i % 4, i / 4)[3], sixCodes[i % 8]) << i;
    }
    // A texel with alpha 0 still keeps the blue of its colour block.
    EXPECT_EQ(TexelAt(eight, 1, 0), (Texel{0, 0, 255, 0}));
}

TEST(TxdDxt, LevelsSmallerThanABlockAreCropped)
{
    // A 2 x 1 level still takes a whole block of 8 bytes. Only the block's first two texels belong
    // to the image.
    const TxdTexture t = Only(test::DxtTexture("small", 1, 2, 1, kFourColours));
    EXPECT_EQ(t.Image().width, 2);
    EXPECT_EQ(t.Image().height, 1);
    EXPECT_EQ(Row(t, 0), (std::vector<Texel>{kRed, kBlue}));
}

TEST(TxdDxt, BlocksLieInRowsAndColumnsAndTheLastAreCropped)
{
    // Blocks left to right, then top to bottom: four colours, three colours, then the same again.
    const std::string blocks = kFourColours + kThreeColours + kThreeColours + kFourColours;
    const TxdTexture whole = Only(test::DxtTexture("whole", 1, 8, 8, blocks));
    // 6 x 7 texels round up to 2 x 2 blocks, the same 32 bytes as 8 x 8. The cropped image loses
    // columns 6 and 7 and row 7, so the checks in the loop use places that both images have.
    const TxdTexture cropped = Only(test::DxtTexture("cropped", 1, 6, 7, blocks));
    for (const TxdTexture* t : {&whole, &cropped}) {
        EXPECT_EQ(TexelAt(*t, 0, 0), kRed) << t->name;
        EXPECT_EQ(TexelAt(*t, 1, 3), kBlue) << t->name;
        EXPECT_EQ(TexelAt(*t, 4, 0), (Texel{0, 0, 0, 0})) << t->name;  // the three-colour block's index 3
        EXPECT_EQ(TexelAt(*t, 5, 3), (Texel{127, 0, 127, 255})) << t->name;
        EXPECT_EQ(TexelAt(*t, 0, 4), (Texel{0, 0, 0, 0})) << t->name;
        // Column 5 is the second of the right-hand block, and the fourth block has four colours
        // again, so this is index 1. Blocks read in columns instead of rows would still pass here,
        // as would swapped middle blocks, since those two are equal.
        EXPECT_EQ(TexelAt(*t, 5, 6), kBlue) << t->name;
    }
    EXPECT_EQ(cropped.Image().width, 6);
    EXPECT_EQ(cropped.Image().height, 7);
    EXPECT_EQ(TexelAt(whole, 7, 7), (Texel{85, 0, 170, 255}));
}

TEST(TxdPixels, EveryUncompressedFormat)
{
    std::string palette256(256 * 4, '\0');
    // Entries are four bytes in the order red, green, blue, alpha, so offset 4 is entry 1 and
    // offset 8 entry 2. The others stay zero, so a wrong index shows up as black.
    palette256.replace(4, 8, std::string("\x0A\x14\x1E\x28\x32\x3C\x46\x50", 8));  // 1: 10,20,30,40; 2: 50,60,70,80
    const std::string palette16 = palette256.substr(0, 16 * 4);
    const std::string palette32 = palette256.substr(0, 32 * 4);
    const struct {
        const char* what;
        std::uint32_t platform;
        std::uint32_t rasterFlags;
        // Decides the format on platform 9 when the reader knows the code. In the rows with 0
        // here, the raster flags decide instead.
        std::uint32_t format;
        int depth;
        std::string palette;
        // Bytes as they lie in the file, low byte first: in A8R8G8B8, 01 02 03 04 is blue, green,
        // red, alpha and reads {3, 2, 1, 4}. Narrow channels are spread to 0 to 255, so the word
        // 0x0F80 in A4R4G4B4 gives red 255, green 8 * 17 = 136 and alpha 0. A packed PAL4 byte
        // 0x21 is index 1, then 2.
        std::string level;
        Texel first;
        Texel second;
    } cases[] = {
        {"A8R8G8B8",
         9,
         0x500,
         21,
         32,
         "",
         std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
         {3, 2, 1, 4},
         {7, 6, 5, 8}},
        {"X8R8G8B8",
         9,
         0x600,
         22,
         32,
         "",
         std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8),
         {3, 2, 1, 255},
         {6, 5, 4, 255}},
        {"R8G8B8", 9, 0x600, 20, 24, "", std::string("\x01\x02\x03\x04\x05\x06", 6), {3, 2, 1, 255}, {6, 5, 4, 255}},
        {"A8B8G8R8",
         9,
         0x500,
         32,
         32,
         "",
         std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8),
         {1, 2, 3, 4},
         {5, 6, 7, 8}},
        {"A1R5G5B5", 9, 0x100, 25, 16, "", std::string("\x1F\x80\x00\x7C", 4), {0, 0, 255, 255}, {255, 0, 0, 0}},
        {"X1R5G5B5", 9, 0xA00, 24, 16, "", std::string("\x1F\x80\x00\x7C", 4), {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"R5G6B5", 9, 0x200, 23, 16, "", std::string("\x00\xF8\xE0\x07", 4), kRed, {0, 255, 0, 255}},
        {"A4R4G4B4", 9, 0x300, 26, 16, "", std::string("\x0F\xF0\x80\x0F", 4), {0, 0, 255, 255}, {255, 136, 0, 0}},
        {"L8", 9, 0x400, 50, 8, "", std::string("\x00\x80", 2), {0, 0, 0, 255}, {128, 128, 128, 255}},
        {"PAL8", 9, 0x2500, 41, 8, palette256, std::string("\x01\x02", 2), {10, 20, 30, 40}, {50, 60, 70, 80}},
        {"PAL4, 16 entries", 9, 0x4500, 41, 4, palette16, std::string("\x21", 1), {10, 20, 30, 40}, {50, 60, 70, 80}},
        {"PAL4, 32 entries", 9, 0x4500, 41, 4, palette32, std::string("\x21", 1), {10, 20, 30, 40}, {50, 60, 70, 80}},
        {"PAL4, a byte each",
         9,
         0x4500,
         41,
         8,
         palette16,
         std::string("\x01\x02", 2),
         {10, 20, 30, 40},
         {50, 60, 70, 80}},
        {"D3D8 565 by its flags", 8, 0x200, 0, 16, "", std::string("\x00\xF8\xE0\x07", 4), kRed, {0, 255, 0, 255}},
        {"D3D8 888 by its flags",
         8,
         0x600,
         0,
         32,
         "",
         std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8),
         {3, 2, 1, 255},
         {6, 5, 4, 255}},
        {"D3D9 code unknown: the flags",
         9,
         0x400,
         0,
         8,
         "",
         std::string("\x00\x80", 2),
         {0, 0, 0, 255},
         {128, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        // A new plan for each case, so no field of the one before stays set.
        test::TxdTexturePlan plan;
        plan.name = c.what;
        plan.platform = c.platform;
        plan.rasterFlags = c.rasterFlags;
        plan.format = c.format;
        plan.depth = c.depth;
        plan.width = 2;
        plan.palette = c.palette;
        plan.levels = {c.level};
        const TxdTexture t = Only(plan);
        ASSERT_EQ(t.Image().width, 2) << c.what;
        EXPECT_EQ(Row(t, 0), (std::vector<Texel>{c.first, c.second})) << c.what;
    }
}

TEST(TxdPixels, RowsPaddedInTheLevelAreSkipped)
{
    test::TxdTexturePlan plan;
    plan.name = "padded";
    plan.rasterFlags = 0x400;
    plan.format = 50;
    plan.depth = 8;
    plan.width = 2;
    plan.height = 2;
    // Eight bytes for two rows make 4 to a row, though two texels need only 2. Read without the
    // padding, the second row would start on EE instead of 03.
    plan.levels = {std::string("\x01\x02\xEE\xEE\x03\x04\xEE\xEE", 8)};  // rows padded to 4 bytes
    const TxdTexture t = Only(plan);
    EXPECT_EQ(TexelAt(t, 1, 0)[0], 2);
    EXPECT_EQ(TexelAt(t, 0, 1)[0], 3);
}

TEST(TxdFile, NamesCompareWithoutRegardToCaseAndOtherBlocksArePassedOver)
{
    // Fills the name field to its last byte, so the reader must stop at the field's length and not
    // look for a zero.
    std::string longName(32, 'x');
    const TxdFile txd = TxdFile::FromBytes(test::TxdBytes({test::DxtTexture("Font2", 1, 4, 4, kFourColours),
                                                           test::DxtTexture(longName, 1, 4, 4, kFourColours)}),
                                           "fonts.txd");
    ASSERT_NE(txd.Find("FONT2"), nullptr);
    EXPECT_EQ(txd.Find("font2")->name, "Font2");
    EXPECT_NE(txd.Find(longName), nullptr);  // 32 characters with no end mark
    EXPECT_EQ(txd.Find("font1"), nullptr);
}

TEST(TxdFile, ATextureIsDecodedTheFirstTimeItsImageIsAskedFor)
{
    const TxdFile txd =
        TxdFile::FromBytes(test::TxdBytes({test::DxtTexture("big", 1, 8, 4, kFourColours + kThreeColours),
                                           test::DxtTexture("other", 1, 4, 4, kFourColours)}),
                           "t.txd");
    ASSERT_EQ(txd.Textures().size(), 2u);
    const TxdTexture& big = txd.Textures()[0];
    // The size is known from the texture's header, so a caller can lay out a page without decoding
    // anything.
    EXPECT_EQ(big.width, 8);
    EXPECT_EQ(big.height, 4);
    EXPECT_FALSE(big.Decoded());
    const TxdTexture copy = big;  // as the page keeps it
    EXPECT_EQ(TexelAt(copy, 0, 0), kRed);
    EXPECT_TRUE(big.Decoded());
    // The copy and the texture it came from share one image. Decoding through either serves both,
    // and the same address shows that it was done once.
    EXPECT_EQ(&big.Image(), &copy.Image());
    EXPECT_FALSE(txd.Textures()[1].Decoded());
}

TEST(TxdFile, UnknownFormatsAreLeftOutByNameAndTheRestKept)
{
    test::TxdTexturePlan xbox = test::DxtTexture("xboxpic", 1, 4, 4, kFourColours);
    xbox.platform = 5;
    test::TxdTexturePlan cube = test::DxtTexture("cubepic", 1, 4, 4, kFourColours);
    // On the default platform of the plan, bit 2 of this field marks a cube map. With platform 8,
    // as in the next plan, the same value 2 is read as the DXT number.
    cube.flags87 |= 2;
    test::TxdTexturePlan dxt2 = test::DxtTexture("dxt2pic", 1, 4, 4, kFourColours);
    dxt2.platform = 8;
    dxt2.flags87 = 2;
    test::TxdTexturePlan depth = test::DxtTexture("depthpic", 1, 4, 4, kFourColours);
    depth.flags87 = 0;
    depth.format = 0;
    // With the format and the field above at 0, only the raster flags are left to name a format,
    // and 0x700 is none that the reader can decode.
    depth.rasterFlags = 0x700;
    test::TxdTexturePlan fourcc = test::DxtTexture("atipic", 1, 4, 4, kFourColours);
    fourcc.format = 0x31495441;  // "ATI1"
    // The one good texture comes last, so it is found only if the reader steps over each refused
    // one by its full length. The foreign version stamp gives a warning but does not stop the
    // reading.
    const TxdFile txd = TxdFile::FromBytes(
        test::TxdBytes({xbox, cube, dxt2, depth, fourcc, test::DxtTexture("back2", 1, 4, 4, kFourColours)}, 0x1003FFFF),
        "f.txd");
    EXPECT_EQ(txd.Textures().size(), 1u);
    EXPECT_NE(txd.Find("back2"), nullptr);
    // The order counts: the stamp's warning first, then one for each texture in the order of the
    // file.
    EXPECT_EQ(txd.Warnings(),
              (std::vector<std::string>{
                  "f.txd: written by RenderWare version stamp 0x1003FFFF, not the game's own 0x1803FFFF",
                  "f.txd: texture 'xboxpic' is for platform 0x5, not a PC texture",
                  "f.txd: texture 'cubepic' is in a format the preview cannot show (a cube map)",
                  "f.txd: texture 'dxt2pic' is in a format the preview cannot show (DXT2)",
                  "f.txd: texture 'depthpic' is in a format the preview cannot show (raster format 0x700)",
                  "f.txd: texture 'atipic' is in a format the preview cannot show (compressed as 0x31495441)",
              }));
}

TEST(TxdFile, BrokenFilesAreRefusedWithWhatIsWrong)
{
    const std::string good = test::TxdBytes({test::DxtTexture("back2", 1, 4, 4, kFourColours)});
    // Replaces as many bytes as it puts in, so the other offsets stay valid and each case breaks
    // one thing only.
    const auto patched = [&](std::size_t at, const std::string& with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // The root header is at 0, the count struct at 12, the texture at 28, its struct at 40, its fields from 52.
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty", "", "f.txd is not a texture dictionary"},
        {"a GXT", "\x04\x00\x08\x00TABL\x00\x00\x00\x00", "f.txd is not a texture dictionary"},
        {"root past the end", patched(4, std::string("\xFF\xFF\x00\x00", 4)),
         "f.txd: a block of 65535 bytes runs past the end of its parent"},
        {"cut short", good.substr(0, good.size() - 20),
         "f.txd: a block of " + std::to_string(good.size() - 12) + " bytes runs past the end of its parent"},
        {"no count", patched(12, std::string("\x03", 1)), "f.txd: the dictionary has no texture count"},
        {"far too many", patched(24, std::string("\xFF\xFF", 2)), "f.txd: holds 1 of its 65535 textures"},
        {"fewer than counted", patched(24, std::string("\x02", 1)), "f.txd: holds 1 of its 2 textures"},
        {"texture without struct", patched(40, std::string("\x02", 1)), "f.txd: texture 1 has no struct block"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { TxdFile::FromBytes(c.bytes, "f.txd"); }, test::FailsWith(c.error)) << c.what;
}

// A texture the game would load but the preview cannot use is left out alone, with why; the others
// in its dictionary are read.
TEST(TxdFile, OneTexturesProblemLeavesOutThatTextureAlone)
{
    // Starts from a good 4 x 4 texture and lets the lambda spoil it, so each case shows only what
    // is wrong with it. For example, 8 x 4 texels in DXT1 need two blocks, 16 bytes, and the level
    // still holds 8.
    const auto plan = [](auto change) {
        test::TxdTexturePlan t = test::DxtTexture("back2", 1, 4, 4, kFourColours);
        change(t);
        return t;
    };
    const struct {
        const char* what;
        test::TxdTexturePlan texture;
        std::string warning;
    } cases[] = {
        {"no name", plan([](auto& t) { t.name = ""; }), "f.txd: texture 1 has no name"},
        {"zero wide", plan([](auto& t) { t.width = 0; }), "f.txd: texture 'back2' is 0 x 4 texels"},
        {"too wide", plan([](auto& t) { t.width = 5000; }), "f.txd: texture 'back2' is 5000 x 4 texels"},
        {"level too small", plan([](auto& t) { t.width = 8; }),
         "f.txd: texture 'back2''s first level holds 8 bytes; its size needs 16"},
        {"no level data", plan([](auto& t) {
             // The count is set to 1 by hand, so the header promises a level that has no bytes
             // behind it.
             t.levels.clear();
             t.levelCount = 1;
         }),
         "f.txd: texture 'back2' has no level data"},
        {"palette past the block", plan([](auto& t) {
             // These flags ask for 256 palette entries of 4 bytes, 1024 in all, far more than this
             // small texture's block holds.
             t.rasterFlags = 0x2500;
             t.flags87 = 0;
             t.format = 41;
         }),
         "f.txd: texture 'back2''s palette runs past its block"},
    };
    // Stands after the broken texture in the dictionary, so finding it shows that the reader still
    // knew where the next one begins.
    const test::TxdTexturePlan good = test::RgbaTexture("back3", 1, 1, {1, 2, 3, 4});
    for (const auto& c : cases) {
        const TxdFile txd = TxdFile::FromBytes(test::TxdBytes({c.texture, good}), "f.txd");
        EXPECT_EQ(txd.Warnings(), std::vector<std::string>{c.warning + "; the texture is left out"}) << c.what;
        EXPECT_EQ(txd.Find("back2"), nullptr) << c.what;
        EXPECT_NE(txd.Find("back3"), nullptr) << c.what;
    }
}

// A real dictionary holds a 64 x 64 A8R8G8B8 texture whose level count is 0, followed by one level of
// 16,384 bytes: the game loads it, and the preview reads that level.
TEST(TxdFile, ATextureCountingNoLevelIsReadFromTheLevelThatFollows)
{
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 0);
    rgba[0] = 200;  // the top left texel's red
    test::TxdTexturePlan zero = test::RgbaTexture("radio_krose", 64, 64, rgba);
    zero.levelCount = 0;
    const TxdFile txd = TxdFile::FromBytes(test::TxdBytes({zero}), "f.txd");
    // The list is compared whole: the missing count is mentioned once, and the texture is kept all
    // the same.
    EXPECT_EQ(txd.Warnings(),
              std::vector<std::string>{
                  "f.txd: texture 'radio_krose' counts no mip level; its first level is read all the same"});
    const TxdTexture* texture = txd.Find("radio_krose");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Image().width, 64);
    EXPECT_EQ(texture->Image().pixels[0], 200);
}

// A texture of 8 x 4 texels with three smaller levels, each level one colour: red, green, blue, white.
test::TxdTexturePlan FourLevels()
{
    test::TxdTexturePlan plan = test::RgbaTexture("back", 8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 0));
    // Repeats one texel of four bytes, blue first, w * h times, so a wrong level is known by its
    // colour alone.
    const auto level = [](int w, int h, std::string bgra) {
        std::string bytes;
        for (int i = 0; i < w * h; ++i)
            bytes += bgra;
        return bytes;
    };
    // Each side halves down to 1 and stays there. The levels take 128, 32, 8 and 4 bytes, which a
    // later test uses to find the second one in the file.
    plan.levels = {level(8, 4, std::string("\x00\x00\xFF\xFF", 4)), level(4, 2, std::string("\x00\xFF\x00\xFF", 4)),
                   level(2, 1, std::string("\xFF\x00\x00\xFF", 4)), level(1, 1, std::string("\xFF\xFF\xFF\xFF", 4))};
    return plan;
}

// Both sides have to be covered: 5 x 3 is too large for the 4 x 2 level and gets the first, and 3
// x 1 is too wide for 2 x 1 and gets 4 x 2. A size of 0 x 0 gets the smallest level, and 9 x 1,
// which no level covers, gets the largest.
TEST(TxdLevels, TheSmallestLevelCoveringTheDrawnSizeIsDecoded)
{
    const TxdTexture t = Only(FourLevels());
    const Texel kGreen{0, 255, 0, 255};
    const Texel kWhite{255, 255, 255, 255};
    const struct {
        int coverWidth, coverHeight;
        int width, height;
        Texel colour;
    } cases[] = {
        {8, 4, 8, 4, kRed},  {5, 3, 8, 4, kRed},   {4, 2, 4, 2, kGreen}, {3, 1, 4, 2, kGreen},
        {2, 1, 2, 1, kBlue}, {1, 1, 1, 1, kWhite}, {0, 0, 1, 1, kWhite}, {9, 1, 8, 4, kRed},
    };
    for (const auto& c : cases) {
        const RgbaImage& image = t.ImageCovering(c.coverWidth, c.coverHeight);
        ASSERT_EQ(image.width, c.width) << c.coverWidth << " x " << c.coverHeight;
        EXPECT_EQ(image.height, c.height) << c.coverWidth << " x " << c.coverHeight;
        const std::uint8_t* p = image.At(0, 0);
        EXPECT_EQ((Texel{p[0], p[1], p[2], p[3]}), c.colour) << c.coverWidth << " x " << c.coverHeight;
    }
}

TEST(TxdLevels, ALevelThatDoesNotHoldItsTexelsFallsBackToTheFirst)
{
    test::TxdTexturePlan shortLevel = FourLevels();
    shortLevel.levels[1] = "\x00\xFF";  // 2 bytes for 4 x 2 texels
    test::TxdTexturePlan missing = FourLevels();
    missing.levels.resize(2);
    missing.levelCount = 4;  // counts levels the struct does not hold
    test::TxdTexturePlan countPastAnySize = FourLevels();
    // The four levels are all there, but an 8 x 4 texture cannot be halved 254 times, so the count
    // itself is not believable.
    countPastAnySize.levelCount = 255;
    for (const auto& plan : {shortLevel, missing, countPastAnySize}) {
        const TxdTexture t = Only(plan);
        // Asked for 1 x 1, the reader would pick a small level if it could use one; a width of 8
        // shows that it went back to the first. Only() has also checked that none of these plans
        // gives a warning.
        EXPECT_EQ(t.ImageCovering(1, 1).width, 8);
        EXPECT_EQ(TexelAt(t, 0, 0), kRed);
    }
    EXPECT_EQ(Only(missing).ImageCovering(4, 2).width, 4);  // the levels it holds are used
}

// Reading a dictionary file indexes it; a level's bytes are read from the file when it is first drawn,
// from the file as it was indexed: one changed since gives no picture rather than a wrong one.
TEST(TxdFile, ALevelsBytesAreReadFromTheFileWhenItIsFirstAskedFor)
{
    test::TempDir dir;
    const std::string path = dir.File("fronten2.txd");
    const std::string bytes = test::TxdBytes({FourLevels()});
    test::WriteText(path, bytes);
    // Kept so that the time of change can be put back after a write, which makes the file look the
    // same as when it was indexed.
    const auto indexedAt = std::filesystem::last_write_time(path);
    const TxdFile txd = TxdFile::FromFile(path);
    ASSERT_NE(txd.Find("back"), nullptr);
    const TxdTexture& t = *txd.Find("back");
    EXPECT_FALSE(t.Decoded());

    // Level 0's first texel turned blue on disk after the read, its time of change put back: the
    // image shows what the file holds now, so its bytes were not read with the index.
    std::string level0;
    for (int i = 0; i < 32; ++i)
        level0 += std::string("\x00\x00\xFF\xFF", 4);
    // Looks for all 128 bytes of the first level instead of counting headers, so the place stays
    // right if the writer lays them out differently.
    const std::size_t firstTexel = bytes.find(level0);
    const auto overwrite = [&](std::size_t at, const char* bgra) {
        // Opening for both reading and writing keeps the rest of the file, where writing alone
        // would empty it. The stream closes as the lambda ends, so the bytes are on disk before
        // the caller sets the time of change.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f.write(bgra, 4);
    };
    overwrite(firstTexel, "\xFF\x00\x00\xFF");
    std::filesystem::last_write_time(path, indexedAt);
    ASSERT_EQ(t.Image().width, 8);
    EXPECT_EQ(TexelAt(t, 0, 0), kBlue);
    EXPECT_TRUE(t.Decoded());

    // Changed again (a later time of change), and then cut short: no level is read from it.
    overwrite(firstTexel + 128 + 4, "\x00\x00\x00\xFF");
    std::filesystem::last_write_time(path, indexedAt + std::chrono::seconds(5));
    // The 4 x 2 level was not decoded before, so it needs the file, and the later time of change
    // is enough to get an empty image instead of an exception.
    EXPECT_TRUE(t.ImageCovering(4, 2).pixels.empty());
    std::filesystem::last_write_time(path, indexedAt);
    std::filesystem::resize_file(path, firstTexel + 8);
    // Uses yet another level, 2 x 1, because one that was already decoded would be answered from
    // memory without looking at the file.
    EXPECT_TRUE(t.ImageCovering(2, 1).pixels.empty());
    EXPECT_EQ(t.Image().width, 8);  // decoded before, and kept
}

TEST(TxdFile, AFileIsRefusedOrIndexedAsItsBytesAre)
{
    test::TempDir dir;
    const std::string good = test::TxdBytes({FourLevels()});
    std::string pastEnd = good;
    pastEnd[4] = '\x7F';  // the root block claims more bytes than the file holds
    const struct {
        const char* name;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"empty", "", "x.txd is not a texture dictionary"},
        {"root past the end", pastEnd, "runs past the end of its parent"},
        {"cut in a texture's struct", good.substr(0, 60), "runs past the end of its parent"},
    };
    const std::string path = dir.File("x.txd");
    // The same path is written again for each case, so every call of FromFile has to go by what
    // the file holds at that moment.
    for (const auto& c : cases) {
        test::WriteText(path, c.bytes);
        EXPECT_THAT([&] { TxdFile::FromFile(path); }, test::FailsWithTextHolding(c.failure)) << c.name;
    }
    test::WriteText(dir.File("x.txd"), good);
    // The good bytes under the same name are accepted, so the refusals above came from the
    // contents and not from the path.
    EXPECT_EQ(TxdFile::FromFile(dir.File("x.txd")).Textures().size(), 1u);
}

}  // namespace
}  // namespace kelvaro
