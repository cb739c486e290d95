// The 44 tables as they stand in the editor: as the file holds them, with the shown table as its
// texts stand while being edited (a text that does not convert stands in as the preview shows it).
// One copy that every view reads; it changes when the file or the shown table's texts change, and
// its revision says when.
#pragma once

#include "exe/menu_table.h"
#include "exe/table_texts.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvaro {

class StandingTables {
public:
    // The file's 44 tables, read again after an Open or a write; none without an executable.
    void SetFileTables(std::vector<MenuTable> tables);

    // The shown table and its texts as they stand; nothing when no table is shown.
    void SetShown(int table, const TableTexts& texts);
    void ClearShown();

    // All 44 tables, or none without an executable.
    const std::vector<MenuTable>& Tables() const { return tables_; }
    int ShownTable() const { return shown_; }

    // Grows each time Tables() changes.
    std::uint64_t Revision() const { return revision_; }

private:
    void Compose();

    std::vector<MenuTable> file_;
    int shown_ = -1;
    TableTexts shownTexts_;
    std::vector<MenuTable> tables_;
    std::uint64_t revision_ = 0;
};

}  // namespace kelvaro
