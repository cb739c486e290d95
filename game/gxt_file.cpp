#include "gxt_file.h"

#include "base/ansi_text.h"
#include "base/ascii_case.h"
#include "base/careful_file.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/input_file.h"
#include "base/little_endian.h"
#include "base/positioned_bytes.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kelvaro {

namespace {

constexpr std::size_t kGameTableLimit = 200;

const std::array<std::uint32_t, 256>& CrcTable()
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::string Hex(std::uint32_t value) { return HexText(value, 8); }

// A chunk header at `at`: its 4-letter id and its data's extent, checked against the file.
struct Chunk {
    std::size_t data = 0;
    std::size_t size = 0;
};

Chunk ReadChunk(const PositionedBytes& bytes, std::uint64_t at, const char* id, const std::string& name)
{
    if (at > bytes.Size() || bytes.Size() - at < kGxtChunkHeaderSize)
        throw Failure(name + ": no " + id + " block where MAIN's table points");
    const std::string header = bytes.Read(at, kGxtChunkHeaderSize);
    if (header.compare(0, 4, id) != 0)
        throw Failure(name + ": no " + id + " block where MAIN's table points");
    const std::size_t size = ReadU32(header, 4);
    if (size > bytes.Size() - at - kGxtChunkHeaderSize)
        throw Failure(name + ": the " + id + " block runs past the end of the file");
    return {static_cast<std::size_t>(at) + kGxtChunkHeaderSize, size};
}

// Where the last zero byte of [start, start + size) lies, read backwards in pieces from its end
// (the game's own TDAT ends in one); nothing when the block holds none.
std::optional<std::size_t> LastZero(const PositionedBytes& bytes, std::size_t start, std::size_t size)
{
    constexpr std::size_t kPiece = 4096;
    for (std::size_t end = size; end > 0;) {
        const std::size_t from = end > kPiece ? end - kPiece : 0;
        const std::string piece = bytes.Read(start + from, end - from);
        const std::size_t zero = piece.rfind('\0');
        if (zero != std::string::npos)
            return from + zero;
        end = from;
    }
    return std::nullopt;
}

}  // namespace

GxtSearch GameSearch(const std::vector<std::uint32_t>& hashes, std::uint32_t hash)
{
    int low = 0;
    int high = static_cast<int>(hashes.size()) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const std::uint32_t at = hashes[static_cast<std::size_t>(mid)];
        if (at == hash)
            return {true, static_cast<std::size_t>(mid)};
        if (hash > at)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return {false, static_cast<std::size_t>(low)};
}

std::uint32_t GxtKeyHash(std::string_view key)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : key)
        crc = CrcTable()[(crc ^ static_cast<unsigned char>(AsciiUpper(c))) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::string GxtToUtf8(std::string_view bytes) { return CharTable::Standard().ToUtf8(bytes); }

std::string Utf8ToGxt(std::string_view text) { return CharTable::Standard().ToBytesOrMarks(text); }

GxtTexts GxtTexts::FromBytes(std::string_view bytes, const std::string& name)
{
    return FromSource(PositionedBytes::InMemory(std::string(bytes), name), name);
}

GxtTexts GxtTexts::FromSource(std::shared_ptr<const PositionedBytes> source, const std::string& name)
{
    const PositionedBytes& bytes = *source;
    if (bytes.Size() > UINT32_MAX)  // the keys keep 32-bit places
        throw Failure(name + ": the file is larger than any GXT file the game reads");
    const std::string header =
        bytes.Read(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.Size(), kGxtHeaderSize)));
    if (header.size() < kGxtHeaderSize || ReadU16(header, 0) != 4 || ReadU16(header, 2) != 8 ||
        header.compare(4, 4, "TABL") != 0)
        throw Failure(name + " is not a San Andreas PC GXT file");
    GxtTexts gxt;
    gxt.mainAt_ = gxt.FindMain(bytes, ReadU32(header, kGxtTableListSizeAt), name);
    gxt.CheckGameSearch(gxt.ReadMainKeys(bytes, name), name);
    gxt.source_ = std::move(source);
    return gxt;
}

std::size_t GxtTexts::FindMain(const PositionedBytes& file, std::size_t tablSize, const std::string& name)
{
    if (tablSize > file.Size() - kGxtHeaderSize)
        throw Failure(name + ": the table list does not fit the file");
    // The table list and the four bytes after it, where a TKEY block may start.
    const std::string list =
        file.Read(0, static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kGxtHeaderSize + tablSize + 4)));
    const std::string_view bytes(list);
    const std::uint64_t fileSize = file.Size();
    // The game reads as many whole entries as the block holds and leaves the rest.
    const std::size_t tables = tablSize / kGxtTableEntrySize;
    if (tablSize % kGxtTableEntrySize != 0)
        warnings_.push_back(name + ": the table list's last " + std::to_string(tablSize % kGxtTableEntrySize) +
                            " bytes are no whole entry; the game leaves them, and so does the preview");
    if (tables > kGameTableLimit)
        warnings_.push_back(name + ": " + std::to_string(tables) + " tables; the game keeps only " +
                            std::to_string(kGameTableLimit));
    std::optional<std::size_t> mainAt;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = kGxtHeaderSize + i * kGxtTableEntrySize;
        // A name of 8 characters fills its field without an end.
        std::string_view tableName = bytes.substr(entry, kGxtTableNameSize);
        tableName = tableName.substr(0, tableName.find('\0'));
        const std::size_t offset = ReadU32(bytes, entry + kGxtTableNameSize);
        const bool isMain = tableName == "MAIN" && !mainAt;
        if (offset > fileSize || fileSize - offset < kGxtChunkHeaderSize) {
            if (isMain)
                throw Failure(name + ": table MAIN lies past the end of the file");
            // The game reads a mission table only when a mission asks for it; MAIN loads all the same.
            warnings_.push_back(name + ": table " + std::string(tableName) + " lies past the end of the file");
            continue;
        }
        if (isMain)
            mainAt = offset;
    }
    if (mainAt)
        return *mainAt;
    // The game does not look for the name: it reads the blocks that follow the table list.
    const std::size_t after = kGxtHeaderSize + tables * kGxtTableEntrySize;
    if (bytes.substr(after, 4) != "TKEY")
        throw Failure(name + ": no MAIN table");
    warnings_.push_back(name +
                        ": no table is named MAIN; the texts after the table list are read as the game reads them");
    return after;
}

