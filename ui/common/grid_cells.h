// The grid's line cells, which the pages' undoable edits read and write: by line (0..11) and
// LineColumn, as the user sees them.
#pragma once

#include <QString>

namespace kelvaro {

class GridCells {
public:
    virtual ~GridCells() = default;

    virtual QString LineCell(int line, int column) const = 0;
    virtual void SetLineCell(int line, int column, const QString& text) = 0;
};

}  // namespace kelvaro
