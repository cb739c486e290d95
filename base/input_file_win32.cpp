/*
 * Gives InputFile its open, read and close through Win32 handles, carried as integers in
 * OpenedInput. OpenInput rules out folders by their attributes, opens the rest and sorts the
 * handle by its type. The read functions report the end as 0 bytes, also where Windows reports it
 * as an error.
 */
#include "base/wide_text.h"
#include "input_file_platform.h"

#include <windows.h>

#include <algorithm>

namespace kelvaro::platform {

OpenedInput OpenInput(const std::string& path)
{
    OpenedInput opened;
    const std::wstring wide = WideFromUtf8(path);
    // Asked before opening, because CreateFileW without FILE_FLAG_BACKUP_SEMANTICS fails on a
    // folder, which would then pass for an unreadable file.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        opened.kind = InputKind::Folder;
        return opened;
    }
    // Sharing read, write and delete lets other programs go on using, renaming or removing the
    // file while it is open here.
    HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return opened;
    switch (::GetFileType(h)) {
    case FILE_TYPE_DISK: {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(h, &size)) {
            ::CloseHandle(h);
            return opened;
        }
        opened.kind = InputKind::Regular;
        opened.size = static_cast<std::uint64_t>(size.QuadPart);
        break;
    }
    case FILE_TYPE_PIPE: opened.kind = InputKind::Pipe; break;
    default:  // NUL, CON, a printer
        ::CloseHandle(h);
        opened.kind = InputKind::NotAFile;
        return opened;
    }
    opened.handle = reinterpret_cast<std::intptr_t>(h);
    return opened;
}

void CloseInput(std::intptr_t handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::optional<std::size_t> ReadInput(std::intptr_t handle, char* out, std::size_t n)
{
    DWORD got = 0;
    // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB; InputFile's loops ask
    // again for what is left.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    // A broken pipe means that the writer has closed its end, which is the end of the input.
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle), out, want, &got, nullptr))
        return ::GetLastError() == ERROR_BROKEN_PIPE ? std::optional<std::size_t>(0) : std::nullopt;
    return got;
}

std::optional<std::size_t> ReadInputAt(std::intptr_t handle, std::uint64_t pos, char* out, std::size_t n)
{
    OVERLAPPED at{};
    // The position is split into two 32-bit halves: 0x100000010 gives Offset 0x10 and OffsetHigh
    // 1.
    at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(pos >> 32);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle), out, want, &got, &at))
        return ::GetLastError() == ERROR_HANDLE_EOF ? std::optional<std::size_t>(0) : std::nullopt;
    return got;
}

}  // namespace kelvaro::platform
