#include "gxt_file.h"

#include "base/ansi_text.h"
#include "base/ascii_case.h"
#include "base/careful_file.h"
#include "base/failure.h"
#include "base/input_file.h"
#include "byte_reading.h"

#include <algorithm>
#include <array>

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

Chunk ReadChunk(std::string_view bytes, std::size_t at, const char* id, const std::string& name)
{
    if (at > bytes.size() || bytes.size() - at < kGxtChunkHeaderSize || bytes.substr(at, 4) != id)
        throw Failure(name + ": no " + id + " block where MAIN's table points");
    const std::size_t size = ReadU32(bytes, at + 4);
    if (size > bytes.size() - at - kGxtChunkHeaderSize)
        throw Failure(name + ": the " + id + " block runs past the end of the file");
    return {at + kGxtChunkHeaderSize, size};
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
    return FromOwned(std::string(bytes), name);
}

GxtTexts GxtTexts::FromOwned(std::string file, const std::string& name)
{
    const std::string_view bytes(file);
    if (bytes.size() > UINT32_MAX)  // the keys keep 32-bit places
        throw Failure(name + ": the file is larger than any GXT file the game reads");
    if (bytes.size() < kGxtHeaderSize || ReadU16(bytes, 0) != 4 || ReadU16(bytes, 2) != 8 ||
        bytes.substr(4, 4) != "TABL")
        throw Failure(name + " is not a San Andreas PC GXT file");
    GxtTexts gxt;
    gxt.mainAt_ = gxt.FindMain(bytes, name);
    gxt.CheckGameSearch(gxt.ReadMainKeys(bytes, name), name);
    gxt.file_ = std::move(file);  // its buffer stays where the keys point
    return gxt;
}

std::size_t GxtTexts::FindMain(std::string_view bytes, const std::string& name)
{
    const std::size_t tablSize = ReadU32(bytes, kGxtTableListSizeAt);
    if (tablSize > bytes.size() - kGxtHeaderSize)
        throw Failure(name + ": the table list does not fit the file");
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
        if (offset > bytes.size() || bytes.size() - offset < kGxtChunkHeaderSize) {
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

std::vector<std::uint32_t> GxtTexts::ReadMainKeys(std::string_view bytes, const std::string& name)
{
    const Chunk keys = ReadChunk(bytes, mainAt_, "TKEY", name);
    if (keys.size % kGxtKeyEntrySize != 0)
        throw Failure(name + ": the TKEY block's size is not a multiple of 8");
    const Chunk data = ReadChunk(bytes, keys.data + keys.size, "TDAT", name);
    const std::string_view texts = bytes.substr(data.data, data.size);

    const std::size_t count = keys.size / kGxtKeyEntrySize;
    std::vector<std::uint32_t> hashes;
    hashes.reserve(count);  // bounded by the bytes checked above
    keys_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t offset = ReadU32(bytes, keys.data + i * kGxtKeyEntrySize);
        const std::uint32_t hash = ReadU32(bytes, keys.data + i * kGxtKeyEntrySize + 4);
        const auto end = offset < texts.size() ? texts.find('\0', offset) : std::string_view::npos;
        hashes.push_back(hash);
        if (end == std::string_view::npos) {
            // The game loads the file and shows whatever lies there when the key is asked for.
            warnings_.push_back(name + ": the text of key " + Hex(hash) +
                                " lies outside the TDAT block; the preview leaves the key out");
            continue;
        }
        // Where the text lies in the file, which is smaller than 4 GiB.
        keys_.push_back(
            {hash, static_cast<std::uint32_t>(data.data + offset), static_cast<std::uint32_t>(end - offset)});
    }
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.hash < b.hash; });
    return hashes;
}

void GxtTexts::CheckGameSearch(const std::vector<std::uint32_t>& hashes, const std::string& name)
{
    if (hashes.size() > kGxtSearchLimit)
        warnings_.push_back(name + ": " + std::to_string(hashes.size()) + " keys in MAIN; the game searches " +
                            std::to_string(kGxtSearchLimit) + " at most");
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

GxtTexts GxtTexts::FromFile(const std::string& path) { return FromOwned(ReadGxtFile(path), path); }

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
    return file_.substr(it->at, it->size);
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