std::vector<std::uint32_t> GxtTexts::ReadMainKeys(const PositionedBytes& file, const std::string& name)
{
    const Chunk keys = ReadChunk(file, mainAt_, "TKEY", name);
    if (keys.size % kGxtKeyEntrySize != 0)
        throw Failure(name + ": the TKEY block's size is not a multiple of 8");
    const Chunk data = ReadChunk(file, keys.data + keys.size, "TDAT", name);
    const std::string keyBytes = file.Read(keys.data, keys.size);
    const std::size_t count = keys.size / kGxtKeyEntrySize;
    std::vector<std::uint32_t> hashes;
    hashes.reserve(count);  // bounded by the bytes checked above
    keys_.reserve(count);
    // A text has its end when a zero byte follows it inside TDAT: when it starts at or before the
    // block's last zero. Its length is measured when it is read, so that indexing reads the keys alone.
    const std::optional<std::size_t> lastEnd = LastZero(file, data.data, data.size);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = ReadU32(keyBytes, i * kGxtKeyEntrySize);
        const std::uint32_t hash = ReadU32(keyBytes, i * kGxtKeyEntrySize + 4);
        hashes.push_back(hash);
        if (!lastEnd || offset > *lastEnd) {
            // The game loads the file and shows whatever lies there when the key is asked for.
            warnings_.push_back(name + ": the text of key " + Hex(hash) +
                                " lies outside the TDAT block; the preview leaves the key out");
            continue;
        }
        // Where the text lies in the file, which is smaller than 4 GiB.
        keys_.push_back({hash, static_cast<std::uint32_t>(data.data + offset)});
    }
    const auto byHash = [](const Key& a, const Key& b) { return a.hash < b.hash; };
    if (!std::is_sorted(keys_.begin(), keys_.end(), byHash))  // the game's own files are in order
        std::stable_sort(keys_.begin(), keys_.end(), byHash);
    return hashes;
}

void GxtTexts::CheckGameSearch(const std::vector<std::uint32_t>& hashes, const std::string& name)
{
    if (hashes.size() > kGxtSearchLimit)
        warnings_.push_back(name + ": " + std::to_string(hashes.size()) + " keys in MAIN; the game searches " +
                            std::to_string(kGxtSearchLimit) + " at most");
    // In keys sorted by hash the game's binary search finds each one; only keys out of order are looked at.
    if (std::is_sorted(hashes.begin(), hashes.end()))
        return;
    for (const std::uint32_t hash : hashes)
        if (!GameSearch(hashes, hash).found)
            warnings_.push_back(name + ": the key with hash " + Hex(hash) +
                                " is out of order in MAIN, so the game will not find it");
}

std::string ReadGxtFile(const std::string& path)
{
    InputFile file(path);
    std::string bytes;
    // The header first: anything else is refused before the rest of it is read.
    file.ReadInto(bytes, kGxtHeaderSize);
    if (bytes.size() < kGxtHeaderSize || ReadU16(bytes, 0) != 4 || ReadU16(bytes, 2) != 8 ||
        std::string_view(bytes).substr(4, 4) != "TABL")
        throw Failure(path + " is not a San Andreas PC GXT file");
    file.ReadRest(bytes, kGxtFileLimit, "GXT file");
    return bytes;
}

GxtTexts GxtTexts::FromFileReadAsAsked(const std::string& path)
{
    return FromSource(PositionedBytes::OfFile(path, kGxtFileLimit, "GXT file"), path);
}

GxtTexts GxtTexts::FromFile(const std::string& path)
{
    // Read whole: texts are asked for by the thousand (the charset check, a mod's comparison), and a
    // file the editor writes must not be held open while it is replaced.
    return FromSource(PositionedBytes::InMemory(ReadGxtFile(path), path), path);
}

std::optional<std::string> GxtTexts::Raw(std::string_view key) const
{
    if (key.empty() || key.front() == ' ')
        return std::nullopt;
    return RawOfHash(GxtKeyHash(key));
}

std::optional<std::string> GxtTexts::RawOfHash(std::uint32_t hash) const
{
    const auto it =
        std::lower_bound(keys_.begin(), keys_.end(), hash, [](const Key& k, std::uint32_t h) { return k.hash < h; });
    if (it == keys_.end() || it->hash != hash)
        return std::nullopt;
    // Indexing found a zero byte at or after the text's start inside TDAT. A file cut or unreadable
    // since has no text to give.
    try {
        return source_->ReadUpToZero(it->at);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::vector<std::uint32_t> GxtTexts::Hashes() const
{
    std::vector<std::uint32_t> hashes;
    hashes.reserve(keys_.size());
    for (const Key& key : keys_)
        if (hashes.empty() || hashes.back() != key.hash)
            hashes.push_back(key.hash);
    return hashes;
}

std::optional<std::string> GxtTexts::Text(std::string_view key, const CharTable& table) const
{
    const auto raw = Raw(key);
    if (!raw)
        return std::nullopt;
    return table.ToUtf8(*raw);
}

}  // namespace kelvaro
