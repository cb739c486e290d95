/*
 * Keeps the file's tables apart from the composed copy that views read; each setter that changes
 * something goes through Compose, which rebuilds the copy and raises the revision.
 */
#include "standing_tables.h"

#include <utility>

namespace kelvaro {

void StandingTables::SetFileTables(std::vector<MenuTable> tables)
{
    file_ = std::move(tables);
    Compose();
}

void StandingTables::SetShown(int table, const TableTexts& texts)
{
    if (table == shown_ && texts == shownTexts_)
        return;  // the same texts: nothing a view shows changes
    shown_ = table;
    shownTexts_ = texts;
    Compose();
}

void StandingTables::ClearShown()
{
    if (shown_ < 0)
        return;
    shown_ = -1;
    shownTexts_ = {};
    Compose();
}

void StandingTables::Compose()
{
    // Starting from the file's tables brings back the stored version of a table no longer shown.
    tables_ = file_;
    if (shown_ >= 0 && static_cast<std::size_t>(shown_) < tables_.size()) {
        std::vector<FieldProblem> problems;  // shown as the preview shows them
        tables_[static_cast<std::size_t>(shown_)] = TableFromTexts(shownTexts_, &problems);
    }
    ++revision_;
}

}  // namespace kelvaro
