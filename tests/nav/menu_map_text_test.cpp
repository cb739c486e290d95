/*
 * Checks the short text ids of map edges and the sentences telling where a screen's lines and Back
 * lead. Ids go through Text and come back through Parse, which must give the same fields or
 * nothing. For the tips, NavigateMenus turns a set of tables into a map, and TipsOfScreen words
 * one screen of it with the labels passed in.
 */
#include "nav/menu_map_text.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(MapEdgeIds, AreReadBackAsTheyWereWritten)
{
    const MapEdgeId ids[] = {{MapEdgeKind::Line, 34, 0, -1},
                             {MapEdgeKind::Line, 9, 11, -1},
                             {MapEdgeKind::Escape, 38, -1, -1},
                             {MapEdgeKind::Code, 14, -1, 15}};
    // Paired with ids by index. The text holds only the numbers its kind uses, so Parse must put
    // -1 back in the others: "code14_15" gives from 14, to 15 and row -1.
    const char* const texts[] = {"l34_0", "l9_11", "esc38", "code14_15"};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(ids[i].Text(), texts[i]);
        const auto back = MapEdgeId::Parse(texts[i]);
        ASSERT_TRUE(back) << texts[i];
        EXPECT_EQ(back->kind, ids[i].kind) << texts[i];
        EXPECT_EQ(back->from, ids[i].from) << texts[i];
        EXPECT_EQ(back->row, ids[i].row) << texts[i];
        EXPECT_EQ(back->to, ids[i].to) << texts[i];
    }
}

TEST(MapEdgeIds, OthersAreNone)
{
    for (const char* text :
         {"", "l", "l34", "l34_", "l_3", "lx_1", "esc", "esc3a", "code14", "code_15", "s12", "l1234_0", "start6"})
        EXPECT_FALSE(MapEdgeId::Parse(text)) << text;
}

std::vector<std::string> Labels()
{
    std::vector<std::string> labels;
    // Each label repeats its index, so a tip reading "3) S3" proves that screen 3's label was
    // picked.
    for (int s = 0; s < 44; ++s)
        labels.push_back(std::to_string(s) + ") S" + std::to_string(s));
    return labels;
}

TEST(NavigationTips, SayWhereEachLineAndBackLead)
{
    std::vector<MenuTable> tables = test::GameTables();
    // Set before NavigateMenus, since the tips are worded from its map.
    tables[33].UnkByte1 = 200;  // Options' parent past the screens
    const MenuNavigation map = NavigateMenus(tables);
    const NavigationTips options = TipsOfScreen(map, 33, Labels());
    EXPECT_EQ(options.lines[1], "3) S3");                                                  // Audio Setup
    EXPECT_EQ(options.lines[4], "Back goes to no screen: 200 is outside the 44 screens");  // its Back line
    EXPECT_EQ(options.lines[5], "");                                                       // an empty line
    EXPECT_EQ(options.parent, "Back goes to no screen: 200 is outside the 44 screens");
    EXPECT_EQ(options.returnLine, "Back highlights String 6 there");

    const NavigationTips main = TipsOfScreen(map, 34, Labels());
    EXPECT_EQ(main.parent, "Back goes to no screen (-1)");
    const NavigationTips start = TipsOfScreen(map, 1, Labels());  // Start Game: New Game and the lists
    EXPECT_EQ(start.lines[0], "The game chooses: 6) S6 or 7) S7");
    const NavigationTips quit = TipsOfScreen(map, 35, Labels());
    EXPECT_EQ(quit.lines[2], "The game quits");
    // Screens run from 0 to 43, so 44 is the first index past them and gets an empty tip.
    EXPECT_EQ(TipsOfScreen(map, 44, Labels()).parent, "");
}

}  // namespace
}  // namespace kelvaro
