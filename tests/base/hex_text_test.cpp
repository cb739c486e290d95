// Hexadecimal digits and little-endian fields, read and written in one place.
#include "base/hex_text.h"
#include "base/little_endian.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Tries the digit reader on all 256 byte values, then compares the writers and the little-endian
// readers with worked values.
TEST(HexText, DigitsOfEitherCaseAndNothingElse)
{
    const std::string digits = "0123456789abcdefABCDEF";
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const std::size_t at = digits.find(ch);
        // The capitals follow the 16 lower-case digits in the list, so 6 is taken off: A is found
        // at 16 and gives 10, F at 21 gives 15.
        const int expected = ch == '\0' || at == std::string::npos ? -1 : at < 16 ? int(at) : int(at) - 6;
        EXPECT_EQ(HexDigitValue(ch), expected) << c;
    }
    EXPECT_EQ(HexText(0x1A2B, 8), "0x00001A2B");
    EXPECT_EQ(HexText(0xFFFFFFFF), "0xFFFFFFFF");
    EXPECT_EQ(EscapedByte(0x0A), "\\x0A");
    EXPECT_EQ(EscapedByte(0xF3), "\\xF3");
}

TEST(LittleEndian, FieldsReadLowByteFirst)
{
    const std::string bytes("\x01\x02\x03\xF4\xFF", 5);
    EXPECT_EQ(ReadU16(bytes, 0), 0x0201);
    EXPECT_EQ(ReadU32(bytes, 0), 0xF4030201u);
    // Offset 1 takes 02 03 F4 FF, up to the last byte, so a field needs no alignment.
    EXPECT_EQ(ReadU32(bytes, 1), 0xFFF40302u);
    const std::uint8_t raw[] = {0xFE, 0xFF};
    EXPECT_EQ(static_cast<std::int16_t>(ReadU16(raw)), -2);
}

}  // namespace
}  // namespace kelvaro
