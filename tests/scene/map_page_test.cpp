// The Map page: the sea, the radar tiles in the map's window only (each named for the painter, which
// reads it from the archive), the grey frame over them, the zone's stand-in, and a warning naming
// what is missing when the archive or some tiles are.
#include "scene/map_page.h"
#include "scene/menu_scene.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/support/game/img_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace kelvaro {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

MenuScene MapScene(const GameAssets* assets)
{
    const MenuLayout layout =
        LayOutMenu(test::TableOf("FEH_MAP", {test::TableLine(2, "FEDS_TB", 0, 57, 410, 1)}), kMapScreen);
    return BuildMenuScene(layout, {assets, {}, -1, {}, {}});
}

std::vector<std::string> Sprites(const MenuScene& scene)
{
    std::vector<std::string> names;
    for (const ScenePrimitive& p : scene.primitives)
        if (p.kind == ScenePrimitive::Kind::Sprite)
            names.push_back(p.name);
    return names;
}

GameAssets FolderWithTiles(test::TempDir& dir, const std::vector<int>& leftOut = {})
{
    test::GameFolderPlan plan;
    plan.texts = {{"FEDS_TB", "Back"}, {"FEH_MPH", "Keys"}};
    plan.atlasSize = 64;
    plan.pictureSize = 8;
    test::WriteGameFolder(dir.Path(), plan);
    test::WriteText(dir.File("models/gta3.img"), test::RadarTilesImg(4, leftOut));
    return ReadGameFolder(dir.Path(), GameLanguage::American);
}

TEST(MapPage, OnlyTheTilesInTheWindowAreDrawnUnderTheFrame)
{
    test::TempDir dir;
    const GameAssets assets = FolderWithTiles(dir);
    ASSERT_TRUE(assets.models);
    EXPECT_TRUE(assets.warnings.empty()) << assets.warnings.front();
    const MenuScene scene = MapScene(&assets);
    // Ganton at the closest zoom: three columns and three rows of the south-east.
    EXPECT_THAT(Sprites(scene), ElementsAre("radar105", "radar106", "radar107", "radar117", "radar118", "radar119",
                                            "radar129", "radar130", "radar131"));
    EXPECT_TRUE(scene.warnings.empty());
    EXPECT_TRUE(scene.usesGameFiles);
    const std::vector<ScenePrimitive>& all = scene.primitives;
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(SceneLine(all[1]), "fill -5.00 -5.00 645.00 453.00 111 137 170 255");  // the sea first
    const auto tile =
        std::find_if(all.begin(), all.end(), [](const ScenePrimitive& p) { return p.name == "radar118"; });
    EXPECT_EQ(SceneLine(*tile), "sprite radar118 138.50 161.67 321.83 345.00 255 255 255 255");  // 1100 / 6 wide
    const auto frame = std::find_if(all.begin(), all.end(), [](const ScenePrimitive& p) {
        return SceneLine(p) == "fill 56.00 56.00 584.00 60.00 100 100 100 255";
    });
    ASSERT_NE(frame, all.end());
    EXPECT_GT(frame, tile);  // the frame covers the tiles' edges
    const auto zone = std::find_if(all.begin(), all.end(), [](const ScenePrimitive& p) { return p.text == "GANTON"; });
    ASSERT_NE(zone, all.end());
    EXPECT_DOUBLE_EQ(zone->box.right, 550);
}

TEST(MapPage, WhatIsMissingIsSaidAndTheSeaShows)
{
    test::TempDir dir;
    const GameAssets someMissing = FolderWithTiles(dir, {106, 118, 5});
    const MenuScene scene = MapScene(&someMissing);
    EXPECT_EQ(Sprites(scene).size(), 7u);
    EXPECT_THAT(scene.warnings, ElementsAre(HasSubstr("lacks 2 of the radar tiles in the map's window")));

    std::filesystem::remove(std::filesystem::u8path(dir.File("models/gta3.img")));
    const GameAssets none = ReadGameFolder(dir.Path(), GameLanguage::American);
    EXPECT_TRUE(none.warnings.empty()) << none.warnings.front();  // said on the map alone
    const MenuScene sea = MapScene(&none);
    EXPECT_TRUE(Sprites(sea).empty());
    EXPECT_THAT(sea.warnings, ElementsAre(HasSubstr("radar tiles are not drawn: models/gta3.img is not in")));
    EXPECT_TRUE(MapScene(nullptr).warnings.empty());  // no game folder at all: stand-ins, as elsewhere

    test::WriteText(dir.File("models/gta3.img"), "VER1");
    const GameAssets broken = ReadGameFolder(dir.Path(), GameLanguage::American);
    EXPECT_THAT(MapScene(&broken).warnings, ElementsAre(HasSubstr("gta3.img is not an IMG archive")));
}

// Z held: the whole map from the front-end dictionaries in a framed square, the page's title, no tiles.
TEST(MapPage, TheOverviewShowsTheWholeMapWithTheTitle)
{
    test::TempDir dir;
    const GameAssets assets = FolderWithTiles(dir);
    FrontEndState state;
    state.mapOverview = true;
    const MenuLayout layout = LayOutMenu(test::TableOf("FEH_MAP", {}), kMapScreen, state);
    EXPECT_TRUE(layout.title.drawn);
    EXPECT_FALSE(LayOutMenu(test::TableOf("FEH_MAP", {}), kMapScreen).title.drawn);
    const MenuScene scene = BuildMenuScene(layout, {&assets, {}, -1, {}, {}});
    EXPECT_THAT(Sprites(scene), ElementsAre("map"));
    std::vector<std::string> lines;
    for (const ScenePrimitive& p : scene.primitives)
        lines.push_back(SceneLine(p));
    EXPECT_THAT(lines, testing::Contains("fill 175.00 61.00 465.00 351.00 100 100 100 255"));  // the grey border
    EXPECT_THAT(lines, testing::Contains("sprite map 180.00 66.00 460.00 346.00 255 255 255 255"));

    test::TempDir noMap;
    test::GameFolderPlan plan;
    plan.leftOutPicture = "map";
    plan.atlasSize = 16;
    plan.pictureSize = 4;
    test::WriteGameFolder(noMap.Path(), plan);
    const GameAssets without = ReadGameFolder(noMap.Path(), GameLanguage::American);
    const MenuScene bare = BuildMenuScene(layout, {&without, {}, -1, {}, {}});
    EXPECT_TRUE(Sprites(bare).empty());
    EXPECT_THAT(bare.warnings, Contains(HasSubstr("the map's overview 'map' is in none of")));
}

}  // namespace
}  // namespace kelvaro
