// What the Preview page needs of the window that holds it: the table to show as the grid holds it,
// and the grid's line cells to read and write when a line is placed on the frame.
#pragma once

#include "base/key_lookup.h"
#include "exe/table_texts.h"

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

class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // The shown table as its texts stand; nothing when no table is shown.
    virtual std::optional<PreviewInput> PreviewOfGrid() const = 0;

    // The texts of the grid's line cells, by line (0..11) and LineColumn.
    virtual QString LineCell(int line, int column) const = 0;
    virtual void SetLineCell(int line, int column, const QString& text) = 0;
};

}  // namespace kelvaro
