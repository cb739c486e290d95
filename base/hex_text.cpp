/*
 * Turns hexadecimal characters into values, and values or single bytes into upper-case hexadecimal
 * text.
 */
#include "base/hex_text.h"

#include <cstdio>

namespace kelvaro {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string HexText(std::uint32_t value, int digits)
{
    char text[16];
    // The * takes digits as a minimum width: 0x1F with 4 digits gives "0x001F", and a longer value
    // is not cut.
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string EscapedByte(unsigned char byte)
{
    static const char* const kDigits = "0123456789ABCDEF";
    // The high four bits come first: 0x9D gives digits 9 and 13, so "\x9D".
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

}  // namespace kelvaro
