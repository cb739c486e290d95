// Hexadecimal digits read and written in one place: the numbers of the files Kelvaro reads, the
// hashes it names, the bytes its messages escape.
#pragma once

#include <cstdint>
#include <string>

namespace kelvaro {

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

// "0x" and the value in upper-case hexadecimal, at least `digits` digits.
std::string HexText(std::uint32_t value, int digits = 1);

// A byte as "\xNN" (upper case), as messages show a byte that would cut or hide their text.
std::string EscapedByte(unsigned char byte);

}  // namespace kelvaro
