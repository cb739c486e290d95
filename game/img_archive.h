// The game's IMG archive (version 2, as models/gta3.img): a directory of named entries after an
// 8-byte head ("VER2", the entry count), each entry 32 bytes: its offset and size in 2,048-byte
// sectors and a 24-byte name. Only the directory is read when the archive is opened, the file held
// open for that alone; an entry's bytes are read when they are asked for, by a positioned read that
// refuses a file replaced since (base/positioned_bytes), so that a folder's archive of hundreds of MB
// costs its directory alone.
#pragma once

#include "base/positioned_bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

constexpr std::uint64_t kImgSector = 2048;

struct ImgEntry {
    std::string name;          // as stored: up to its first zero byte, all 24 bytes of its field without one
    std::uint64_t offset = 0;  // in bytes
    std::uint64_t size = 0;    // in bytes
};

class ImgArchive {
public:
    // The directory from the archive's first bytes (the head and at least the whole directory) and
    // the archive's size. Only the entries whose names begin with namePrefix (without regard to
    // case; all when it is empty) are kept, so that a reader after a few of its 16,000 entries makes
    // no others. Entries that lie past the end are left out, each with a warning. Raises Failure
    // "<name> is not an IMG archive" or "<name>: <what is wrong>".
    static ImgArchive FromDirectory(std::string_view bytes, std::uint64_t fileSize, const std::string& name,
                                    std::string_view namePrefix = {});
    // Reads the head and the directory of the file, nothing else.
    static ImgArchive FromFile(const std::string& path, std::string_view namePrefix = {});

    // The entry of that name, compared without regard to case; null when there is none.
    const ImgEntry* Find(std::string_view name) const;
    const std::vector<ImgEntry>& Entries() const { return entries_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const std::string& Path() const { return path_; }

    // An entry's bytes, read from the archive's file now (from the bytes given, for an archive made
    // FromDirectory). Raises Failure when the file cannot be read or changed since it was indexed.
    std::string Read(const ImgEntry& entry) const;

private:
    // Adds the entries of whole 32-byte records.
    void AddEntries(std::string_view entries, std::uint64_t fileSize, const std::string& name,
                    std::string_view namePrefix);

    std::string path_;
    std::shared_ptr<const PositionedBytes> bytes_;
    std::vector<ImgEntry> entries_;
    std::vector<std::string> warnings_;
};

}  // namespace kelvaro
