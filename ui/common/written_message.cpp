/*
 * Joins the parts of a finished write into one text. Each part after the head brings its own
 * leading "\r", so empty lists leave no blank lines and nothing trails at the end: a head, one
 * file and one backup make four lines, since a file takes two.
 */
#include "ui/common/written_message.h"

#include "base/file_backup.h"

#include <QDir>

namespace kelvaro {

std::vector<std::string> BackupsOf(const BackupStep& step)
{
    return step.made ? std::vector<std::string>{*step.made} : std::vector<std::string>{};
}

QString WrittenMessage(const WrittenFiles& written)
{
    QString message = written.head;
    for (const std::string& file : written.files)
        message += QStringLiteral("\r") + written.fileLabel + QStringLiteral("\r") +
                   QDir::toNativeSeparators(QString::fromStdString(file));
    for (const std::string& backup : written.backups)
        message += QStringLiteral("\r") + QString::fromStdString(BackupNote(backup));
    for (const std::string& note : written.notes)
        message += QStringLiteral("\r") + QString::fromStdString(note);
    return message;
}

}  // namespace kelvaro
