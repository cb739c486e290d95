// Files read whole, with a bound, as the game readers, the INI layer and the dictionaries take them:
// a regular file, or a pipe a program writes into (a shell's process substitution). A folder, a
// device or anything else is refused by name; a pipe with no writer reads as empty and never
// blocks; a file larger than its kind ever is, is refused before it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvaro {

// The largest files Kelvaro reads, well above the largest the game or an editor writes: the game's
// GXT files are about 1 MiB, fonts.dat a few KiB, an export of all tables about 250 KiB, the
// front-end texture dictionaries of HD packs about 50 MiB.
constexpr std::size_t kGxtFileLimit = std::size_t{64} << 20;
constexpr std::size_t kFontsDatLimit = std::size_t{1} << 20;
constexpr std::size_t kIniFileLimit = std::size_t{16} << 20;
constexpr std::size_t kTxdFileLimit = std::size_t{1} << 30;

class InputFile {
public:
    // Opens path for reading. Raises Failure "<path> is a folder", "<path> is not a file" (a device,
    // a socket) or "Unable to read <path>".
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Appends up to n more bytes to `into` (fewer at the end); how many it appended.
    std::size_t ReadInto(std::string& into, std::size_t n);

    // Appends the rest. Raises "<path> is larger than <limit> bytes, more than any <what> has" when
    // the whole file would pass `limit`, and "Unable to read <path>" on a read error.
    void ReadRest(std::string& into, std::size_t limit, const std::string& what);

    // n bytes at pos of a regular file, read by position (the file's reading position stays where it
    // is). Raises "<path>: <n> bytes at <pos> lie past its end" when the file is shorter, and
    // "Unable to read <path>" on a read error or for a pipe.
    std::string ReadAt(std::uint64_t pos, std::size_t n) const;

    // A regular file's size when it was opened; nothing for a pipe.
    std::optional<std::uint64_t> Size() const { return size_; }

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::intptr_t handle_ = -1;
    std::optional<std::uint64_t> size_;  // a regular file's size when opened
};

// The whole file, read through InputFile: the same failures.
std::string ReadBoundedFileOrRaise(const std::string& path, std::size_t limit, const std::string& what);

// The same, nothing for any failure (a dictionary that cannot be read is an empty one).
std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t limit);

}  // namespace kelvaro
