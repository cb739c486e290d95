/*
 * Reads and writes whole files as raw bytes. The text functions go through the byte functions, so
 * line ends are never converted on any platform.
 */
#include "files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kelvaro::test {

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty result, not an error.
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);  // UTF-8 names on Windows too
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since the stream keeps its error state through the write.
    if (!out)
        throw std::runtime_error("cannot write fixture " + path);
}

std::string ReadText(const std::string& path)
{
    const auto b = ReadBytes(path);
    return std::string(b.begin(), b.end());
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string Utf16LeFile(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    // Low byte first: U+0041 becomes 41 00. Surrogates are written as they stand, unit by unit.
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::vector<std::string> FileNamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        names.push_back(entry.path().filename().u8string());
    // The directory iterator gives no fixed order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kelvaro::test
