/*
 * Converts a menu table between its 226 stored bytes and a MenuTable. DecodeTable and EncodeTable
 * walk the same fixed offsets, so a change to one must be matched in the other; two-byte numbers
 * are stored low byte first.
 */
#include "menu_table.h"

#include "base/failure.h"
#include "base/little_endian.h"

#include <algorithm>

namespace kelvaro {

namespace {

std::int16_t GetInt16(const std::uint8_t* p) { return static_cast<std::int16_t>(ReadU16(p)); }

void PutInt16(std::uint8_t* p, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace

std::string DecodeKeyField(const std::uint8_t* field)
{
    const auto* end = std::find(field, field + kKeySize, std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field));
}

void EncodeKeyField(const std::string& raw, std::uint8_t* field)
{
    // Checked before the field is touched, so a key that is too long leaves it unchanged.
    if (raw.size() > kKeySize)
        RaiseRangeCheck();
    std::fill(field, field + kKeySize, std::uint8_t{0});
    // A key of exactly 8 bytes fills the field with no zero after it; DecodeKeyField then stops at
    // the field's end.
    std::copy(raw.begin(), raw.end(), field);
}

MenuTable DecodeTable(const TableBytes& bytes)
{
    MenuTable t;
    t.TableNameGxt = DecodeKeyField(bytes.data());
    t.UnkByte1 = bytes[8];
    t.UnkByte2 = bytes[9];
    for (int k = 0; k < kLineCount; ++k) {
        const std::uint8_t* p = bytes.data() + kHeadSize + kLineSize * static_cast<std::size_t>(k);
        MenuLine& line = t.lines[static_cast<std::size_t>(k)];
        line.LineType = p[0];
        line.LineTextGXT = DecodeKeyField(p + 1);
        line.LineUnk = p[9];
        line.LineDestMenu = p[10];
        line.LineReserved = p[11];
        line.LinePosX = GetInt16(p + 12);
        line.LinePosY = GetInt16(p + 14);
        line.LineAligment = GetInt16(p + 16);
    }
    return t;
}

TableBytes EncodeTable(const MenuTable& table)
{
    TableBytes bytes{};
    EncodeKeyField(table.TableNameGxt, bytes.data());
    bytes[8] = table.UnkByte1;
    bytes[9] = table.UnkByte2;
    for (int k = 0; k < kLineCount; ++k) {
        std::uint8_t* p = bytes.data() + kHeadSize + kLineSize * static_cast<std::size_t>(k);
        const MenuLine& line = table.lines[static_cast<std::size_t>(k)];
        p[0] = line.LineType;
        EncodeKeyField(line.LineTextGXT, p + 1);
        p[9] = line.LineUnk;
        p[10] = line.LineDestMenu;
        // A nonzero byte decoded from here is dropped, so decoding and encoding again can change a
        // table's bytes.
        p[11] = 0;
        PutInt16(p + 12, line.LinePosX);
        PutInt16(p + 14, line.LinePosY);
        PutInt16(p + 16, line.LineAligment);
    }
    return bytes;
}

}  // namespace kelvaro
