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
    if (Exists(backup))
        return std::nullopt;
    const std::optional<std::string> bytes = ReadBoundedFile(path, SIZE_MAX);
    if (!bytes)
        throw Failure("Unable to read " + path + " for its backup; nothing was written");
    if (!CreateFileWith(backup, *bytes))
        throw Failure("Unable to write the backup " + backup + "; nothing was written");
    return NameOf(backup);
}

std::string BackupNote(const std::string& backupName) { return "A backup was saved as " + backupName + "."; }

}  // namespace kelvaro
