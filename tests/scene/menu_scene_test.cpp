// The scene of a table: the clear and background, each text role's font, scale, outline, colour and
// place, missing keys, the language, the dictionary without a GXT, stand-in boxes without a font, and
// every stock table with a whole synthetic game folder.
#include "scene/menu_scene.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/support/game/txd_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace kelvaro {
namespace {

using testing::Contains;
using testing::Not;

// Every glyph 10 wide, the space 5.
std::string TenWideFontsDat()
{
    std::array<test::FontsDatFont, 2> fonts;
    for (auto& font : fonts) {
        font.prop.fill(10);
        font.prop[0] = 5;
    }
    return test::FontsDatText(fonts);
}

struct AssetsPlan {
    std::vector<test::GxtEntry> texts = {
        {"FET_TTL", "Ab"}, {"FEL_LBL", "ab"}, {"FEM_AB", "ab"}, {"FEM_CD", "AB"}, {"FEM_TWO", "A~n~B"}};
    bool gxt = true;
    bool fonts = true;
    bool frontEnd = true;
    GameLanguage language = GameLanguage::American;
};

GameAssets Assets(const AssetsPlan& plan)
{
    GameAssets assets;
    assets.language = plan.language;
    assets.textsFile = "text/" + GameLanguageName(plan.language) + ".gxt";
    if (plan.gxt)
        assets.texts = GxtTexts::FromBytes(test::GxtBytes({plan.texts, true, {}, {}}), assets.textsFile);
    if (plan.fonts) {
        assets.widths = FontsDat::FromText(TenWideFontsDat(), "fonts.dat");
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        assets.fonts = TxdFile::FromBytes(
            test::TxdBytes({test::RgbaTexture("font2", 4, 4, white), test::RgbaTexture("FONT1", 4, 4, white)}),
            "fonts.txd");
    }
    if (plan.frontEnd)
        assets.frontEnd.push_back(TxdFile::FromBytes(
            test::TxdBytes({test::RgbaTexture("Back3", 2, 2, std::vector<std::uint8_t>(16, 255))}), "fronten2.txd"));
    return assets;
}

// A table on screen 1 (a title, back3 in the corner): the label, a left, a right and a centred line,
// and a line whose key the GXT lacks.
MenuLayout Layout()
{
    return LayOutMenu(
        test::TableOf("FET_TTL",
                      {test::TableLine(1, "FEL_LBL", 0, 0, 0), test::TableLine(2, "FEM_AB", 0, 80, 150, 1),
                       test::TableLine(2, "FEM_CD", 0, 600, 180, 2), test::TableLine(2, "FEM_TWO", 0, 320, 210, 0),
                       test::TableLine(2, "FEM_NO", 0, 320, 240, 0)}),
        1);
}

std::vector<std::string> Lines(const MenuScene& scene)
{
    std::vector<std::string> lines;
    for (const ScenePrimitive& p : scene.primitives)
        lines.push_back(SceneLine(p));
    return lines;
}

MenuScene SceneOf(const AssetsPlan& plan, int current = -1, KeyLookup dictionary = {})
{
    const GameAssets assets = Assets(plan);
    return BuildMenuScene(Layout(), {&assets, std::move(dictionary), current, {}, {}});
}

TEST(MenuScene, TheFrameIsClearedThenTheBackgroundDrawn)
{
    const std::vector<std::string> lines = Lines(SceneOf({}));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "fill -5.00 -5.00 645.00 453.00 0 0 0 255");
    EXPECT_EQ(lines[1], "sprite Back3 384.00 0.00 640.00 256.00 255 255 255 255");  // the name as stored
}

