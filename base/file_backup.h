// The copy of a game file (the executable, a GXT) kept beside it before Kelvaro first writes to it:
// "<file name>.bak".
#pragma once

#include "base/test_stop.h"

#include <optional>
#include <string>

namespace kelvaro {

std::string BackupPathOf(const std::string& path);

// Makes the backup when none exists: the file's bytes go to a temporary file beside it, flushed, then
// named <path>.bak, never over an existing backup. Returns the backup's file name (without its folder)
// when one was made now, nothing when one was there already. Raises, so that the caller writes
// nothing, "Unable to read <path> for its backup; nothing was written" or "Unable to write the
// backup <path>.bak; nothing was written".
std::optional<std::string> MakeBackupIfMissing(const std::string& path);

// The first step of a write to a game file, run once everything to write has been checked: makes
// the backup when it is wanted and missing, and keeps the name of one made now for the message.
struct BackupStep {
    bool wanted = true;
    std::optional<std::string> made;

    void Run(const std::string& path)
    {
        if (wanted)
            made = MakeBackupIfMissing(path);
        StopHereWhenAsked("after-backup");
    }
};

// The sentence a write's message adds when it made the backup.
std::string BackupNote(const std::string& backupName);

}  // namespace kelvaro
