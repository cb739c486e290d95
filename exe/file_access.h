// Access to the game executable: opened by path for reading and writing, never created, closed when
// the object goes away. Every read and write is exact and positioned absolutely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvaro {

class FileAccess {
public:
    // Opens an existing file for reading and writing. Raises Failure with the file error text
    // ("File not found", "Invalid filename", "File access denied", "I/O error 19" on a read-only
    // medium, "I/O error 32" for a running program's file, ...). Never creates a file.
    explicit FileAccess(const std::string& path);
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    // Length of the file in bytes.
    std::int64_t Size() const;

    // Reads exactly n bytes at pos; fewer raises "Read beyond end of file".
    void ReadAt(std::int64_t pos, std::uint8_t* out, std::size_t n) const;

    // Reads up to n bytes at pos and returns how many were read (0 at the end of the file).
    std::size_t ReadSome(std::int64_t pos, std::uint8_t* out, std::size_t n) const;

    // Writes exactly n bytes at pos; a short write raises "Disk full".
    void WriteAt(std::int64_t pos, const std::uint8_t* data, std::size_t n);

private:
#ifdef _WIN32
    void* handle_ = nullptr;  // the file's HANDLE
#else
    int fd_ = -1;
#endif
};

// The file error code for an errno value of a failed open, read or write. The path tells a missing
// file (2) from a missing folder on its way (3).
#ifdef _WIN32
// On Windows the system's own error codes are the file error codes, but for a few names of the same
// two faults: a bad name or path (3) and a full disk (101).
int IoCodeForWindowsError(unsigned long error);
#else
int IoCodeForErrno(int err, const std::string& path);
#endif

}  // namespace kelvaro