TEST(MenuScene, EachTextRoleIsDrawnWithItsFontScaleEdgeAndColour)
{
    AssetsPlan french;
    french.language = GameLanguage::French;
    const struct {
        const char* what;
        AssetsPlan plan;
        int current;
        std::vector<std::string> glyphs;
    } cases[] = {
        {"title: GOTHIC, direct ids, 1.3 x 2.1, edge 1",
         {},
         -1,
         {"glyph font2 33 40.00 28.00 81.60 70.00 172 203 241 255 1",
          "glyph font2 66 54.30 28.00 95.90 70.00 172 203 241 255 1"}},
        {"label: SUBTITLES in font1, 0.49 x 1.2, edge 2",
         {},
         -1,
         {"glyph FONT1 65 60.00 97.00 75.68 121.00 74 90 107 255 2",
          "glyph FONT1 66 65.88 97.00 81.56 121.00 74 90 107 255 2"}},
        {"label in French: x 0.8",
         french,
         -1,
         {"glyph FONT1 65 60.00 97.00 72.54 121.00 74 90 107 255 2",
          "glyph FONT1 66 64.70 97.00 77.25 121.00 74 90 107 255 2"}},
        {"left line: MENU remapped to capitals, 0.7 x 1.0, edge 2",
         {},
         -1,
         {"glyph font2 155 80.00 150.00 102.40 170.00 74 90 107 255 2",
          "glyph font2 156 88.40 150.00 110.80 170.00 74 90 107 255 2"}},
        {"the current line in the highlight colour",
         {},
         1,
         {"glyph font2 155 80.00 150.00 102.40 170.00 172 203 241 255 2"}},
        {"right line: ends at its X",
         {},
         -1,
         {"glyph font2 155 583.20 180.00 605.60 200.00 74 90 107 255 2",
          "glyph font2 156 591.60 180.00 614.00 200.00 74 90 107 255 2"}},
        {"centred line with ~n~: each line centred, 18 lower",
         {},
         -1,
         {"glyph font2 155 315.80 210.00 338.20 230.00 74 90 107 255 2",
          "glyph font2 156 315.80 228.00 338.20 248.00 74 90 107 255 2"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = Lines(SceneOf(c.plan, c.current));
        for (const std::string& glyph : c.glyphs)
            EXPECT_THAT(lines, Contains(glyph)) << c.what;
    }
}

TEST(MenuScene, AKeyMissingFromTheGxtDrawsNothingAndIsWarned)
{
    const MenuScene scene = SceneOf({});
    EXPECT_EQ(scene.warnings, (std::vector<std::string>{"text/american.gxt has no key 'FEM_NO'"}));
    EXPECT_FALSE(scene.lineBoxes[4]);
    ASSERT_TRUE(scene.lineBoxes[1]);
    EXPECT_DOUBLE_EQ(scene.lineBoxes[1]->left, 80);
    EXPECT_DOUBLE_EQ(scene.lineBoxes[1]->right, 80 + 2 * 8.4);  // the sum of the advances
    EXPECT_TRUE(scene.usesGameFiles);
}

TEST(MenuScene, WithoutAGxtTheDictionaryGivesTheTexts)
{
    AssetsPlan plan;
    plan.gxt = false;
    const KeyLookup dictionary = [](const std::string& key) {
        return key == "FEM_AB" ? std::string("Ab") : std::string();
    };
    const std::vector<std::string> lines = Lines(SceneOf(plan, -1, dictionary));
    EXPECT_THAT(lines, Contains("glyph font2 155 80.00 150.00 102.40 170.00 74 90 107 255 2"));
    // A key the dictionary lacks shows as [KEY]: '[' is glyph 59.
    EXPECT_THAT(lines, Contains(testing::StartsWith("glyph font2 59 ")));
}

TEST(MenuScene, WithoutTheFontEachTextLineIsAStandInBox)
{
    AssetsPlan plan;
    plan.fonts = false;
    const MenuScene scene = SceneOf(plan);
    const std::vector<std::string> lines = Lines(scene);
    EXPECT_THAT(lines,
                Contains("box 40.00 28.00 89.40 70.00 172 203 241 255 AB"));  // capitals, 19 a character at scale 1
    EXPECT_THAT(lines, Contains("box 60.00 97.00 78.62 121.00 74 90 107 255 ab"));  // the label keeps its case
    EXPECT_THAT(lines, Contains("box 313.35 210.00 326.65 230.00 74 90 107 255 A"));
    EXPECT_THAT(lines, Contains("box 313.35 228.00 326.65 248.00 74 90 107 255 B"));
    EXPECT_THAT(lines, Not(Contains(testing::StartsWith("glyph "))));
    EXPECT_TRUE(scene.usesGameFiles);  // the background still came from the game
}

TEST(MenuScene, TextsEditedAndNotWrittenAreDrawnInPlaceOfTheGxts)
{
    AssetsPlan plan;
    plan.fonts = false;
    const GameAssets assets = Assets(plan);
    const auto edited = [](const std::string& key) {
        return key == "FEM_AB" || key == "FEM_NO" ? std::optional<std::string>("New") : std::nullopt;
    };
    const MenuScene scene = BuildMenuScene(Layout(), {&assets, {}, -1, {}, edited});
    EXPECT_TRUE(scene.warnings.empty());  // the key the GXT lacks has a text now
    EXPECT_TRUE(scene.lineBoxes[4]);
    std::vector<std::string> texts;
    for (const ScenePrimitive& p : scene.primitives)
        if (p.kind == ScenePrimitive::Kind::Box)
            texts.push_back(p.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"AB", "ab", "NEW", "AB", "A", "B", "NEW"}));
}

