// The front end's map as text: one line for each line that leads somewhere, or a Graphviz DOT graph.
#pragma once

#include "nav/menu_navigation.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

// "<from> <row> <action> <to>" for every link (row 1..12; to a screen number, several joined by '|',
// back:<parent>, close, start or exit), then "start <screens>".
std::string MapLines(const MenuNavigation& map);

// What a link is labelled with in the graph (UTF-8); the line's key when none is given.
using LinkLabel = std::function<std::string(const LineLink& link)>;

// What an edge of the graph stands for, as its id says: one or more lines of a screen, Esc going back
// from a screen, or a move the game's code makes by itself.
enum class MapEdgeKind { Line, Escape, Code };

struct MapEdgeId {
    MapEdgeKind kind = MapEdgeKind::Line;
    int from = -1;  // the screen it leaves
    int row = -1;   // Line: the first of the lines sharing it (0..11); -1 otherwise
    int to = -1;    // Code: the screen the game moves on to; -1 otherwise

    // "l<from>_<row>", "esc<from>" or "code<from>_<to>".
    std::string Text() const;
    // Nothing for a text that is none of those.
    static std::optional<MapEdgeId> Parse(const std::string& text);
};

// A DOT graph: screens labelled with their table list entries (nodes s0..s43; close<n>, start<n> and
// exit<n> for where screen n closes the menu, starts a game or quits), links with their lines' keys
// (lines of a screen that lead the same way share one edge, "(<count> lines)"), Back links dashed,
// links the game makes in code dotted, start screens doubled, unreachable ones grey. Each edge's id
// says what it stands for (MapEdgeId).
std::string MapDot(const MenuNavigation& map, const std::vector<std::string>& screenLabels,
                   const LinkLabel& linkLabel = {});

// What a table's Dest. menu cells and head bytes mean, in words for their tooltips, with the screens
// named by `screenLabels` ("4) Display"; one for each of the 44 screens).
struct NavigationTips {
    std::array<std::string, kLineCount> lines;  // "" for a line that leads nowhere
    std::string parent;                         // "Back goes to 33) Options"
    std::string returnLine;                     // "Back highlights String 4 there"
};
NavigationTips TipsOfScreen(const MenuNavigation& map, int screen, const std::vector<std::string>& screenLabels);

}  // namespace kelvaro
