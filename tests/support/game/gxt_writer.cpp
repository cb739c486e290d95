/*
 * Assembles a GXT file in memory: a header and table directory, then MAIN's keys and texts, then
 * the mission tables. The body is built first because the directory stores absolute positions that
 * depend on the lengths before them.
 */
#include "gxt_writer.h"

#include "game/gxt_file.h"
#include "le_writing.h"

#include <algorithm>
#include <cstdint>

namespace kelvaro::test {

namespace {

void PutName(std::string& out, const std::string& name)
{
    // At most seven characters are kept, so the eight-byte field always ends in a zero.
    std::string padded = name.substr(0, 7);
    padded.resize(8, '\0');
    out += padded;
}

// A TKEY and TDAT pair for the entries, in their order.
std::string KeysAndTexts(const std::vector<GxtEntry>& entries)
{
    std::string keys;
    std::string texts;
    for (const GxtEntry& e : entries) {
        // The offset is taken before the text is appended, so it points at its first byte.
        PutU32(keys, static_cast<std::uint32_t>(texts.size()));
        PutU32(keys, GxtKeyHash(e.key));
        texts += e.text;
        texts.push_back('\0');
    }
    // The padding counts towards the TDAT size written below.
    while (texts.size() % 4 != 0)
        texts.push_back('\0');
    std::string out = "TKEY";
    PutU32(out, static_cast<std::uint32_t>(keys.size()));
    out += keys;
    out += "TDAT";
    PutU32(out, static_cast<std::uint32_t>(texts.size()));
    out += texts;
    return out;
}

void SortByHash(std::vector<GxtEntry>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const GxtEntry& a, const GxtEntry& b) { return GxtKeyHash(a.key) < GxtKeyHash(b.key); });
}

}  // namespace

std::string GxtBytes(const GxtContents& contents)
{
    std::vector<GxtEntry> main = contents.main;
    // Only MAIN can be left unsorted; mission tables are sorted regardless.
    if (contents.sorted)
        SortByHash(main);
    const std::size_t tables = 1 + contents.missionTables.size();
    std::string body = KeysAndTexts(main);
    // Twelve bytes of header plus twelve per directory entry: with two mission tables MAIN starts
    // at 48.
    const std::size_t mainAt = 12 + tables * 12;
    std::vector<std::size_t> missionAt;
    for (std::size_t i = 0; i < contents.missionTables.size(); ++i) {
        // Recorded before the name, so a mission's entry points at its name, whereas MAIN's points
        // straight at TKEY.
        missionAt.push_back(mainAt + body.size());
        PutName(body, contents.missionTables[i]);
        std::vector<GxtEntry> texts =
            i < contents.missionTexts.size() ? contents.missionTexts[i] : std::vector<GxtEntry>{};
        SortByHash(texts);
        body += KeysAndTexts(texts);
    }
    std::string out;
    // The explicit length keeps the zero bytes, at which the string would otherwise end.
    out += std::string("\x04\x00\x08\x00", 4);
    out += "TABL";
    PutU32(out, static_cast<std::uint32_t>(tables * 12));
    PutName(out, "MAIN");
    PutU32(out, static_cast<std::uint32_t>(mainAt));
    for (std::size_t i = 0; i < contents.missionTables.size(); ++i) {
        PutName(out, contents.missionTables[i]);
        PutU32(out, static_cast<std::uint32_t>(missionAt[i]));
    }
    return out + body;
}

}  // namespace kelvaro::test