TEST(MenuScene, ABackgroundTheDictionariesLackIsWarnedAndNotDrawn)
{
    GameAssets assets = Assets({});
    assets.frontEnd.front() = TxdFile::FromBytes(test::TxdBytes({}), "fronten2.txd");
    const MenuScene scene = BuildMenuScene(Layout(), {&assets, {}, -1, {}, {}});
    EXPECT_THAT(Lines(scene), Not(Contains(testing::StartsWith("sprite "))));
    EXPECT_THAT(scene.warnings,
                Contains("the background 'back3' is in none of models/fronten1.txd, fronten2.txd, fronten3.txd and "
                         "fronten_pc.txd"));
}

TEST(MenuScene, WithoutAGameFolderTheSceneStandsIn)
{
    const KeyLookup dictionary = [](const std::string&) { return std::string("Go"); };
    const MenuScene scene = BuildMenuScene(Layout(), {nullptr, dictionary, -1, {}, {}});
    EXPECT_FALSE(scene.usesGameFiles);
    EXPECT_TRUE(scene.warnings.empty());
    EXPECT_THAT(Lines(scene), Contains("box 80.00 150.00 106.60 170.00 74 90 107 255 GO"));
}

// Stand-ins break where the game breaks: the label before passing its wrap at 600, measured in the
// stand-in font (here 10 units a character, in the size and weight the role asks for).
TEST(MenuScene, StandInTextsWrapWhereTheGameWraps)
{
    std::vector<std::pair<double, bool>> fonts;
    const StandInMeasure measure = [&](const std::string& text, double size, bool bold) {
        fonts.emplace_back(size, bold);
        return 10.0 * static_cast<double>(text.size());
    };
    const std::string word(9, 'w');  // with its blank, 100 units
    const KeyLookup dictionary = [&](const std::string& key) {
        return key == "FEL_LBL" ? word + ' ' + word + ' ' + word + ' ' + word + ' ' + word + ' ' + word : "Go";
    };
    const MenuScene scene = BuildMenuScene(Layout(), {nullptr, dictionary, -1, measure, {}});
    std::vector<std::string> label;
    for (const ScenePrimitive& p : scene.primitives)
        if (p.line == 0)
            label.push_back(SceneLine(p));
    // From x 60, five words end at 549 and a sixth would pass 600; the next line is 18 x 1.2 lower.
    EXPECT_THAT(label, testing::ElementsAre("box 60.00 97.00 550.00 121.00 74 90 107 255 " + word + ' ' + word + ' ' +
                                                word + ' ' + word + ' ' + word,
                                            "box 60.00 118.60 150.00 142.60 74 90 107 255 " + word));
    EXPECT_THAT(fonts, Contains(std::pair(20.0, false)));  // the label's font keeps its weight
    EXPECT_THAT(fonts, Contains(std::pair(36.0, true)));   // the title's
    ASSERT_TRUE(scene.lineBoxes[0]);
    EXPECT_DOUBLE_EQ(scene.lineBoxes[0]->bottom, 142.6);  // both lines are the label's to pick
}

