// Access to the game executable: opened by path for reading and writing, never created, closed when
// the object goes away. Every read and write is exact and positioned absolutely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvaro {

// The editor opens the executable for reading and writing, so that a file it could not save is
// refused at the Open; the command line's reading commands open it for reading only, so that they
// work on a game installed where only an administrator writes.
enum class ExeAccess { ReadWrite, ReadOnly };

class FileAccess {
public:
    // Opens an existing file. Raises Failure with the file error text ("File not found", "Invalid
    // filename", "File access denied", "I/O error 19" on a read-only medium, "I/O error 32" for a
    // running program's file, ...). Never creates a file.
    explicit FileAccess(const std::string& path, ExeAccess access = ExeAccess::ReadWrite);
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    // Length of the file in bytes.
    std::int64_t Size() const;

    // Reads exactly n bytes at pos; fewer raises "Read beyond end of file".
    void ReadAt(std::int64_t pos, std::uint8_t* out, std::size_t n) const;

    // Reads up to n bytes at pos and returns how many were read (0 at the end of the file).
    std::size_t ReadSome(std::int64_t pos, std::uint8_t* out, std::size_t n) const;

    // Writes exactly n bytes at pos and returns once they are on the disk, so that a power cut after
    // it leaves no block half old and half new; a short write raises "Disk full".
    void WriteAt(std::int64_t pos, const std::uint8_t* data, std::size_t n);

private:
    // The platform's open file (a descriptor, or a Windows HANDLE), kept as an integer; -1 for none.
    std::intptr_t handle_ = -1;
};

}  // namespace kelvaro
