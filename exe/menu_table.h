// The menu block: 44 tables of 226 bytes, each a 10-byte head and 12 lines of 18 bytes, little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvaro {

constexpr int kTableCount = 44;
constexpr int kLineCount = 12;
constexpr std::size_t kTableSize = 226;
constexpr std::size_t kHeadSize = 10;
constexpr std::size_t kLineSize = 18;
constexpr std::size_t kKeySize = 8;
constexpr std::size_t kBlockSize = kTableSize * kTableCount;

using TableBytes = std::array<std::uint8_t, kTableSize>;

// Key fields hold raw single-byte characters: the bytes before the first zero of the 8-byte field.
struct MenuLine {
    std::uint8_t LineType = 0;
    std::string LineTextGXT;
    std::uint8_t LineUnk = 0;
    std::uint8_t LineDestMenu = 0;
    std::uint8_t LineReserved = 0;  // never shown; written as 0
    std::int16_t LinePosX = 0;
    std::int16_t LinePosY = 0;
    std::int16_t LineAligment = 0;
};

struct MenuTable {
    std::string TableNameGxt;
    std::uint8_t UnkByte1 = 0;
    std::uint8_t UnkByte2 = 0;
    std::array<MenuLine, kLineCount> lines;
};

// File position of table n in a block that starts at base.
inline std::int64_t TablePosition(std::int32_t base, int n)
{
    return static_cast<std::int64_t>(base) + static_cast<std::int64_t>(kTableSize) * n;
}

// The bytes of an 8-byte key field before its first zero byte (all 8 when none is zero).
std::string DecodeKeyField(const std::uint8_t* field);

// Zero-fills the field, then stores the bytes; more than 8 raises "Range check error".
void EncodeKeyField(const std::string& raw, std::uint8_t* field);

MenuTable DecodeTable(const TableBytes& bytes);

// The 226 bytes of a table; LineReserved is written as 0 whatever the record holds.
TableBytes EncodeTable(const MenuTable& table);

}  // namespace kelvaro
