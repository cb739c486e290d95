#include "ui/common/cell_edit_command.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr int kDragStepId = 1;  // a drag's steps may merge; other edits never do

}  // namespace

CellEditCommand::CellEditCommand(GridCells& cells, std::vector<CellChange> changes, int drag)
    : cells_(cells), changes_(std::move(changes)), drag_(drag)
{
}

void CellEditCommand::undo()
{
    for (auto c = changes_.rbegin(); c != changes_.rend(); ++c)
        cells_.SetLineCell(c->line, c->column, c->before);
}

void CellEditCommand::redo()
{
    for (const CellChange& c : changes_)
        cells_.SetLineCell(c.line, c.column, c.after);
}

int CellEditCommand::id() const { return drag_ != 0 ? kDragStepId : -1; }

bool CellEditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* step = static_cast<const CellEditCommand*>(other);
    if (step->drag_ != drag_)
        return false;
    // A cell keeps its text from before the drag; a later step only changes what it ends at.
    for (const CellChange& c : step->changes_) {
        auto same = std::find_if(changes_.begin(), changes_.end(),
                                 [&](const CellChange& d) { return d.line == c.line && d.column == c.column; });
        if (same == changes_.end())
            changes_.push_back(c);
        else
            same->after = c.after;
    }
    return true;
}

}  // namespace kelvaro
