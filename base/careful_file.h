// Files written carefully: a file never holds half its new bytes, and no half-made file is ever left
// under a name a user could take for the real one. The system calls are in one file per platform; the
// INI layer, the backups and the GXT writer use them. Files are read through InputFile
// (base/input_file.h).
//
// A replacement is written to a temporary file of Kelvaro's own beside the target (".<name>.kelvaro-
// <process>-<random>", on Linux an unnamed file that a crash leaves nowhere), flushed, checked and
// renamed over the target. A temporary left by a process that died is removed by the next write to
// the same folder; one in use when the program is interrupted (Ctrl+C, SIGTERM) is removed then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro {

// What tells one state of a file from another: a replacement by rename gives a new file id, a write in
// place a new time or size.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds (POSIX) or 100-nanosecond ticks (Windows)
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileStamp& other) const
    {
        return size == other.size && modified == other.modified && device == other.device && file == other.file;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

struct SaveTarget {
    std::string path;  // the file finally written: a symbolic link's target, else the path itself
    bool exists = false;
    bool writable = false;  // an existing regular file the user may write
    unsigned mode = 0;      // its permission bits, kept by the replacement (POSIX)
    unsigned owner = 0;     // its owner and group, kept by the replacement (POSIX)
    unsigned group = 0;
    unsigned links = 1;              // its hard links: a replacement leaves the others with the old bytes
    std::optional<FileStamp> stamp;  // the file as it was found, checked again before it is replaced
};

// Where a save of path goes, and the file there as it is now; nothing when that cannot be told (links
// in a circle, an unreadable folder). Taken before the file is read, so that a change made by another
// program meanwhile is caught.
std::optional<SaveTarget> FindSaveTarget(const std::string& path);

enum class ReplaceOutcome {
    Replaced,
    Failed,            // nothing changed: the disk, the folder or the rename refused
    ChangedMeanwhile,  // the file is no longer the one found: nothing changed
    OwnerNotKept,      // the new file could not be given the old one's owner and group: nothing changed
};

// Writes bytes to a temporary file beside the target with the target's mode, owner and group, flushes
// it to the disk and renames it over the target, if the target is still as FindSaveTarget found it.
[[nodiscard]] ReplaceOutcome ReplaceFileWith(const SaveTarget& target, const std::string& bytes);

// The same, raising Failure for anything but success: "<path> was changed by another program since
// Kelvaro read it; nothing was written", "<path> belongs to another user or group, which Kelvaro
// cannot give the new file; nothing was written", or `failure` when the write failed.
void ReplaceFileOrRaise(const SaveTarget& target, const std::string& bytes, const std::string& failure);

// Writes bytes to a file of Kelvaro's own beside path, flushes it to the disk and gives it the name
// path only when nothing has that name: an existing file is never replaced. `like`, when given, is
// the file whose mode, and where the user may its owner and group, the new file takes. False, with
// nothing left behind, when any step fails or the name is taken.
[[nodiscard]] bool CreateFileWith(const std::string& path, const std::string& bytes,
                                  const std::optional<std::string>& like = std::nullopt);

// The sentence a write's message adds when the file it replaced had other hard links.
std::string HardLinksNote(const std::string& path);

}  // namespace kelvaro
