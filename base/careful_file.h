// Files read whole and written carefully: a file never holds half its new bytes. The system calls
// are in one file per platform; the INI layer, the executable's backup and the game readers use them.
#pragma once

#include <optional>
#include <string>

namespace kelvaro {

// Files are read through InputFile (base/input_file.h): regular files and pipes only, with a bound.

struct SaveTarget {
    std::string path;  // the file finally written: a symbolic link's target, else the path itself
    bool exists = false;
    bool writable = false;  // an existing regular file the user may write
    unsigned mode = 0;      // its permission bits, kept by the replacement (POSIX)
};

// Where a save of path goes; nothing when that cannot be told (links in a circle, an unreadable folder).
std::optional<SaveTarget> FindSaveTarget(const std::string& path);

// Writes bytes to a temporary file beside the target, flushes it to the disk and renames it over the
// target. False, with nothing changed, when any step fails.
[[nodiscard]] bool ReplaceFileWith(const SaveTarget& target, const std::string& bytes);

// Writes bytes to a temporary file beside path, flushes it to the disk and gives it the name path only
// when nothing has that name: an existing file is never replaced. False, with nothing left behind,
// when any step fails or the name is taken.
[[nodiscard]] bool CreateFileWith(const std::string& path, const std::string& bytes);

}  // namespace kelvaro
