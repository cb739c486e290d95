// The texts of a San Andreas PC GXT file (version 4, 8-bit characters): its MAIN table, looked up by
// key as the game does (the hash of the upper-cased key). Nothing here reads outside the file's
// bytes or allocates from a size the file gives before checking it against the bytes there are.
#pragma once

#include "game/char_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

class PositionedBytes;

// The file's layout: a 12-byte header (u16 version 4, u16 character size 8, "TABL", u32 size of the
// table list), then the table list, whose entry is char[8] name + u32 offset; each table's blocks
// start with a 4-letter id and a u32 size; a TKEY entry is u32 text offset + u32 hash; the game's
// search over MAIN uses 16-bit indices.
constexpr std::size_t kGxtHeaderSize = 12;
constexpr std::size_t kGxtTableListSizeAt = 8;
constexpr std::size_t kGxtTableEntrySize = 12;
constexpr std::size_t kGxtTableNameSize = 8;
constexpr std::size_t kGxtChunkHeaderSize = 8;
constexpr std::size_t kGxtKeyEntrySize = 8;
constexpr std::size_t kGxtSearchLimit = 32767;

// The game's key hash: JAMCRC (CRC-32 without the final inversion) of the key upper-cased byte by byte.
std::uint32_t GxtKeyHash(std::string_view key);

// The game's binary search for a hash over MAIN's hashes as they lie in the file (compared unsigned):
// whether it finds it, and the index where it ends: the key's, or where the search stopped without it
// (inserting the key there keeps a sorted list sorted).
struct GxtSearch {
    bool found = false;
    std::size_t index = 0;
};
GxtSearch GameSearch(const std::vector<std::uint32_t>& hashes, std::uint32_t hash);

// A text's 8-bit bytes as the standard font shows them, in UTF-8 (CharTable::Standard's ToUtf8).
std::string GxtToUtf8(std::string_view bytes);

// The other way: a UTF-8 text in the standard table's bytes; a character it lacks becomes '?'.
std::string Utf8ToGxt(std::string_view text);

// A GXT file's bytes, its header checked before the rest is read; raises Failure as InputFile does,
// "<path> is not a San Andreas PC GXT file", or for a file larger than kGxtFileLimit.
std::string ReadGxtFile(const std::string& path);

class GxtTexts {
public:
    // Reads a whole file's bytes; name is what failures and warnings call the file. Raises Failure
    // "<name> is not a San Andreas PC GXT file" or "<name>: <what is wrong>".
    static GxtTexts FromBytes(std::string_view bytes, const std::string& name);
    static GxtTexts FromFile(const std::string& path);
    // The file indexed by position (its header, table list and MAIN's keys) and each text read from
    // it when it is asked for; the file is held open while the texts live. For a short run that asks
    // for a few texts (the command line's scene), not for the editor, which asks for thousands and
    // replaces the file. A text that can no longer be read (the file cut since) is missing.
    static GxtTexts FromFileReadAsAsked(const std::string& path);

    // The text of a key in the file's 8-bit bytes, or nothing when MAIN lacks it (an empty key, or
    // one that starts with a space, is always missing).
    std::optional<std::string> Raw(std::string_view key) const;
    // The same in UTF-8, read through the edition's table.
    std::optional<std::string> Text(std::string_view key, const CharTable& table = CharTable::Standard()) const;

    // The same by the key's hash; of keys with the same hash, the file's first.
    std::optional<std::string> RawOfHash(std::uint32_t hash) const;
    // The hashes of MAIN's keys whose text lies in the file, each once, ascending.
    std::vector<std::uint32_t> Hashes() const;

    std::size_t Size() const { return keys_.size(); }

    // Where MAIN's TKEY block starts in the file.
    std::size_t MainAt() const { return mainAt_; }

    // What the game would get wrong with this file, e.g. keys its binary search cannot find.
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    static GxtTexts FromSource(std::shared_ptr<const PositionedBytes> source, const std::string& name);
    // Where MAIN's TKEY block starts, from the table list (tablSize bytes) as the game reads it.
    std::size_t FindMain(const PositionedBytes& file, std::size_t tablSize, const std::string& name);
    // MAIN's keys, by hash; their hashes as they lie in the file, in its order.
    std::vector<std::uint32_t> ReadMainKeys(const PositionedBytes& file, const std::string& name);
    // Warns of what the game's search over MAIN would miss.
    void CheckGameSearch(const std::vector<std::uint32_t>& hashes, const std::string& name);

    struct Key {
        std::uint32_t hash = 0;
        std::uint32_t at = 0;  // the text's first byte in the file; a zero byte ends it inside TDAT
    };
    // The file, read by position: its MAIN TKEY block was read whole, each text is read when asked for.
    std::shared_ptr<const PositionedBytes> source_;
    std::vector<Key> keys_;  // by hash; of equal hashes the file's first comes first
    std::vector<std::string> warnings_;
    std::size_t mainAt_ = 0;
};

}  // namespace kelvaro
