// The map laid out by Graphviz's dot, as the Map page paints it: every screen placed once inside the
// drawing, every link a spline from its screen's box to the box it reaches, with its arrow head.
#include "graph/map_layout.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kelvaro {
namespace {

bool Inside(const MapNode& node, MapPoint p, double slack)
{
    return p.x >= node.centre.x - node.width / 2 - slack && p.x <= node.centre.x + node.width / 2 + slack &&
           p.y >= node.centre.y - node.height / 2 - slack && p.y <= node.centre.y + node.height / 2 + slack;
}

TEST(MapLayout, PlacesEveryScreenAndDrawsEveryLinkBetweenItsBoxes)
{
    const MenuNavigation map = NavigateMenus(test::GameTables());
    std::vector<std::string> labels;
    for (int s = 0; s < 44; ++s)
        labels.push_back(std::to_string(s) + ") Screen");
    const MapLayout layout = LayOutMap(map, labels);

    ASSERT_GT(layout.width, 0);
    ASSERT_GT(layout.height, 0);
    std::map<std::string, const MapNode*> nodes;
    std::set<int> screens;
    for (const MapNode& node : layout.nodes) {
        EXPECT_TRUE(nodes.emplace(node.name, &node).second) << node.name;
        if (node.screen >= 0) {  // the ends are named close<n>, start<n>, exit<n>
            EXPECT_EQ(node.name, "s" + std::to_string(node.screen));
            screens.insert(node.screen);
            EXPECT_EQ(node.label, std::to_string(node.screen) + ") Screen");
        }
        EXPECT_GT(node.width, 0) << node.name;
        EXPECT_GE(node.centre.x - node.width / 2, -1) << node.name;
        EXPECT_LE(node.centre.x + node.width / 2, layout.width + 1) << node.name;
        EXPECT_GE(node.centre.y - node.height / 2, -1) << node.name;
        EXPECT_LE(node.centre.y + node.height / 2, layout.height + 1) << node.name;
    }
    EXPECT_EQ(screens.size(), 44u);

    std::set<std::pair<std::string, std::string>> ids;  // a line the game points two ways has two edges
    bool sawStartGame = false;
    for (const MapEdge& edge : layout.edges) {
        EXPECT_TRUE(ids.emplace(edge.id, edge.to).second) << edge.id;
        ASSERT_TRUE(nodes.count(edge.to)) << edge.id;
        ASSERT_GE(edge.spline.size(), 4u) << edge.id;
        EXPECT_EQ(edge.spline.size() % 3, 1u) << edge.id;  // a start, then three points per piece
        const MapNode& from = *nodes.at("s" + std::to_string(edge.from));
        const MapNode& to = *nodes.at(edge.to);
        EXPECT_TRUE(Inside(from, edge.spline.front(), 2)) << edge.id;
        ASSERT_TRUE(edge.arrow) << edge.id;
        EXPECT_TRUE(Inside(to, edge.tip, 2)) << edge.id;
        if (edge.id == "l34_0") {  // Start Game on the main menu
            sawStartGame = true;
            EXPECT_EQ(edge.to, "s1");
            EXPECT_EQ(edge.style, MapEdgeStyle::Solid);
            EXPECT_TRUE(edge.hasLabel);
        }
    }
    EXPECT_TRUE(sawStartGame);
}

TEST(MapLayout, KeepsTheLinksOwnLabels)
{
    const MenuNavigation map = NavigateMenus(test::GameTables());
    const MapLayout layout = LayOutMap(map, std::vector<std::string>(44, "a \"screen\""),
                                       [](const LineLink& link) { return "row " + std::to_string(link.row + 1); });
    for (const MapNode& node : layout.nodes) {
        if (node.screen >= 0) {
            EXPECT_EQ(node.label, "a \"screen\"");
        }
    }
    for (const MapEdge& edge : layout.edges) {
        if (edge.id == "l34_0") {
            EXPECT_EQ(edge.label, "row 1");
        }
    }
}

}  // namespace
}  // namespace kelvaro
