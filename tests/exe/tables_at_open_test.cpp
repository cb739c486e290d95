/*
 * Checks the copy of the table block taken at the open: which tables differ from it later, and
 * what a table held then. The copy counts only if it has exactly kBlockSize bytes; otherwise no
 * table is given and none is marked as changed.
 */
#include "exe/tables_at_open.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kelvaro {
namespace {

std::vector<std::uint8_t> CountingBlock()
{
    std::vector<std::uint8_t> block(kBlockSize);
    // The counter wraps from 255 to 0, so the byte at offset i is i modulo 256 and neighbouring
    // bytes differ.
    std::iota(block.begin(), block.end(), std::uint8_t{0});
    return block;
}

TEST(TablesAtOpen, NamesExactlyTheTablesWhoseBytesChanged)
{
    const TablesAtOpen atOpen(CountingBlock());
    std::vector<std::uint8_t> now = CountingBlock();
    EXPECT_EQ(atOpen.ChangedSince(now), std::vector<bool>(kTableCount, false));

    // Flipping a bit is sure to change the byte, whatever its value. The offsets sit on table
    // borders, where an error of one would mark the neighbouring table.
    now[kTableSize * 3] ^= 1;       // the first byte of table 3
    now[kTableSize * 44 - 1] ^= 1;  // the last byte of table 43
    now[kTableSize * 10 - 1] ^= 1;  // the last byte of table 9, not the first of table 10
    std::vector<bool> expected(kTableCount, false);
    expected[3] = expected[9] = expected[43] = true;
    EXPECT_EQ(atOpen.ChangedSince(now), expected);
}

TEST(TablesAtOpen, GivesATableAsOpenReadIt)
{
    const std::vector<std::uint8_t> block = CountingBlock();
    const TablesAtOpen atOpen(block);
    for (const int n : {0, 17, 43}) {
        const auto table = atOpen.Table(n);
        ASSERT_TRUE(table) << n;
        EXPECT_TRUE(
            std::equal(table->begin(), table->end(), block.begin() + static_cast<std::ptrdiff_t>(kTableSize * n)))
            << n;
    }
    EXPECT_FALSE(atOpen.Table(-1));
    EXPECT_FALSE(atOpen.Table(kTableCount));
}

TEST(TablesAtOpen, HoldsNothingWithoutAWholeBlock)
{
    // One byte too few or too many is treated just like an empty block.
    for (const std::size_t size : {std::size_t{0}, kBlockSize - 1, kBlockSize + 1}) {
        const TablesAtOpen atOpen(std::vector<std::uint8_t>(size, 7));
        EXPECT_FALSE(atOpen.Holds()) << size;
        EXPECT_FALSE(atOpen.Table(0)) << size;
        EXPECT_EQ(atOpen.ChangedSince(CountingBlock()), std::vector<bool>(kTableCount, false)) << size;
    }
    // A file that no longer holds a whole block marks nothing.
    EXPECT_EQ(TablesAtOpen(CountingBlock()).ChangedSince({1, 2, 3}), std::vector<bool>(kTableCount, false));
}

}  // namespace
}  // namespace kelvaro
