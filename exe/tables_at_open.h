// The 44-table block as the last Open read it: which tables changed since, and a table's bytes then,
// for the bold marks of the table list and for Revert.
#pragma once

#include "menu_table.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvaro {

class TablesAtOpen {
public:
    TablesAtOpen() = default;
    // The block of kBlockSize bytes; a block of any other size holds nothing.
    explicit TablesAtOpen(std::vector<std::uint8_t> block);

    bool Holds() const { return !block_.empty(); }

    // One flag a table: its 226 bytes in `now` differ from those at Open. All false when nothing is
    // held or `now` is not a whole block.
    std::vector<bool> ChangedSince(const std::vector<std::uint8_t>& now) const;

    // Table n (0..43) as Open read it; nothing when nothing is held or n is outside.
    std::optional<TableBytes> Table(int n) const;

private:
    std::vector<std::uint8_t> block_;
};

}  // namespace kelvaro