// The audio settings draw the radio stations' icons from fronten1.txd: the first station current, large
// and opaque, the others small and faint in a row; an icon the folder lacks is left out.
TEST(MenuScene, TheAudioSettingsShowTheRadioStationsIcons)
{
    GameAssets assets = Assets({});
    const std::vector<std::uint8_t> white(4, 255);
    assets.frontEnd.push_back(TxdFile::FromBytes(
        test::TxdBytes({test::RgbaTexture("radio_playback", 1, 1, white), test::RgbaTexture("radio_krose", 1, 1, white),
                        test::RgbaTexture("RADIO_TPLAYER", 1, 1, white)}),
        "fronten1.txd"));
    const MenuLayout layout = LayOutMenu(test::TableOf("FEH_AUD", {test::TableLine(2, "FEA_BAC", 0, 320, 150, 0)}), 3);
    std::vector<std::string> sprites;
    for (const std::string& line : Lines(BuildMenuScene(layout, {&assets, {}, -1, {}, {}})))
        if (line.rfind("sprite radio", 0) == 0 || line.rfind("sprite RADIO", 0) == 0)
            sprites.push_back(line);
    EXPECT_THAT(sprites, testing::ElementsAre("sprite radio_playback 32.00 290.00 92.00 350.00 255 255 255 255",
                                              "sprite radio_krose 91.00 300.00 126.00 335.00 255 255 255 30",
                                              "sprite RADIO_TPLAYER 561.00 300.00 596.00 335.00 255 255 255 30"));
    // The station the settings hold is the large one; radio off makes none large.
    const auto spritesWith = [&assets](int station) {
        FrontEndState state;
        state.settings.station = station;
        const MenuLayout audio =
            LayOutMenu(test::TableOf("FEH_AUD", {test::TableLine(2, "FEA_BAC", 0, 320, 150, 0)}), 3, state);
        std::vector<std::string> found;
        for (const std::string& line : Lines(BuildMenuScene(audio, {&assets, {}, -1, {}, {}})))
            if (line.rfind("sprite ", 0) == 0 &&
                (line.find("radio_") != std::string::npos || line.find("RADIO_") != std::string::npos))
                found.push_back(line);
        return found;
    };
    EXPECT_THAT(spritesWith(12),
                testing::ElementsAre("sprite radio_playback 44.00 300.00 79.00 335.00 255 255 255 30",
                                     "sprite radio_krose 91.00 300.00 126.00 335.00 255 255 255 30",
                                     "sprite RADIO_TPLAYER 549.00 290.00 609.00 350.00 255 255 255 255"));
    EXPECT_THAT(spritesWith(13), Not(Contains(testing::HasSubstr(" 255 255 255 255"))));
    // Another screen draws none.
    const MenuLayout display = LayOutMenu(test::TableOf("FEH_DIS", {test::TableLine(2, "FEA_BAC", 0, 320, 150, 0)}), 4);
    EXPECT_THAT(Lines(BuildMenuScene(display, {&assets, {}, -1, {}, {}})), Not(Contains(testing::HasSubstr("radio_"))));
}

