// An edit of the grid's line cells made on a page (a line placed, a link's head dropped), as an
// undoable command. The steps of one
// drag merge into one command, so one Ctrl+Z puts the whole drag back.
#pragma once

#include "ui/common/grid_cells.h"

#include <QUndoCommand>

#include <vector>

namespace kelvaro {

struct CellChange {
    int line = 0;
    int column = 0;
    QString before;
    QString after;
};

class CellEditCommand : public QUndoCommand {
public:
    // `drag` names the drag the change belongs to (steps of the same drag merge); 0 for none.
    CellEditCommand(GridCells& cells, std::vector<CellChange> changes, int drag = 0);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    int Drag() const { return drag_; }

private:
    GridCells& cells_;
    std::vector<CellChange> changes_;  // the oldest texts first
    int drag_;
};

}  // namespace kelvaro
