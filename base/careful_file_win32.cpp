/*
 * Saves files on Windows by writing a hidden temporary beside the target, flushing it and moving
 * it to the final name. FindSaveTarget records the file's state first; ReplaceFileWith compares
 * that state again after the temporary is complete and just before the move, while CreateFileWith
 * relies on the move itself to refuse a taken name. Each write first clears temporaries of ended
 * processes from the folder, which works because the process number is part of their names.
 */
#include "base/wide_text.h"
#include "careful_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace kelvaro {

namespace {

// WriteTemporary builds names with this mark and RemoveStaleTemporaries parses them by it, so the
// two must change together.
constexpr const wchar_t* kTemporaryMark = L".kelvaro-";

std::wstring FolderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    // The separator is left off, and callers add it again; a bare name gives the current folder.
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::optional<FileStamp> StampOf(const std::wstring& path)
{
    // Asking only for attributes and sharing everything lets the stamp be taken while another
    // program has the file open. The backup flag is what allows a folder to be opened too.
    HANDLE h = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!ok)
        return std::nullopt;
    FileStamp stamp;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                               info.ftLastWriteTime.dwLowDateTime);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

// Any error other than an unknown process number, such as denied access, counts as still running,
// so that process's temporary is kept.
bool ProcessIsGone(DWORD pid)
{
    HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!h)
        return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    // An ended process can still be opened while someone holds a handle to it, so a wait of zero
    // time tells whether it has finished.
    const bool ended = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return ended;
}

// Removes the temporary files of Kelvaro's processes that are no longer running from a folder.
void RemoveStaleTemporaries(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\.*" + kTemporaryMark + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        // The last mark is taken because the target's own name may contain one too. In
        // ".a.ini.kelvaro-1234-567" the number read is 1234, and it must be followed by a dash.
        const auto mark = name.rfind(kTemporaryMark);
        if (mark == std::wstring::npos || mark == 0)
            continue;
        wchar_t* end = nullptr;
        const unsigned long pid = std::wcstoul(name.c_str() + mark + std::wcslen(kTemporaryMark), &end, 10);
        if (pid == 0 || !end || *end != L'-' || pid == ::GetCurrentProcessId())
            continue;
        if (ProcessIsGone(static_cast<DWORD>(pid)))
            ::DeleteFileW((folder + L"\\" + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A temporary file of Kelvaro's own beside path holding bytes, flushed to the disk; its name, or
// nothing on failure.
std::optional<std::wstring> WriteTemporary(const std::wstring& final, const std::string& bytes)
{
    const std::wstring folder = FolderOf(final);
    RemoveStaleTemporaries(folder);
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = folder + L"\\." + NameOf(final) + kTemporaryMark + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(::GetTickCount()) + std::to_wstring(attempt);
        // CREATE_NEW never opens an existing file, so a name clash moves on to the next attempt
        // number; any other error ends the search at once.
        h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return std::nullopt;
    }
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD put = 0;
        // WriteFile counts in 32 bits, so large contents go out in pieces of at most 1 GiB: 2.5
        // GiB takes at least three writes.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        // A write that succeeds with zero bytes counts as a failure; otherwise the loop would
        // never end.
        ok = ::WriteFile(h, bytes.data() + done, want, &put, nullptr) && put > 0;
        done += put;
    }
    ok = ok && ::FlushFileBuffers(h);
    // CloseHandle stands first so that the handle is closed even when an earlier step failed.
    ok = ::CloseHandle(h) && ok;
    // The moved file keeps its attributes, so the hidden one has to go before the temporary gets
    // its final name.
    ok = ok && ::SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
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

// The mode, owner, group and link count keep their defaults here; only existence, writability and
// the stamp are filled in.
std::optional<SaveTarget> FindSaveTarget(const std::string& path)
{
    SaveTarget target;
    target.path = path;
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return std::nullopt;  // a missing folder, a bad name, no access
        return target;
    }
    target.exists = true;
    target.writable = !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE));
    target.stamp = StampOf(wide);
    return target;
}

ReplaceOutcome ReplaceFileWith(const SaveTarget& target, const std::string& bytes)
{
    const std::wstring final = WideFromUtf8(target.path);
    const auto temp = WriteTemporary(final, bytes);
    if (!temp)
        return ReplaceOutcome::Failed;
    // The file must still be the one found: another program's write since then would be lost.
    const std::optional<FileStamp> now = StampOf(final);
    // Differs when the file has appeared, vanished or changed its stamp since it was found.
    // Checking after the slow write keeps the gap before the move short.
    if (now.has_value() != target.exists || (now && target.stamp && *now != *target.stamp)) {
        ::DeleteFileW(temp->c_str());
        return ReplaceOutcome::ChangedMeanwhile;
    }
    return Place(*temp, final, MOVEFILE_REPLACE_EXISTING) ? ReplaceOutcome::Replaced : ReplaceOutcome::Failed;
}

bool CreateFileWith(const std::string& path, const std::string& bytes, const std::optional<std::string>& like)
{
    (void)like;  // a new file takes the folder's permissions on Windows
    const std::wstring final = WideFromUtf8(path);
    const auto temp = WriteTemporary(final, bytes);
    return temp && Place(*temp, final, 0);  // without REPLACE_EXISTING the move fails on a taken name
}

}  // namespace kelvaro