TEST(MenuScene, EveryStockTableWithASyntheticGameFolder)
{
    test::TempDir dir;
    test::GameFolderPlan plan;
    plan.texts = test::ShippedKeyTexts();
    plan.atlasSize = 64;
    plan.pictureSize = 8;
    test::WriteGameFolder(dir.Path(), plan);
    const GameAssets assets = ReadGameFolder(dir.Path(), GameLanguage::American);
    ASSERT_TRUE(assets.warnings.empty()) << assets.warnings.front();
    const std::vector<MenuTable> tables = test::GameTables();
    for (int n = 0; n < kTableCount; ++n) {
        const MenuLayout layout = LayOutMenu(tables[static_cast<std::size_t>(n)], n);
        const MenuScene scene = BuildMenuScene(layout, {&assets, {}, 0, {}, {}});
        const std::vector<std::string> lines = Lines(scene);
        const bool hasBackground = !layout.artwork.Empty();
        EXPECT_EQ(lines[1].rfind("sprite ", 0) == 0, hasBackground) << n;
        const bool drawsText =
            layout.title.drawn || !layout.helper.key.empty() || n == kControlsListScreen ||
            std::any_of(layout.lines.begin(), layout.lines.end(), [](const PlacedLine& p) { return p.drawn; });
        EXPECT_EQ(
            std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("glyph ", 0) == 0; }),
            drawsText)
            << n;
        // Only the map's zone name stands in: the game takes it from its zone data.
        const auto standsIn = [n](const std::string& l) {
            return l.rfind("box ", 0) == 0 && !(n == kMapScreen && l.size() > 7 && l.substr(l.size() - 7) == " GANTON");
        };
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), standsIn)) << n;
    }
}

// The settings as the game draws them: each value from its GXT key in the line's colour, a line whose
// inputs do nothing dim (label and value, also when current), and the helper line bottom right.
TEST(MenuScene, ValuesDimLinesAndTheHelperAreDrawnAsTheGameDrawsThem)
{
    AssetsPlan plan;
    plan.texts = {{"FEM_MIP", "MIP"}, {"FEM_WID", "WIDE"}, {"FEM_ON", "ON"}, {"FEM_OFF", "OFF"}, {"FET_MIG", "ADJ"}};
    const GameAssets assets = Assets(plan);
    const MenuTable table = test::TableOf(
        "", {test::TableLine(43, "FEM_MIP", 12, 57, 150, 1), test::TableLine(26, "FEM_WID", 12, 57, 180, 1)});
    struct Case {
        const char* what;
        FrontEndMode mode;
        int current;
        Rgba8 mipColour;
    };
    const Case cases[] = {
        {"in a game mip mapping is dim, current or not", FrontEndMode::InGame, 0, {14, 30, 47, 255}},
        {"before a game it is a plain line", FrontEndMode::MainMenu, -1, {74, 90, 107, 255}},
        {"before a game, current", FrontEndMode::MainMenu, 0, {172, 203, 241, 255}},
    };
    for (const Case& c : cases) {
        FrontEndState state;
        state.mode = c.mode;
        const MenuScene scene =
            BuildMenuScene(LayOutMenu(table, 27, state, c.current), {&assets, {}, c.current, {}, {}});
        std::map<int, std::vector<ScenePrimitive>> glyphs;
        for (const ScenePrimitive& p : scene.primitives)
            if (p.kind == ScenePrimitive::Kind::Glyph)
                glyphs[p.line].push_back(p);
        ASSERT_EQ(glyphs[0].size(), 5u) << c.what;  // MIP and ON
        for (const ScenePrimitive& g : glyphs[0])
            EXPECT_EQ(g.colour, c.mipColour) << c.what;
        ASSERT_EQ(glyphs[1].size(), 7u) << c.what;  // WIDE and OFF
        // Right-aligned at the value column's x 600: the last glyph's advance (10 + the edge) ends there.
        EXPECT_NEAR(glyphs[1].back().box.left, 600 - 11 * 0.7, 0.01) << c.what;
        // The helper: white, right-aligned at x 610, its bottom at y 438.
        ASSERT_EQ(glyphs[kNoLine].size(), 3u) << c.what;
        EXPECT_EQ(glyphs[kNoLine].back().colour, (Rgba8{255, 255, 255, 255})) << c.what;
        EXPECT_NEAR(glyphs[kNoLine].back().box.left, 610 - 10 * 0.4, 0.01) << c.what;
        EXPECT_NEAR(glyphs[kNoLine].back().box.bottom, 438, 0.01) << c.what;
    }
}

