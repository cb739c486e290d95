// Little-endian fields of the game's binary files. The readers check the room
// before each read; these helpers do not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro {

inline std::uint16_t ReadU16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

inline std::uint32_t ReadU32(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(ReadU16(b, at)) | static_cast<std::uint32_t>(ReadU16(b, at + 2)) << 16;
}

// "0x" and the value in upper-case hexadecimal, at least `digits` digits.
std::string HexText(std::uint32_t value, int digits = 1);

}  // namespace kelvaro
