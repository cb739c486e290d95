#include "file_access.h"

#include "base/failure.h"
#include "base/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace kelvaro {

namespace {

HANDLE H(void* handle) { return static_cast<HANDLE>(handle); }

OVERLAPPED At(std::int64_t pos)
{
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(pos) & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(pos) >> 32);
    return o;
}

// Each call moves at most this much, so the count always fits a DWORD.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

}  // namespace

int IoCodeForWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE: return kIoInvalidFilename;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kIoDiskFull;
    default: return static_cast<int>(error);
    }
}

FileAccess::FileAccess(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        RaiseIoError(kIoInvalidFilename);
    // Read and write, never created; others may go on reading and writing it, as the game's files are.
    const HANDLE h =
        ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
    // Only files on a disk hold tables; a device or a pipe would block or lie about its length.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        RaiseIoError(kIoAccessDenied);
    }
    handle_ = h;
}

FileAccess::~FileAccess()
{
    if (handle_)
        ::CloseHandle(H(handle_));
}

std::int64_t FileAccess::Size() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(H(handle_), &size))
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
    return static_cast<std::int64_t>(size.QuadPart);
}

std::size_t FileAccess::ReadSome(std::int64_t pos, std::uint8_t* out, std::size_t n) const
{
    if (pos < 0)
        RaiseIoError(kIoReadBeyondEnd);
    std::size_t done = 0;
    while (done < n) {
        OVERLAPPED o = At(pos + static_cast<std::int64_t>(done));
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(n - done, kMaxPiece));
        if (!::ReadFile(H(handle_), out + done, want, &got, &o)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            RaiseIoError(IoCodeForWindowsError(error));
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void FileAccess::WriteAt(std::int64_t pos, const std::uint8_t* data, std::size_t n)
{
    if (pos < 0)
        RaiseIoError(kIoDiskFull);
    std::size_t done = 0;
    while (done < n) {
        OVERLAPPED o = At(pos + static_cast<std::int64_t>(done));
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min(n - done, kMaxPiece));
        if (!::WriteFile(H(handle_), data + done, want, &put, &o))
            RaiseIoError(IoCodeForWindowsError(::GetLastError()));
        if (put == 0)
            RaiseIoError(kIoDiskFull);
        done += put;
    }
}

}  // namespace kelvaro
