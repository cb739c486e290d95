#include "byte_reading.h"

#include "base/failure.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvaro {

std::string HexText(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string ReadGameFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in)
        throw Failure("Unable to read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw Failure("Unable to read " + path);
    return bytes;
}

}  // namespace kelvaro
