// Whole files read and written at once, for fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::test {

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// The names of the entries in a folder, sorted: what a write left beside its file.
std::vector<std::string> FileNamesIn(const std::string& folder);

// The bytes of a UTF-16LE text file with its mark.
std::string Utf16LeFile(const std::u16string& text);

}  // namespace kelvaro::test
