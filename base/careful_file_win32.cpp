#include "base/wide_text.h"
#include "careful_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace kelvaro {

std::optional<SaveTarget> FindSaveTarget(const std::string& path)
{
    SaveTarget target;
    target.path = path;
    const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return std::nullopt;  // a missing folder, a bad name, no access
        return target;
    }
    target.exists = true;
    target.writable = !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE));
    return target;
}

namespace {

// A temporary file beside path holding bytes, flushed to the disk; its name, or nothing on failure.
std::optional<std::wstring> WriteTemporary(const std::wstring& final, const std::string& bytes)
{
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = final + L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return std::nullopt;
    }
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        ok = ::WriteFile(h, bytes.data() + done, want, &put, nullptr) && put > 0;
        done += put;
    }
    ok = ok && ::FlushFileBuffers(h);
    ok = ::CloseHandle(h) && ok;
    if (!ok) {
        ::DeleteFileW(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// Gives the temporary file its final name: over an existing file or only where none is.
bool Place(const std::wstring& temp, const std::wstring& final, DWORD flags)
{
    // Write-through returns only once the move is on the disk.
    if (!::MoveFileExW(temp.c_str(), final.c_str(), flags | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceFileWith(const SaveTarget& target, const std::string& bytes)
{
    const std::wstring final = WideFromUtf8(target.path);
    const auto temp = WriteTemporary(final, bytes);
    return temp && Place(*temp, final, MOVEFILE_REPLACE_EXISTING);
}

bool CreateFileWith(const std::string& path, const std::string& bytes)
{
    const std::wstring final = WideFromUtf8(path);
    const auto temp = WriteTemporary(final, bytes);
    return temp && Place(*temp, final, 0);  // without REPLACE_EXISTING the move fails on a taken name
}

}  // namespace kelvaro
