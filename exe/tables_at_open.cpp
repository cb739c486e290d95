/*
 * Keeps one copy of the whole table block and compares or copies out single tables by their offset
 * in it.
 */
#include "tables_at_open.h"

#include <algorithm>

namespace kelvaro {

namespace {

// Table 2 starts at 226 * 2 = 452; the result is signed for iterator arithmetic.
std::ptrdiff_t OffsetOf(std::size_t n) { return static_cast<std::ptrdiff_t>(kTableSize * n); }

}  // namespace

TablesAtOpen::TablesAtOpen(std::vector<std::uint8_t> block)
{
    // Otherwise block_ stays empty, which Holds reports and both look-ups test before using any
    // offset.
    if (block.size() == kBlockSize)
        block_ = std::move(block);
}

std::vector<bool> TablesAtOpen::ChangedSince(const std::vector<std::uint8_t>& now) const
{
    std::vector<bool> changed(kTableCount, false);
    if (!Holds() || now.size() != kBlockSize)
        return changed;
    for (std::size_t n = 0; n < changed.size(); ++n)
        changed[n] =
            !std::equal(now.begin() + OffsetOf(n), now.begin() + OffsetOf(n + 1), block_.begin() + OffsetOf(n));
    return changed;
}

std::optional<TableBytes> TablesAtOpen::Table(int n) const
{
    if (!Holds() || n < 0 || n >= kTableCount)
        return std::nullopt;
    TableBytes bytes{};
    std::copy_n(block_.begin() + OffsetOf(static_cast<std::size_t>(n)), kTableSize, bytes.begin());
    return bytes;
}

}  // namespace kelvaro
