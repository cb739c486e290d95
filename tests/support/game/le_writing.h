// Little-endian fields for the test writers of the game's binary files.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro::test {

inline void PutU16(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void PutU32(std::string& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

}  // namespace kelvaro::test
