/*
 * Indexes the directory of an IMG archive and later fetches single entries' bytes. Both factories
 * check the head with CountOf and prove that the whole directory fits before they pass its records
 * to AddEntries, which filters them by name and by range. FromDirectory works on bytes in memory,
 * FromFile on a file read piece by piece; each leaves in bytes_ the source that Read draws on.
 */
#include "img_archive.h"

#include "base/ascii_case.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/little_endian.h"

#include <limits>

namespace kelvaro {

namespace {

constexpr std::size_t kHeadSize = 8;
constexpr std::size_t kEntrySize = 32;
constexpr std::size_t kNameSize = 24;

// The entry count from the head; raises when the bytes are no version 2 archive.
std::uint32_t CountOf(std::string_view bytes, const std::string& name)
{
    if (bytes.size() < kHeadSize || bytes.substr(0, 4) != "VER2")
        throw Failure(name + " is not an IMG archive");
    return ReadU32(bytes, 4);
}

}  // namespace

void ImgArchive::AddEntries(std::string_view entries, std::uint64_t fileSize, const std::string& name,
                            std::string_view namePrefix)
{
    for (std::size_t at = 0; at + kEntrySize <= entries.size(); at += kEntrySize) {
        const std::string_view stored = entries.substr(at + 8, kNameSize);
        // Without a zero byte find gives npos, which min cuts down to the field's 24 bytes.
        const std::string_view named = stored.substr(0, std::min(stored.find('\0'), stored.size()));
        // The length goes first, so a name shorter than the prefix is passed over. As this comes
        // before the range check, an unwanted entry raises no warning.
        if (named.size() < namePrefix.size() ||
            !EqualsIgnoringAsciiCase(named.substr(0, namePrefix.size()), namePrefix))
            continue;
        ImgEntry entry;
        entry.name = std::string(named);
        // Widened before the multiplication: sector 3,000,000 starts at byte 6,144,000,000, which
        // 32 bits cannot hold.
        entry.offset = std::uint64_t{ReadU32(entries, at)} * kImgSector;
        std::uint64_t sectors = ReadU16(entries, at + 4);  // the streaming size, else the size in the archive
        if (sectors == 0)
            sectors = ReadU16(entries, at + 6);
        entry.size = sectors * kImgSector;
        // The first test keeps the subtraction in the second from wrapping below zero. In a file
        // of 10,240 bytes an entry at 8,192 has 2,048 left, so a size of 4,096 is refused.
        if (entry.offset > fileSize || entry.size > fileSize - entry.offset) {
            warnings_.push_back(name + ": the entry '" + entry.name + "' lies past the end of the file");
            continue;
        }
        entries_.push_back(std::move(entry));
    }
}

ImgArchive ImgArchive::FromDirectory(std::string_view bytes, std::uint64_t fileSize, const std::string& name,
                                     std::string_view namePrefix)
{
    const std::uint64_t count = CountOf(bytes, name);
    // The bytes may be only the start of the archive, so the directory must fit both in them and
    // in the file.
    if (kHeadSize + count * kEntrySize > bytes.size() || kHeadSize + count * kEntrySize > fileSize)
        throw Failure(name + ": the directory of " + std::to_string(count) + " entries runs past the end of the file");
    ImgArchive archive;
    archive.path_ = name;
    archive.bytes_ = PositionedBytes::InMemory(std::string(bytes), name);
    if (namePrefix.empty())
        archive.entries_.reserve(static_cast<std::size_t>(count));
    archive.AddEntries(bytes.substr(kHeadSize, static_cast<std::size_t>(count * kEntrySize)), fileSize, name,
                       namePrefix);
    return archive;
}

ImgArchive ImgArchive::FromFile(const std::string& path, std::string_view namePrefix)
{
    const std::shared_ptr<PositionedBytes> file =
        PositionedBytes::OfFile(path, std::numeric_limits<std::size_t>::max(), "IMG archive");
    const std::uint64_t fileSize = file->Size();
    if (fileSize < kHeadSize)
        throw Failure(path + " is not an IMG archive");
    const std::uint64_t count = CountOf(file->Read(0, kHeadSize), path);
    const std::uint64_t directory = count * kEntrySize;
    if (kHeadSize + directory > fileSize)
        throw Failure(path + ": the directory of " + std::to_string(count) + " entries runs past the end of the file");
    ImgArchive archive;
    archive.path_ = path;
    // The directory in pieces: a game's 16,000 entries are half a megabyte, and only a few are kept.
    constexpr std::size_t kPieceEntries = 2048;
    for (std::uint64_t done = 0; done < count;) {
        // The last piece takes what is left: 5,000 entries go as 2,048, 2,048 and 904. Pieces are
        // whole records, so none is split between two reads.
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceEntries, count - done));
        archive.AddEntries(file->Read(kHeadSize + done * kEntrySize, piece * kEntrySize), fileSize, path, namePrefix);
        done += piece;
    }
    file->CloseFile();  // another program may replace the archive; a later read finds out
    archive.bytes_ = file;
    return archive;
}

const ImgEntry* ImgArchive::Find(std::string_view name) const
{
    // The first of several equal names wins. The pointer leads into entries_, so it is good only
    // while that vector lives unchanged.
    for (const ImgEntry& entry : entries_)
        if (EqualsIgnoringAsciiCase(entry.name, name))
            return &entry;
    return nullptr;
}

std::string ImgArchive::Read(const ImgEntry& entry) const
{
    if (!bytes_)
        throw Failure("Unable to read '" + entry.name + "' from " + path_);
    return bytes_->Read(entry.offset, static_cast<std::size_t>(entry.size));
}

}  // namespace kelvaro
