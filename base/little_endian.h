// Little-endian fields of the game's binary files and of its executable, read in one place. The
// callers check the room before each read; these helpers do not.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro {

inline std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

inline std::uint32_t ReadU32(const std::uint8_t* p)
{
    return std::uint32_t{ReadU16(p)} | std::uint32_t{ReadU16(p + 2)} << 16;
}

inline std::uint16_t ReadU16(std::string_view b, std::size_t at)
{
    return ReadU16(reinterpret_cast<const std::uint8_t*>(b.data() + at));
}

inline std::uint32_t ReadU32(std::string_view b, std::size_t at)
{
    return ReadU32(reinterpret_cast<const std::uint8_t*>(b.data() + at));
}

}  // namespace kelvaro
