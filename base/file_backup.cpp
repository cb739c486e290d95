/*
 * Keeps one copy of a file beside it before a caller goes on to change the file. An entry already
 * at the backup path is checked and left as it is; otherwise the source is read whole into memory
 * and handed to CreateFileWith under the backup name. A refused or failed backup is raised as a
 * Failure.
 */
#include "file_backup.h"

#include "base/careful_file.h"
#include "base/failure.h"
#include "base/input_file.h"

#include <cstdint>

#include <filesystem>
#include <system_error>

namespace kelvaro {

namespace {

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::u8path(path), ec);  // unknown: try to make it
}

std::string NameOf(const std::string& path) { return std::filesystem::u8path(path).filename().u8string(); }

}  // namespace

std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

std::optional<std::string> MakeBackupIfMissing(const std::string& path)
{
    const std::string backup = BackupPathOf(path);
    if (Exists(backup)) {
        // Only a whole copy counts: a folder or an empty file in its place is no way back.
        std::error_code ec;
        // status follows symbolic links, so a link to a regular file passes as a backup and a link
        // to a folder is refused as a folder.
        const auto status = std::filesystem::status(std::filesystem::u8path(backup), ec);
        if (std::filesystem::is_directory(status))
            throw Failure(backup +
                          " is a folder, not a backup; move it away so that Kelvaro can keep one; nothing was written");
        if (!std::filesystem::is_regular_file(status))
            throw Failure(
                backup +
                " is not a file, so it is no backup; move it away so that Kelvaro can keep one; nothing was written");
        if (std::filesystem::file_size(std::filesystem::u8path(backup), ec) == 0 && !ec)
            throw Failure(
                backup +
                " is empty, so it is no backup; move it away so that Kelvaro can keep one; nothing was written");
        return std::nullopt;
    }
    // SIZE_MAX lifts the size bound. ReadBoundedFile turns a Failure into nothing, so a folder
    // given as the source ends in the message below, not in its own.
    const std::optional<std::string> bytes = ReadBoundedFile(path, SIZE_MAX);
    if (!bytes)
        throw Failure("Unable to read " + path + " for its backup; nothing was written");
    if (!CreateFileWith(backup, *bytes, path))  // with the original's mode, and owner where it may
        throw Failure("Unable to write the backup " + backup + "; nothing was written");
    // For "games/a.exe" this is "a.exe.bak".
    return NameOf(backup);
}

std::string BackupNote(const std::string& backupName) { return "A backup was saved as " + backupName + "."; }

}  // namespace kelvaro
