// ASCII letter case, the way the game and the Windows profile functions compare names: only A-Z and
// a-z change; every other byte (UTF-8 and single-byte letters included) stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kelvaro
