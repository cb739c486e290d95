// What the Preview page and Play need of the window that holds them: the shown table as the grid
// holds it, the grid's line cells to write when a line is placed on the frame, and for a walk
// through the menus the tables as they stand, the screens' titles and a way to show a screen.
#pragma once

#include "base/key_lookup.h"
#include "exe/standing_tables.h"
#include "exe/table_texts.h"
#include "ui/common/grid_cells.h"

#include <QString>

#include <optional>

namespace kelvaro {

// What the page shows: a table as its texts stand, and where its texts come from.
struct PreviewInput {
    int table = -1;
    TableTexts texts;
    KeyLookup gxtTexts;
    int currentLine = -1;
};

class PreviewHost : public GridCells {
public:
    // The shown table as its texts stand; nothing when no table is shown.
    virtual std::optional<PreviewInput> PreviewOfGrid() const = 0;

    // All 44 tables as they stand (the shown one as the grid holds it); none without an executable.
    virtual const StandingTables& TablesAsTheyStand() const = 0;
    // A screen's title as the table list or the game names it.
    virtual QString ScreenTitle(int screen) const = 0;
    // Shows a table with a line current, as a click in the list would (the question on unapplied
    // edits first); false when the user kept the shown table.
    virtual bool ShowScreen(int screen, int line) = 0;
};

}  // namespace kelvaro