// The controls list is the game's own drawing: a header, the panel, one row an action with the first
// chosen, more rows closer together with a joypad, and Back; no title of the table.
TEST(MenuScene, TheControlsListIsDrawnAsTheGamesCodeDrawsIt)
{
    AssetsPlan plan;
    plan.gxt = false;  // the dictionary's stand-ins: every key has a text
    plan.fonts = false;
    const GameAssets assets = Assets(plan);
    const auto boxes = [&assets](int controlMethod) {
        FrontEndState state;
        state.settings.controlMethod = controlMethod;
        const MenuScene scene = BuildMenuScene(LayOutMenu(test::TableOf("FET_CTL", {}), kControlsListScreen, state),
                                               {&assets, [](const std::string& key) { return key; }, -1, {}, {}});
        std::vector<std::string> lines = Lines(scene);
        lines.erase(lines.begin());  // the clear
        return lines;
    };
    const std::vector<std::string> mouse = boxes(0);
    ASSERT_GE(mouse.size(), 5u);
    EXPECT_THAT(mouse[0], testing::StartsWith("box 48.00 11.00 "));  // the header, left ...
    EXPECT_THAT(mouse[0], testing::EndsWith(" FET_CFT"));
    EXPECT_THAT(mouse[1], testing::EndsWith(" FET_SCN"));  // ... and the control method right
    EXPECT_EQ(mouse[2], "fill 20.00 50.00 620.00 398.00 49 101 148 100");
    EXPECT_EQ(mouse[3], "fill 260.00 70.00 620.00 80.00 172 203 241 255");
    EXPECT_THAT(mouse[4], testing::StartsWith("box 40.00 69.00 "));
    EXPECT_THAT(mouse[4], testing::EndsWith(" FEC_FIR"));
    EXPECT_THAT(mouse[5], testing::StartsWith("box 40.00 84.00 "));  // 15 apart
    EXPECT_EQ(mouse.size(), 4u + 22 + 2);
    EXPECT_THAT(mouse[mouse.size() - 2], testing::EndsWith(" FEDS_TB"));
    EXPECT_THAT(mouse.back(), testing::EndsWith(" FET_CIG"));  // the helper line
    EXPECT_THAT(mouse, Not(Contains(testing::HasSubstr("FET_CTL"))));

    const std::vector<std::string> joypad = boxes(1);
    EXPECT_THAT(joypad[1], testing::EndsWith(" FET_CCN"));
    EXPECT_THAT(joypad[5], testing::StartsWith("box 40.00 80.00 "));  // 11 apart
    EXPECT_EQ(joypad.size(), 4u + 28 + 2);
}

// While the user tracks are scanned the game's message box covers the page, on top of everything.
TEST(MenuScene, TheScanBoxCoversTheUserTracksPage)
{
    AssetsPlan plan;
    plan.texts.push_back({"FEA_SMP", "A~n~~n~B"});
    const GameAssets assets = Assets(plan);
    FrontEndState scanning;
    scanning.scanning = true;
    const auto lines = [&assets](int screen, const FrontEndState& state) {
        return Lines(BuildMenuScene(
            LayOutMenu(test::TableOf("FET_TTL", {test::TableLine(6, "FEM_AB", 11, 57, 150, 1)}), screen, state),
            {&assets, {}, 0, {}, {}}));
    };
    const std::vector<std::string> box = lines(26, scanning);
    const auto black = std::find(box.begin(), box.end(), "fill 95.00 125.00 545.00 283.00 0 0 0 255");
    ASSERT_NE(black, box.end());
    EXPECT_EQ(box.end() - black, 1 + 2 + 2);  // the box, two glyphs on three lines, the bar and its square
    EXPECT_THAT(*(black + 1), testing::HasSubstr(" 173.00 "));  // three lines: 200 - 9 x 3
    EXPECT_EQ(box.back(), "fill 270.00 246.00 275.00 251.00 225 225 225 255");
    EXPECT_THAT(lines(26, FrontEndState{}), Not(Contains(testing::HasSubstr("95.00 125.00"))));
    EXPECT_THAT(lines(3, scanning), Not(Contains(testing::HasSubstr("95.00 125.00"))));
}

}  // namespace
}  // namespace kelvaro
