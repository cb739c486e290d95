// The front end's map laid out by Graphviz's dot: where each screen's box stands and the spline of
// every link, in points with the origin at the top left, for a painter to draw as they are.
#pragma once

#include "nav/menu_map_text.h"
#include "nav/menu_navigation.h"

#include <mutex>
#include <string>
#include <vector>

namespace kelvaro {

struct MapPoint {
    double x = 0;
    double y = 0;
};

struct MapNode {
    std::string name;  // "s<n>" for screen n, or "close", "start", "exit"
    int screen = -1;   // 0..43, -1 for the three ends
    std::string label;
    MapPoint centre;
    double width = 0;
    double height = 0;
};

enum class MapEdgeStyle { Solid, Dashed, Dotted };

struct MapEdge {
    std::string id;  // as the DOT graph names it (MapEdgeId)
    MapEdgeKind kind = MapEdgeKind::Line;
    int from = -1;    // the screen it leaves
    int row = -1;     // the line it stands for, -1 for Esc and the game's own moves
    std::string to;   // the node it reaches
    int target = -1;  // the screen it reaches; -1 for an end (the menu closes, a game starts, it quits)
    std::string label;
    MapEdgeStyle style = MapEdgeStyle::Solid;
    std::vector<MapPoint> spline;  // cubic Bézier: the start, then three points a piece
    bool arrow = false;            // an arrowhead from the spline's end to `tip`
    MapPoint tip;
    bool hasLabel = false;
    MapPoint labelCentre;
};

struct MapLayout {
    double width = 0;
    double height = 0;
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges;
};

// Lays a graph written by MapDot out with Graphviz's dot; raises Failure when Graphviz refuses it.
// Graphviz keeps global state, so layouts take turns, whichever threads ask.
MapLayout LayOutDot(const std::string& dot);

// Held by each layout while it runs; whatever else uses Graphviz in the program takes it too (and a
// test holds it to keep a layout waiting).
std::mutex& GraphvizTurn();

// LayOutDot of MapDot's graph.
MapLayout LayOutMap(const MenuNavigation& map, const std::vector<std::string>& screenLabels,
                    const LinkLabel& linkLabel = {});

}  // namespace kelvaro
