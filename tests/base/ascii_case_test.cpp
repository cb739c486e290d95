#include "base/ascii_case.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Only A-Z and a-z change case: the game and the profile functions leave every other byte alone.
TEST(AsciiCase, OnlyAsciiLettersChange)
{
    EXPECT_EQ(AsciiUppered("fem_Ok@1 ~n~"), "FEM_OK@1 ~N~");
    EXPECT_EQ(AsciiLowered("Models/FONTS.TXD"), "models/fonts.txd");
    EXPECT_EQ(AsciiUppered("caf\xC3\xA9 \xE9"), "CAF\xC3\xA9 \xE9");  // UTF-8 and single-byte letters stay
    EXPECT_EQ(AsciiLowered("@[`{"), "@[`{");                          // the neighbours of the letters
}

TEST(AsciiCase, NamesCompareWithoutRegardToAsciiCase)
{
    EXPECT_TRUE(EqualsIgnoringAsciiCase("Back3", "bACK3"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("back3", "back"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC3\xA9", "\xC3\x89"));  // é and É differ outside ASCII
}

}  // namespace
}  // namespace kelvaro
