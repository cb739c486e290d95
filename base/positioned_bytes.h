// Bytes read by position: a buffer held in memory, or a regular file read where it is asked, so that
// a reader indexes a large file by its headers and reads the rest when it is drawn. The file is kept
// open while it is indexed, then closed (another program may replace it, on Windows too); a later
// read opens it again and refuses it when its size or its time of change is not what was indexed.
// Either way a read outside the size it was opened with raises: never a read outside a buffer.
#pragma once

#include "input_file.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvaro {

class PositionedBytes {
public:
    static std::shared_ptr<const PositionedBytes> InMemory(std::string bytes, std::string name);
    // A regular file's bytes (a pipe's cannot be read by position: it is read whole, up to limit).
    // Raises as InputFile does, and "<path> is larger than <limit> bytes, more than any <what> has".
    static std::shared_ptr<PositionedBytes> OfFile(const std::string& path, std::size_t limit, const std::string& what);

    // Closes the file held open since OfFile; reads from here on open it again each time.
    void CloseFile();

    std::uint64_t Size() const { return size_; }
    const std::string& Name() const { return name_; }

    // n bytes at pos. Raises Failure "<name>: <n> bytes at <pos> lie past its end", "<name> has
    // changed since it was read", or "Unable to read <name>".
    std::string Read(std::uint64_t pos, std::size_t n) const;

    // The bytes at pos up to the first zero byte (left out). Raises as Read, and "<name>: no end to
    // the text at <pos>" when no zero byte follows before the end.
    std::string ReadUpToZero(std::uint64_t pos) const;

private:
    PositionedBytes() = default;

    std::string bytes_;
    bool isFile_ = false;
    std::unique_ptr<InputFile> open_;  // while it is indexed
    std::int64_t changed_ = 0;         // the file's time of change when it was opened
    std::uint64_t size_ = 0;
    std::string name_;
};

}  // namespace kelvaro
