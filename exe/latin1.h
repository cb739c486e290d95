// Key texts and dictionary texts are single-byte characters; every byte maps to the character of the
// same number (Latin-1), so any byte reads back unchanged. Inside the program texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

// Each byte becomes the character of the same number, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// The single-byte form of a UTF-8 text; nothing when a character has none (or the text is not UTF-8).
std::optional<std::string> Utf8ToLatin1(std::string_view text);

// Number of characters of a UTF-8 text (malformed bytes count one each).
std::size_t Utf8Length(std::string_view text);

}  // namespace kelvaro
