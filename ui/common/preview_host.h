// What the Preview page needs of the window that holds it: the table to show as the grid holds it,
// the grid's line cells to read and write when a line is placed on the frame, and the tables and the
// table list when the menus are walked.
#pragma once

#include "base/key_lookup.h"
#include "exe/menu_table.h"
#include "exe/table_texts.h"

#include <QString>

#include <optional>
#include <vector>

namespace kelvaro {

// What the page shows: a table as its texts stand, and where its texts come from.
struct PreviewInput {
    int table = -1;
    TableTexts texts;
    KeyLookup gxtTexts;
    int currentLine = -1;
};

class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // The shown table as its texts stand; nothing when no table is shown.
    virtual std::optional<PreviewInput> PreviewOfGrid() const = 0;

    // The texts of the grid's line cells, by line (0..11) and LineColumn.
    virtual QString LineCell(int line, int column) const = 0;
    virtual void SetLineCell(int line, int column, const QString& text) = 0;

    // For a walk through the menus: all 44 tables as they stand (the shown one as the grid holds it);
    // none without an executable.
    virtual std::vector<MenuTable> TablesAsTheyStand() const { return {}; }
    // A screen's title as the table list or the game names it.
    virtual QString ScreenTitle(int screen) const { return QString::number(screen); }
    // Shows a table with a line current, as a click in the list would (the question on unapplied
    // edits first); false when the user kept the shown table.
    virtual bool ShowScreen(int screen, int line)
    {
        (void)screen;
        (void)line;
        return false;
    }
};

}  // namespace kelvaro
