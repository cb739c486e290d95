// Key texts, dictionary texts and INI values are single-byte texts in the Windows ANSI code page of
// western Windows (Windows-1252). Its five unassigned bytes (81, 8D, 8F, 90, 9D) map to the control
// characters of the same number, as Windows maps them, so every byte reads back unchanged.
// Inside the program texts are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// Each byte as its Windows-1252 character, in UTF-8.
std::string AnsiToUtf8(std::string_view bytes);

// The Windows-1252 byte of one character, or nothing when it has none.
std::optional<char> AnsiByteOf(char32_t character);

// The single-byte form of a UTF-8 text; nothing when a character has none (or the text is not UTF-8).
std::optional<std::string> Utf8ToAnsi(std::string_view text);

// Number of characters of a UTF-8 text (malformed bytes count one each).
std::size_t Utf8Length(std::string_view text);

// Decodes the UTF-8 character at text[i] and moves i past it; nothing for a malformed sequence
// (i then moves past its first byte).
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& i);

// A character appended to out in UTF-8.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace kelvaro
