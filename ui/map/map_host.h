// What the Map page needs of the window that holds it: the 44 tables as they stand with the words
// their screens and links are shown in, and the shown table's line cells, which a dropped link head
// edits.
#pragma once

#include "exe/menu_table.h"
#include "exe/table_texts.h"  // LineColumn
#include "nav/menu_map_text.h"
#include "ui/common/grid_cells.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

struct MapInput {
    std::vector<MenuTable> tables;                          // all 44
    int shownTable = -1;                                    // drawn strong
    std::vector<std::string> screenLabels;                  // "<n>) <label>", UTF-8
    LinkLabel linkLabel;                                    // a link's text in the graph
    std::function<QString(const LineLink& link)> linkText;  // its text in a tooltip
};

class MapHost : public GridCells {
public:
    // The map's input; nothing without an executable.
    virtual std::optional<MapInput> MapOfTables() const = 0;
};

}  // namespace kelvaro
