// Text forms of the integer fields: plain decimal out, the integer text rule in.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

// Plain decimal: no leading zeros, no grouping, "-" before a negative value.
std::string UnsignedText(std::uint8_t value);
std::string SignedText(std::int16_t value);

// The result of reading a text: its value, or the failure text the raising form gives.
template <class T>
struct Parsed {
    T value{};
    std::string error;  // empty when the text was read

    bool Ok() const { return error.empty(); }
};

// The integer text rule: leading spaces (the space character only), at most one sign directly before
// the number, then decimal digits or a hex prefix ("$", "x", "X", "0x", "0X") and hex digits; nothing
// after the last digit. Decimal must fit 32 bits; hex is taken as 32-bit two's complement and a "-"
// negates it. Raises "'<text>' is not a valid integer value" otherwise.
std::int64_t ParseIntegerText(const std::string& text);
Parsed<std::int64_t> ReadIntegerText(const std::string& text);

// The integer text rule followed by the field's range; raises "Range check error" outside it.
std::uint8_t ParseByteText(const std::string& text);   // 0..255
std::int16_t ParseInt16Text(const std::string& text);  // -32768..32767
Parsed<std::uint8_t> ReadByteText(const std::string& text);
Parsed<std::int16_t> ReadInt16Text(const std::string& text);

}  // namespace kelvaro
