// The front end's map as text: one line for each line that leads somewhere, or a Graphviz DOT graph.
#pragma once

#include "nav/menu_navigation.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvaro {

// "<from> <row> <action> <to>" for every link (row 1..12; to a screen number, several joined by '|',
// back:<parent>, close, start or exit), then "start <screens>".
std::string MapLines(const MenuNavigation& map);

// What a link is labelled with in the graph (UTF-8); the line's key when none is given.
using LinkLabel = std::function<std::string(const LineLink& link)>;

// A DOT graph: screens labelled with their table list entries (nodes s0..s43; close<n>, start<n> and
// exit<n> for where screen n closes the menu, starts a game or quits), links with their lines' keys
// (lines of a screen that lead the same way share one edge, "(<count> lines)"), Back links dashed,
// links the game makes in code dotted, start screens doubled, unreachable ones grey. Each edge's id
// says what it stands for: "l<table>_<row>" for a line (the first of those sharing it), "esc<table>"
// for Esc going back, "code<table>_<screen>" for the game's own move.
std::string MapDot(const MenuNavigation& map, const std::vector<std::string>& screenLabels,
                   const LinkLabel& linkLabel = {});

}  // namespace kelvaro
