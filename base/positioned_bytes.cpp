/*
 * Serves reads by position from a buffer or from a regular file, with the same bounds check for
 * both. OfFile keeps a regular file open and notes its size and time of change; a pipe becomes a
 * buffer. After CloseFile, Read opens the path anew for each call and compares it with what was
 * noted. ReadUpToZero searches a buffer directly and goes through Read for a file.
 */
#include "positioned_bytes.h"

#include "failure.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelvaro {

std::shared_ptr<const PositionedBytes> PositionedBytes::InMemory(std::string bytes, std::string name)
{
    // Plain new, because make_shared cannot reach the private constructor.
    std::shared_ptr<PositionedBytes> made(new PositionedBytes);
    // The size is taken before the move, which leaves bytes without a known content.
    made->size_ = bytes.size();
    made->bytes_ = std::move(bytes);
    made->name_ = std::move(name);
    return made;
}

namespace {

// The file's time of change as a number; 0 when it cannot be had.
std::int64_t ChangedAt(const std::string& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(std::filesystem::u8path(path), error);
    return error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
}

}  // namespace

std::shared_ptr<PositionedBytes> PositionedBytes::OfFile(const std::string& path, std::size_t limit,
                                                         const std::string& what)
{
    auto file = std::make_unique<InputFile>(path);
    const std::optional<std::uint64_t> size = file->Size();
    std::shared_ptr<PositionedBytes> made(new PositionedBytes);
    made->name_ = path;
    // No size means a pipe. isFile_ stays false, so later reads are answered from bytes_ and
    // CloseFile changes nothing for them.
    if (!size) {
        file->ReadRest(made->bytes_, limit, what);
        made->size_ = made->bytes_.size();
        return made;
    }
    if (*size > limit)
        throw Failure(path + " is larger than " + std::to_string(limit) + " bytes, more than any " + what + " has");
    made->isFile_ = true;
    made->size_ = *size;
    made->changed_ = ChangedAt(path);
    made->open_ = std::move(file);
    return made;
}

void PositionedBytes::CloseFile() { open_.reset(); }

std::string PositionedBytes::Read(std::uint64_t pos, std::size_t n) const
{
    // Written as a subtraction because pos + n could wrap; the first test keeps size_ - pos from
    // wrapping. With size 100, 10 bytes at 90 pass and 11 raise.
    if (pos > size_ || n > size_ - pos)
        throw Failure(name_ + ": " + std::to_string(n) + " bytes at " + std::to_string(pos) + " lie past its end");
    if (!isFile_)
        return bytes_.substr(static_cast<std::size_t>(pos), n);
    if (open_)
        return open_->ReadAt(pos, n);
    const InputFile again(name_);
    // A pipe now found under the name has no size, so it counts as changed too.
    if (again.Size() != size_ || ChangedAt(name_) != changed_)
        throw Failure(name_ + " has changed since it was read");
    return again.ReadAt(pos, n);
}

std::string PositionedBytes::ReadUpToZero(std::uint64_t pos) const
{
    if (!isFile_ && pos < size_) {
        const std::size_t end = bytes_.find('\0', static_cast<std::size_t>(pos));
        if (end != std::string::npos)
            return bytes_.substr(static_cast<std::size_t>(pos), end - static_cast<std::size_t>(pos));
    }
    constexpr std::size_t kPiece = 256;  // longer than most texts
    std::string text;
    // A piece without a zero is added whole, so text.size() is also the distance read. A 300-byte
    // text at 1000 in a large file takes a read at 1000 and one at 1256.
    for (std::uint64_t at = pos; isFile_ && at < size_; at = pos + text.size()) {
        const std::string piece = Read(at, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, size_ - at)));
        const std::size_t zero = piece.find('\0');
        text += piece.substr(0, zero);
        if (zero != std::string::npos)
            return text;
    }
    throw Failure(name_ + ": no end to the text at " + std::to_string(pos));
}

}  // namespace kelvaro
