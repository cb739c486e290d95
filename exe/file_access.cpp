/*
 * Builds exact, positioned reads and writes on platform calls that may move fewer bytes than
 * asked. The constructor takes the handle and the destructor gives it back, which is why the class
 * cannot be copied.
 */
#include "file_access.h"

#include "base/failure.h"
#include "file_access_platform.h"

namespace kelvaro {

FileAccess::FileAccess(const std::string& path, ExeAccess access)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        RaiseIoError(kIoInvalidFilename);
    handle_ = platform::OpenExisting(path, access == ExeAccess::ReadWrite);
}

FileAccess::~FileAccess()
{
    if (handle_ != -1)
        platform::Close(handle_);
}

std::int64_t FileAccess::Size() const { return platform::SizeOf(handle_); }

std::size_t FileAccess::ReadSome(std::int64_t pos, std::uint8_t* out, std::size_t n) const
{
    if (pos < 0)
        RaiseIoError(kIoReadBeyondEnd);
    std::size_t done = 0;
    // Goes on until n bytes are in or a read gives none: 10 bytes may come as 6 and then 4.
    while (done < n) {
        const std::size_t got =
            platform::ReadOnce(handle_, pos + static_cast<std::int64_t>(done), out + done, n - done);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void FileAccess::ReadAt(std::int64_t pos, std::uint8_t* out, std::size_t n) const
{
    if (ReadSome(pos, out, n) != n)
        RaiseIoError(kIoReadBeyondEnd);
}

void FileAccess::WriteAt(std::int64_t pos, const std::uint8_t* data, std::size_t n)
{
    if (pos < 0)
        RaiseIoError(kIoDiskFull);
    std::size_t done = 0;
    while (done < n) {
        const std::size_t put =
            platform::WriteOnce(handle_, pos + static_cast<std::int64_t>(done), data + done, n - done);
        // No progress is treated as a full disk; without this test the loop would not end.
        if (put == 0)
            RaiseIoError(kIoDiskFull);
        done += put;
    }
    // One flush covers all the pieces, and it runs only once they are all written.
    platform::Flush(handle_);
}

}  // namespace kelvaro
