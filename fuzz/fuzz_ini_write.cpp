// The INI writer on any file bytes: every line that was not an entry stays, in order, byte for byte;
// what was written reads back; a batch equals one write at a time.
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "tests/support/ini/profile_reference.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kelvaro;

namespace {

std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = start;
        while (end < s.size() && s[end] != '\r' && s[end] != '\n')
            ++end;
        out.push_back(s.substr(start, end - start));
        if (end < s.size())
            end += (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1;
        start = end;
    }
    return out;
}

bool IsEntry(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t\v");
    return first != std::string::npos && line[first] != ';' && line[first] != '[' &&
           line.find('=') != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses edits; the rest is the file.
    const unsigned choice = data[0];
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* sections[] = {"KEYS", "Table_0", "s", "KEYS"};
    const char* keys[] = {"k", "TableNameGxt", "0_LineType", "K"};
    std::vector<ProfileEdit> edits;
    for (int i = 0; i < 3; ++i) {
        const unsigned c = (choice >> (2 * i)) & 3;
        edits.push_back({sections[c], keys[(c + i) % 4], "v" + std::to_string(i)});
    }
    ProfileDocument batch = ProfileDocument::FromBytes(file);
    for (const ProfileEdit& e : edits)
        batch.Write(e.section, e.key, e.value);
    const std::string oneByOne = test::WrittenOneAtATime(file, edits);
    const std::string out = batch.ToBytes();
    if (out != oneByOne)
        std::abort();
    // The last value written reads back.
    if (batch.Read(edits.back().section, edits.back().key) != edits.back().value)
        std::abort();
    // Foreign lines survive in order (compared in the file's own text for a UTF-16 file).
    const bool utf16 = file.size() >= 2 && file[0] == '\xFF' && file[1] == '\xFE';
    const auto text = [utf16](const std::string& bytes) {
        if (!utf16)
            return bytes;
        // Units below 0x80 as themselves, others as a marker and hex digits: the line structure stays.
        std::string t;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned u = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
            char hex[8];
            std::snprintf(hex, sizeof hex, "\x80%04x", u);
            t += u < 0x80 ? std::string(1, static_cast<char>(u)) : std::string(hex);
        }
        return t;
    };
    const auto before = Lines(text(file));
    const auto after = Lines(text(out));
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (IsEntry(line))
            continue;
        while (j < after.size() && after[j] != line)
            ++j;
        if (j == after.size())
            std::abort();
        ++j;
    }
    return 0;
}
