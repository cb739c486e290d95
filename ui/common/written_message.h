// The message a command shows after it wrote files, built in one place so that Apply, Import,
// Revert, the mods and the texts say it alike.
#pragma once

#include "base/file_backup.h"

#include <QString>

#include <string>
#include <vector>

namespace kelvaro {

struct WrittenFiles {
    QString head;                      // "Saved to :\r<path>", "Applied 3 changes of :\r<mod>"
    QString fileLabel;                 // before each file: "Texts saved to :", "Saved to :"
    std::vector<std::string> files;    // each shown in the system's separators
    std::vector<std::string> backups;  // the backups made now, by name: a sentence each
    std::vector<std::string> notes;    // what else the message says, last
};

// The backup a step made, none or one.
std::vector<std::string> BackupsOf(const BackupStep& step);

// The head, then a line pair for each file, a sentence for each backup, and the notes, one a line
// (the lines joined by "\r", as the message boxes show them).
QString WrittenMessage(const WrittenFiles& written);

}  // namespace kelvaro
