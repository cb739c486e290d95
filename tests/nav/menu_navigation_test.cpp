// The front end as the player walks it: the stock tables' links, start screens, opening lines and key
// order as the game's code gives them, and one broken table for each check.
#include "nav/menu_navigation.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

const LineLink* LinkAt(const MenuNavigation& map, int screen, int row)
{
    for (const LineLink& link : map.screens[static_cast<std::size_t>(screen)].links)
        if (link.row == row)
            return &link;
    return nullptr;
}

std::vector<std::string> WarningLines(const MenuNavigation& map)
{
    std::vector<std::string> lines;
    for (const NavigationWarning& w : map.warnings)
        lines.push_back(w.Line());
    return lines;
}

TEST(MenuNavigation, TheStockTablesLinkAsTheGameDoes)
{
    const MenuNavigation map = NavigateMenus(test::GameTables());
    struct Expected {
        int screen;
        int row;
        LinkKind kind;
        std::vector<int> screens;
        bool byCode;
    };
    const Expected links[] = {
        {34, 0, LinkKind::Screen, {1}, false},      // Start Game
        {34, 2, LinkKind::Screen, {35}, false},     // Quit Game
        {1, 0, LinkKind::Screen, {6, 7}, true},     // New Game: 7 with mission packs
        {9, 3, LinkKind::Screen, {11, 13}, true},   // a save slot to load
        {10, 3, LinkKind::Screen, {12}, true},      // a save slot to delete
        {16, 1, LinkKind::Screen, {17}, true},      // a save slot to save in
        {16, 9, LinkKind::Close, {}, false},        // Cancel
        {36, 2, LinkKind::Screen, {39, 40}, true},  // mouse or joypad settings
        {20, 1, LinkKind::Screen, {1}, true},       // OK, pointed at the load list by the game
        {21, 1, LinkKind::Screen, {16}, true},      // OK, pointed at the save list
        {23, 2, LinkKind::Screen, {4}, true},       // Yes: where line 2 points
        {35, 1, LinkKind::Back, {42}, false},       // No: back without the check
        {35, 2, LinkKind::Exit, {}, false},         // Yes: quit
        {41, 0, LinkKind::Close, {}, false},        // Resume
        {6, 2, LinkKind::Start, {}, false},         // Yes: a new game
        {3, 7, LinkKind::Back, {33}, false},        // Back
    };
    for (const Expected& e : links) {
        const LineLink* link = LinkAt(map, e.screen, e.row);
        ASSERT_NE(link, nullptr) << e.screen << "." << e.row;
        EXPECT_EQ(link->kind, e.kind) << e.screen << "." << e.row;
        EXPECT_EQ(link->screens, e.screens) << e.screen << "." << e.row;
        EXPECT_EQ(link->byCode, e.byCode) << e.screen << "." << e.row;
    }
    EXPECT_EQ(LinkAt(map, 4, 0), nullptr);  // brightness stays on its screen
    EXPECT_EQ(LinkAt(map, 9, 0), nullptr);  // a label
    EXPECT_EQ(LinkAt(map, 34, 1)->key, "FEP_OPT");

    EXPECT_THAT(map.startScreens, ElementsAre(16, 22, 34, 41));
    EXPECT_THAT(map.screens[13].codeNext, ElementsAre(20));
    EXPECT_EQ(map.screens[26].parent, 3);
    EXPECT_EQ(map.screens[26].returnLine, 4);
    EXPECT_EQ(map.screens[34].parent, kNoScreen);
    EXPECT_FALSE(map.screens[34].escapeGoesBack);

    // Where a screen opens and what the keys visit: a label on line 0 is passed over, the save list
    // opens on Cancel, the brief takes the keys itself.
    EXPECT_EQ(map.screens[9].openLine, 1);
    EXPECT_THAT(map.screens[9].keyLines, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(map.screens[16].openLine, 9);
    EXPECT_EQ(map.screens[41].openLine, 0);
    EXPECT_TRUE(map.screens[2].keysMove);
    EXPECT_FALSE(map.screens[15].keysMove);  // one option
    EXPECT_THAT(map.screens[15].keyLines, ElementsAre(1));

    // Only the save error screens that nothing on the PC sets up stay out of reach.
    for (int s = 0; s < kTableCount; ++s)
        EXPECT_EQ(map.reachable[static_cast<std::size_t>(s)], s < 29 || s > 32) << s;
    EXPECT_THAT(
        WarningLines(map),
        ElementsAre("Table 29: no start screen reaches this screen", "Table 30: no start screen reaches this screen",
                    "Table 31: no start screen reaches this screen", "Table 32: no start screen reaches this screen"));
}

struct BrokenCase {
    const char* what;
    std::function<void(std::vector<MenuTable>&)> breakIt;
    const char* warning;
};

MenuLine& Line(std::vector<MenuTable>& tables, int table, int row)
{
    return tables[static_cast<std::size_t>(table)].lines[static_cast<std::size_t>(row)];
}

TEST(MenuNavigation, EachFaultIsWarnedWithItsTableAndRow)
{
    const BrokenCase cases[] = {
        {"a target past the screens", [](auto& t) { Line(t, 34, 0).LineDestMenu = 60; },
         "Table 34, row 1: the target 60 is outside the 44 screens"},
        {"Language made a setting", [](auto& t) { Line(t, 33, 3).LineType = 24; },
         "Table 28: no start screen reaches this screen"},
        {"the cheat warning's OK made a setting", [](auto& t) { Line(t, 22, 1).LineType = 24; },
         "Table 22: the player can reach this screen but not leave it: no line leads anywhere and it has no Back"},
        {"a parent past the screens", [](auto& t) { t[26].UnkByte1 = 200; },
         "Table 26: the parent 200 is outside the 44 screens"},
        {"no parent with a Back line", [](auto& t) { t[26].UnkByte1 = 255; },
         "Table 26: Back leads to no screen: the parent is -1"},
        {"a return line past the parent's lines", [](auto& t) { t[26].UnkByte2 = 9; },
         "Table 26: Back highlights line 10 of screen 3, past the lines the keys reach there"},
        {"a return line on a skipped line",
         [](auto& t) {
             Line(t, 3, 2).LineType = 20;
             t[26].UnkByte2 = 2;
         },
         "Table 26: Back highlights line 3 of screen 3, a line the keys skip"},
        {"a line after the first empty one",
         [](auto& t) {
             Line(t, 33, 6).LineType = 5;
             Line(t, 33, 6).LineDestMenu = 4;
         },
         "Table 33, row 7: only the mouse reaches this line: the keys stop at the first empty line, row 6"},
        {"a link to its own screen", [](auto& t) { Line(t, 33, 0).LineDestMenu = 33; },
         "Table 33, row 1: the line leads to its own screen"},
    };
    for (const BrokenCase& c : cases) {
        std::vector<MenuTable> tables = test::GameTables();
        c.breakIt(tables);
        EXPECT_THAT(WarningLines(NavigateMenus(tables)), Contains(std::string(c.warning))) << c.what;
    }
}

}  // namespace
}  // namespace kelvaro
