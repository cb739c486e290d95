// The map laid out by Graphviz's dot, as the Map page paints it: every screen placed once inside the
// drawing, every link a spline from its screen's box to the box it reaches, with its arrow head.
#include "graph/map_layout.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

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
    std::vector<std::string> screenLabels;
    for (const MapNode& node : layout.nodes)
        if (node.screen >= 0)
            screenLabels.push_back(node.label);
    EXPECT_EQ(screenLabels, std::vector<std::string>(44, "a \"screen\""));
    std::vector<std::string> startGame;  // the main menu's first line
    for (const MapEdge& edge : layout.edges)
        if (edge.id == "l34_0")
            startGame.push_back(edge.label);
    EXPECT_EQ(startGame, std::vector<std::string>{"row 1"});
}

TEST(MapLayout, EachEdgeSaysWhatItStandsForAndWhereItLeads)
{
    const MapLayout layout = LayOutMap(NavigateMenus(test::GameTables()), {});
    std::map<std::string, const MapEdge*> edges;
    for (const MapEdge& edge : layout.edges)
        edges.emplace(edge.id + ">" + edge.to, &edge);
    struct Expected {
        const char* id;
        const char* to;
        MapEdgeKind kind;
        int from;
        int row;
        int target;
    };
    const Expected cases[] = {
        {"l34_0", "s1", MapEdgeKind::Line, 34, 0, 1},         // Start Game
        {"l35_2", "exit35", MapEdgeKind::Line, 35, 2, -1},    // Yes, quit: an end, no screen
        {"esc11", "s9", MapEdgeKind::Escape, 11, -1, 9},      // Esc on the load question
        {"code14_15", "s15", MapEdgeKind::Code, 14, -1, 15},  // deleting is done
    };
    for (const Expected& e : cases) {
        const auto found = edges.find(std::string(e.id) + ">" + e.to);
        ASSERT_NE(found, edges.end()) << e.id;
        EXPECT_EQ(found->second->kind, e.kind) << e.id;
        EXPECT_EQ(found->second->from, e.from) << e.id;
        EXPECT_EQ(found->second->row, e.row) << e.id;
        EXPECT_EQ(found->second->target, e.target) << e.id;
    }
}

TEST(MapLayout, AGraphGraphvizRefusesRaisesItsFailure)
{
    EXPECT_THAT([] { LayOutDot("this is no graph {"); }, test::FailsWith("Graphviz could not read the map"));
    // Read, but it asks for a layout engine there is none of.
    EXPECT_THAT([] { LayOutDot("digraph { graph [layout=nonesuch]; a }"); },
                test::FailsWith("Graphviz could not lay the map out"));
    // The next layout is not troubled by the failed ones.
    EXPECT_EQ(LayOutDot("digraph { a -> b }").nodes.size(), 2u);
}

// Graphviz's state is the program's: layouts asked for on several threads at once take turns and each
// comes out as it does alone.
TEST(MapLayout, LayoutsFromSeveralThreadsTakeTurns)
{
    const std::string dot = MapDot(NavigateMenus(test::GameTables()), {});
    const MapLayout alone = LayOutDot(dot);
    std::vector<MapLayout> results(8);
    std::vector<std::thread> threads;
    for (MapLayout& result : results)
        threads.emplace_back([&dot, &result] { result = LayOutDot(dot); });
    for (std::thread& thread : threads)
        thread.join();
    for (const MapLayout& result : results) {
        ASSERT_EQ(result.edges.size(), alone.edges.size());
        EXPECT_EQ(result.width, alone.width);
        for (std::size_t i = 0; i < result.edges.size(); ++i)
            EXPECT_EQ(result.edges[i].spline.size(), alone.edges[i].spline.size()) << alone.edges[i].id;
    }
}

}  // namespace
}  // namespace kelvaro
