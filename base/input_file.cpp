#include "input_file.h"

#include "failure.h"
#include "input_file_platform.h"

#include <algorithm>
#include <cstdint>

namespace kelvaro {

InputFile::InputFile(const std::string& path) : path_(path)
{
    const platform::OpenedInput opened = platform::OpenInput(path);
    switch (opened.kind) {
    case platform::InputKind::Folder: throw Failure(path + " is a folder");
    case platform::InputKind::NotAFile: throw Failure(path + " is not a file");
    case platform::InputKind::Unreadable: throw Failure("Unable to read " + path);
    case platform::InputKind::Regular: size_ = opened.size; break;
    case platform::InputKind::Pipe: break;
    }
    handle_ = opened.handle;
}

InputFile::~InputFile()
{
    if (handle_ != -1)
        platform::CloseInput(handle_);
}

std::size_t InputFile::ReadInto(std::string& into, std::size_t n)
{
    const std::size_t start = into.size();
    into.resize(start + n);
    std::size_t done = 0;
    while (done < n) {
        const std::optional<std::size_t> got = platform::ReadInput(handle_, into.data() + start + done, n - done);
        if (!got) {
            into.resize(start + done);
            throw Failure("Unable to read " + path_);
        }
        if (*got == 0)
            break;
        done += *got;
    }
    into.resize(start + done);
    return done;
}

std::string InputFile::ReadAt(std::uint64_t pos, std::size_t n) const
{
    if (!size_)
        throw Failure("Unable to read " + path_);
    std::string bytes(n, '\0');
    std::size_t done = 0;
    while (done < n) {
        const std::optional<std::size_t> got =
            platform::ReadInputAt(handle_, pos + done, bytes.data() + done, n - done);
        if (!got)
            throw Failure("Unable to read " + path_);
        if (*got == 0)
            throw Failure(path_ + ": " + std::to_string(n) + " bytes at " + std::to_string(pos) + " lie past its end");
        done += *got;
    }
    return bytes;
}

void InputFile::ReadRest(std::string& into, std::size_t limit, const std::string& what)
{
    const auto tooLarge = [&] {
        return Failure(path_ + " is larger than " + std::to_string(limit) + " bytes, more than any " + what + " has");
    };
    if (size_ && *size_ > limit)
        throw tooLarge();  // looked at before a byte of it is read
    if (size_ && *size_ > into.size())
        into.reserve(into.size() + static_cast<std::size_t>(*size_) + 1);
    // One byte past the limit is asked for, to tell a file of the limit's size from a larger one.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
    // A regular file is asked for its own size and one byte more (to see one that grew), so that a
    // small file never costs a whole piece of zeroed memory; a pipe is read in pieces.
    const std::size_t start = into.size();
    while (into.size() < cap) {
        std::size_t piece = kPiece;
        if (size_ && into.size() - start <= *size_)
            piece = static_cast<std::size_t>(*size_ - (into.size() - start)) + 1;
        if (ReadInto(into, std::min({piece, kPiece, cap - into.size()})) == 0)
            break;
    }
    if (into.size() > limit)
        throw tooLarge();  // a pipe, or a file that grew while it was read
}

std::string ReadBoundedFileOrRaise(const std::string& path, std::size_t limit, const std::string& what)
{
    InputFile file(path);
    std::string bytes;
    file.ReadRest(bytes, limit, what);
    return bytes;
}

std::optional<std::string> ReadBoundedFile(const std::string& path, std::size_t limit)
{
    try {
        return ReadBoundedFileOrRaise(path, limit, "file");
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace kelvaro
