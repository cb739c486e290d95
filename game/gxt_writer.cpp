#include "gxt_writer.h"

#include "base/ansi_text.h"
#include "base/careful_file.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/little_endian.h"
#include "gxt_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace kelvaro {

namespace {

constexpr std::size_t kMaxKeyLength = 7;  // and its end, in the game's 8-byte key buffer

bool IsKeyCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@';
}

void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void SetU32(std::string& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct KeyEntry {
    std::uint32_t offset = 0;  // from TDAT's first data byte
    std::uint32_t hash = 0;
};

// MAIN as it lies in the file: its TKEY entries in file order and its TDAT bytes.
struct MainBlock {
    std::size_t at = 0;   // TKEY's header
    std::size_t end = 0;  // past TDAT's last byte
    std::vector<KeyEntry> keys;
    std::string texts;
};

// The reader has checked both chunks' headers and sizes against the file.
MainBlock ReadMain(std::string_view file, std::size_t at)
{
    MainBlock main;
    main.at = at;
    const std::size_t keysAt = at + kGxtChunkHeaderSize;
    const std::size_t keysSize = ReadU32(file, at + 4);
    const std::size_t textsHeader = keysAt + keysSize;
    const std::size_t textsSize = ReadU32(file, textsHeader + 4);
    for (std::size_t i = 0; i < keysSize / kGxtKeyEntrySize; ++i)
        main.keys.push_back(
            {ReadU32(file, keysAt + i * kGxtKeyEntrySize), ReadU32(file, keysAt + i * kGxtKeyEntrySize + 4)});
    main.texts = std::string(file.substr(textsHeader + kGxtChunkHeaderSize, textsSize));
    main.end = textsHeader + kGxtChunkHeaderSize + textsSize;
    return main;
}

// Whether entry `i`'s text, up to and with its end, is its own: no other key points into it.
bool OwnsItsText(const MainBlock& main, std::size_t i)
{
    const std::size_t start = main.keys[i].offset;
    const std::size_t end = main.texts.find('\0', start);
    if (start >= main.texts.size() || end == std::string::npos)
        return false;  // a text outside TDAT: the key keeps pointing there
    for (std::size_t k = 0; k < main.keys.size(); ++k)
        if (k != i && main.keys[k].offset >= start && main.keys[k].offset <= end)
            return false;
    return true;
}

std::uint32_t AppendText(MainBlock& main, const std::string& bytes, const std::string& name)
{
    if (main.texts.size() + bytes.size() + 1 > UINT32_MAX)
        throw Failure(name + ": the texts would not fit a GXT file");
    const auto offset = static_cast<std::uint32_t>(main.texts.size());
    main.texts += bytes;
    main.texts.push_back('\0');
    return offset;
}

void Apply(MainBlock& main, const std::string& key, std::uint32_t hash, const std::string& bytes,
           const std::string& name)
{
    std::vector<std::size_t> same;
    for (std::size_t i = 0; i < main.keys.size(); ++i)
        if (main.keys[i].hash == hash)
            same.push_back(i);

    if (same.empty()) {
        if (main.keys.size() >= kGxtSearchLimit)
            throw Failure(name + ": MAIN holds " + std::to_string(main.keys.size()) +
                          " keys, as many as the game searches; " + key + " cannot be added");
        const std::uint32_t offset = AppendText(main, bytes, name);
        std::vector<std::uint32_t> hashes;
        hashes.reserve(main.keys.size());
        for (const KeyEntry& entry : main.keys)
            hashes.push_back(entry.hash);
        // Where the game's search for the new key ends: in a sorted list, its place in hash order.
        const std::size_t place = GameSearch(hashes, hash).index;
        main.keys.insert(main.keys.begin() + static_cast<std::ptrdiff_t>(place), {offset, hash});
        return;
    }
    if (same.size() == 1 && OwnsItsText(main, same.front())) {
        // The text changes in place; the texts after it move.
        const std::size_t start = main.keys[same.front()].offset;
        const std::size_t oldSize = main.texts.find('\0', start) - start;
        const std::size_t inside = main.texts.size();
        if (inside - oldSize + bytes.size() > UINT32_MAX)
            throw Failure(name + ": the texts would not fit a GXT file");
        main.texts.replace(start, oldSize, bytes);
        for (KeyEntry& entry : main.keys)
            if (entry.offset > start && entry.offset < inside)  // a text outside TDAT stays as it was
                entry.offset = static_cast<std::uint32_t>(entry.offset - oldSize + bytes.size());
        return;
    }
    // A text shared with another key, or one the game finds under several entries: a copy of its own.
    const std::uint32_t offset = AppendText(main, bytes, name);
    for (const std::size_t i : same)
        main.keys[i].offset = offset;
}

// Takes the key out of MAIN, and its text where it owns it (the texts after it move).
void Drop(MainBlock& main, std::uint32_t hash)
{
    for (std::size_t i = main.keys.size(); i-- > 0;) {
        if (main.keys[i].hash != hash)
            continue;
        if (OwnsItsText(main, i)) {
            const std::size_t start = main.keys[i].offset;
            const std::size_t size = main.texts.find('\0', start) + 1 - start;
            main.texts.erase(start, size);
            for (KeyEntry& entry : main.keys)
                if (entry.offset > start && entry.offset < main.texts.size() + size)
                    entry.offset = static_cast<std::uint32_t>(entry.offset - size);
        }
        main.keys.erase(main.keys.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Drops the zeros past the last text, which padded MAIN when it was written: EncodeMain pads it
// again, so that a text changed and changed back gives the file it was.
void TrimPadding(MainBlock& main)
{
    std::size_t textsEnd = 0;
    for (const KeyEntry& entry : main.keys) {
        const std::size_t end =
            entry.offset < main.texts.size() ? main.texts.find('\0', entry.offset) : std::string::npos;
        if (end == std::string::npos)
            return;  // a text outside TDAT or without its end: the bytes stay as they are
        textsEnd = std::max(textsEnd, end + 1);
    }
    if (main.texts.find_first_not_of('\0', textsEnd) == std::string::npos)
        main.texts.resize(textsEnd);
}

// The new MAIN: TKEY then TDAT, TDAT padded so that what follows MAIN moves by a multiple of 4 and
// the mission tables keep their alignment.
std::string EncodeMain(MainBlock& main)
{
    TrimPadding(main);
    const std::size_t oldSize = main.end - main.at;
    std::size_t newSize = 2 * kGxtChunkHeaderSize + main.keys.size() * kGxtKeyEntrySize + main.texts.size();
    const std::size_t pad = (oldSize % 4 + 4 - newSize % 4) % 4;
    main.texts.append(pad, '\0');
    newSize += pad;
    std::string out;
    out.reserve(newSize);
    out += "TKEY";
    PutU32(out, static_cast<std::uint32_t>(main.keys.size() * kGxtKeyEntrySize));
    for (const KeyEntry& entry : main.keys) {
        PutU32(out, entry.offset);
        PutU32(out, entry.hash);
    }
    out += "TDAT";
    PutU32(out, static_cast<std::uint32_t>(main.texts.size()));
    out += main.texts;
    return out;
}

// The table list's places of the tables after MAIN follow them; MAIN's own and those before it stay.
// Raises for a table that lies inside MAIN, whose bytes the new MAIN would overwrite.
void MoveTablePlaces(std::string& out, std::string_view file, const MainBlock& main, std::size_t newEnd,
                     const std::string& name)
{
    const std::size_t tables = ReadU32(file, kGxtTableListSizeAt) / kGxtTableEntrySize;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t field = kGxtHeaderSize + i * kGxtTableEntrySize + kGxtTableNameSize;
        const std::size_t offset = ReadU32(file, field);
        if (offset > main.at && offset < main.end)
            throw Failure(name + ": a table lies inside MAIN; Kelvaro does not write such a file");
        if (offset < main.end || offset > file.size())
            continue;  // before MAIN, MAIN itself, or past the end (the reader warns of it)
        const std::size_t moved = offset - main.end + newEnd;
        if (moved > UINT32_MAX)
            throw Failure(name + ": the file would grow larger than any GXT file the game reads");
        SetU32(out, field, static_cast<std::uint32_t>(moved));
    }
}

// The new file read back: each edited key has its text, every other key of MAIN keeps its own, and
// the game's search finds the same keys as before.
void CheckReadBack(const GxtTexts& before, const std::string& bytes,
                   const std::map<std::uint32_t, std::optional<std::string>>& edits, const std::string& name)
{
    const GxtTexts after = GxtTexts::FromBytes(bytes, name);
    const auto refuse = [&name](const std::string& what) {
        throw Failure(name + ": the texts written would read back wrong (" + what + "); nothing was written");
    };
    for (const auto& [hash, text] : edits)
        if (after.RawOfHash(hash) != text)
            refuse("an edited key has another text");
    for (const std::uint32_t hash : before.Hashes())
        if (edits.count(hash) == 0 && after.RawOfHash(hash) != before.RawOfHash(hash))
            refuse("key " + HexText(hash, 8) + " changed");
    const std::set<std::string> warned(before.Warnings().begin(), before.Warnings().end());
    for (const std::string& warning : after.Warnings())
        if (warned.count(warning) == 0)
            refuse(warning);
}

}  // namespace

std::optional<std::string> GxtEditFault(const GxtTextEdit& edit, const CharTable& table)
{
    if (edit.drop)
        return std::nullopt;  // nothing is written for it
    if (edit.hash)
        return GxtTextFault(edit.key, edit.text, table);
    if (edit.key.empty())
        return std::string("A key is empty");
    if (edit.key.size() > kMaxKeyLength)
        return "The key " + edit.key + " is longer than 7 characters";
    if (!std::all_of(edit.key.begin(), edit.key.end(), IsKeyCharacter))
        return "The key " + edit.key + " holds other characters than letters, digits, _ and @";
    return GxtTextFault(edit.key, edit.text, table);
}

std::optional<std::string> GxtTextFault(const std::string& keyName, const std::string& text, const CharTable& table)
{
    std::string refused;
    if (table.ToBytes(text, &refused))
        return std::nullopt;
    if (refused.empty())
        return "The text of " + keyName + " is not UTF-8";
    return "The text of " + keyName + " holds \"" + refused + "\", which " + table.Described() +
           (table == CharTable::Standard() ? " cannot show" : " has no byte for");
}

std::string GxtWithTexts(std::string_view file, const std::vector<GxtTextEdit>& edits, const std::string& name,
                         const CharTable& table)
{
    const GxtTexts before = GxtTexts::FromBytes(file, name);
    std::map<std::uint32_t, std::optional<std::string>> wanted;  // the texts as they should read back
    for (const GxtTextEdit& edit : edits) {
        if (const std::optional<std::string> fault = GxtEditFault(edit, table))
            throw Failure(*fault + "; nothing was written");
        wanted[edit.hash.value_or(GxtKeyHash(edit.key))] = edit.drop ? std::nullopt : table.ToBytes(edit.text);
    }
    // The game reads the list's whole entries and leaves any bytes after them; MAIN may start among
    // those, but not inside an entry, which the new MAIN would overwrite.
    const std::size_t listSize = ReadU32(file, kGxtTableListSizeAt);
    const std::size_t wholeList = listSize / kGxtTableEntrySize * kGxtTableEntrySize;
    if (before.MainAt() < kGxtHeaderSize + wholeList)
        throw Failure(name + ": MAIN lies inside the table list; Kelvaro does not write such a file");
    MainBlock main = ReadMain(file, before.MainAt());
    for (const GxtTextEdit& edit : edits) {
        const std::uint32_t hash = edit.hash.value_or(GxtKeyHash(edit.key));
        if (edit.drop)
            Drop(main, hash);
        else
            Apply(main, edit.key, hash, *table.ToBytes(edit.text), name);
    }
    const std::string newMain = EncodeMain(main);
    const std::size_t newEnd = main.at + newMain.size();
    if (newEnd + (file.size() - main.end) > UINT32_MAX)
        throw Failure(name + ": the file would grow larger than any GXT file the game reads");

    std::string out(file.substr(0, main.at));
    if (wholeList != listSize)  // written at its whole entries, as the game reads it
        SetU32(out, kGxtTableListSizeAt, static_cast<std::uint32_t>(wholeList));
    MoveTablePlaces(out, file, main, newEnd, name);
    out += newMain;
    out += file.substr(main.end);
    CheckReadBack(before, out, wanted, name);
    return out;
}

SaveTarget GxtSaveTarget(const std::string& path)
{
    const std::optional<SaveTarget> target = FindSaveTarget(path);
    if (!target || !target->exists || !target->writable)
        throw Failure("Unable to write " + path + "; nothing was written");
    return *target;
}

std::optional<std::string> WriteGxtTexts(const std::string& path, const std::vector<GxtTextEdit>& edits,
                                         BackupStep* backup, const CharTable& table)
{
    const SaveTarget target = GxtSaveTarget(path);
    return ReplaceGxtFile(path, target, GxtWithTexts(ReadGxtFile(path), edits, path, table), backup);
}

std::optional<std::string> ReplaceGxtFile(const std::string& path, const SaveTarget& target, const std::string& bytes,
                                          BackupStep* backup)
{
    if (backup)
        backup->Run(path);
    ReplaceFileOrRaise(target, bytes, "Unable to write " + path + "; it was left as it was");
    if (target.links > 1)
        return HardLinksNote(path);
    return std::nullopt;
}

}  // namespace kelvaro
