/*
 * Writes numbers as zero-padded hexadecimal text: 0x1F with four digits gives "0x001F".
 */
#include "byte_reading.h"

#include <cstdio>

namespace kelvaro {

std::string HexText(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

}  // namespace kelvaro
