#include "base/failure.h"
#include "base/wide_text.h"
#include "file_access_platform.h"

#include <windows.h>

#include <algorithm>

namespace kelvaro::platform {

namespace {

HANDLE H(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

OVERLAPPED At(std::int64_t pos)
{
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(pos) & 0xFFFFFFFFu);
    o.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(pos) >> 32);
    return o;
}

// Each call moves at most this much, so the count always fits a DWORD.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// On Windows the system's own error codes are the file error codes, but for a few names of the same
// two faults: a bad name or path (3) and a full disk (101).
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

}  // namespace

std::intptr_t OpenExisting(const std::string& path, bool write)
{
    // Never created; others may go on reading and writing it, as the game's files are.
    const HANDLE h = ::CreateFileW(WideFromUtf8(path).c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                   nullptr);
    if (h == INVALID_HANDLE_VALUE)
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
    // Only files on a disk hold tables; a device or a pipe would block or lie about its length.
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        RaiseIoError(kIoAccessDenied);
    }
    return reinterpret_cast<std::intptr_t>(h);
}

void Close(std::intptr_t handle) { ::CloseHandle(H(handle)); }

std::int64_t SizeOf(std::intptr_t handle)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(H(handle), &size))
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
    return static_cast<std::int64_t>(size.QuadPart);
}

std::size_t ReadOnce(std::intptr_t handle, std::int64_t pos, std::uint8_t* out, std::size_t n)
{
    OVERLAPPED o = At(pos);
    DWORD got = 0;
    if (!::ReadFile(H(handle), out, static_cast<DWORD>(std::min(n, kMaxPiece)), &got, &o)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF)
            return 0;
        RaiseIoError(IoCodeForWindowsError(error));
    }
    return got;
}

std::size_t WriteOnce(std::intptr_t handle, std::int64_t pos, const std::uint8_t* data, std::size_t n)
{
    OVERLAPPED o = At(pos);
    DWORD put = 0;
    if (!::WriteFile(H(handle), data, static_cast<DWORD>(std::min(n, kMaxPiece)), &put, &o))
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
    return put;
}

void Flush(std::intptr_t handle)
{
    if (!::FlushFileBuffers(H(handle)))
        RaiseIoError(IoCodeForWindowsError(::GetLastError()));
}

}  // namespace kelvaro::platform
