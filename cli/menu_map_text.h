// The front end's map as text: one line for each line that leads somewhere, or a Graphviz DOT graph.
#pragma once

#include "nav/menu_navigation.h"

#include <string>
#include <vector>

namespace kelvaro {

// "<from> <row> <action> <to>" for every link (row 1..12; to a screen number, several joined by '|',
// back:<parent>, close, start or exit), then "start <screens>".
std::string MapLines(const MenuNavigation& map);

// A DOT graph: screens labelled with their table list entries, links with their lines' keys, Back
// links dashed, links the game makes in code dotted, start screens doubled, unreachable ones grey.
std::string MapDot(const MenuNavigation& map, const std::vector<std::string>& screenLabels);

}  // namespace kelvaro
