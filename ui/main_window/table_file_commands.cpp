/*
 * Carries table data between the bound executable and an export file, and puts a single table back
 * from the bytes held since Open. After a write the host is told to show the file's new state, and
 * only then does a message report success. Only UpdateRevertAction catches a Failure; from the
 * other commands it passes to the caller and skips the remaining steps, the message included.
 */
#include "ui/main_window/table_file_commands.h"

#include "base/failure.h"
#include "base/file_backup.h"
#include "exe/menu_export.h"
#include "exe/table_ops.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/written_message.h"

namespace kelvaro {

TableFileCommands::TableFileCommands(UserDialogs& dialogs, CommandsHost& host, const ExeBinding& binding,
                                     const TablesAtOpen& atOpen, QObject* parent)
    : QObject(parent), dialogs_(dialogs), host_(host), binding_(binding), atOpen_(atOpen)
{
}

void TableFileCommands::Export()
{
    const QString path = dialogs_.AskExportFile();
    if (path.isEmpty())
        return;
    ExportMenuTables(binding_, path.toStdString());
    dialogs_.ShowMessage(QStringLiteral("All %1 tables exported to :\r").arg(kTableCount) + path,
                         QStringLiteral("Succes ."));
}

void TableFileCommands::Import()
{
    // Asked before the file is touched, since showing the written tables afterwards replaces the
    // grid's contents.
    if (!host_.LeaveShownTable())
        return;
    const QString path = dialogs_.AskImportFile();
    if (path.isEmpty())
        return;
    // Handed to the write by pointer and read afterwards, so that the message can name the
    // backups.
    BackupStep backup;
    const int written = ImportMenuTables(binding_, path.toStdString(), &backup);
    host_.ShowWrittenFiles();  // the list and the shown table as they now stand in the file
    const QString head = QStringLiteral("%1 of %2 tables written from :\r").arg(written).arg(kTableCount) + path;
    dialogs_.ShowMessage(WrittenMessage({head, {}, {}, BackupsOf(backup), {}}), QStringLiteral("Succes ."));
}

void TableFileCommands::UpdateRevertAction(QAction& revert, bool opened)
{
    const int n = opened ? host_.SelectedTable() : -1;
    revert.setText(n < 0 ? QStringLiteral("Revert table to its state at Open")
                         : QStringLiteral("Revert table %1 to its state at Open").arg(n));
    bool changed = false;
    try {
        // The test of n comes first and short-circuits: -1 cast to size_t would index far outside
        // the vector.
        changed = n >= 0 && host_.TablesChangedSinceOpen()[static_cast<std::size_t>(n)];
    } catch (const Failure&) {
        changed = false;  // an unreadable file offers nothing to revert; the next command says why
    }
    revert.setEnabled(changed);
}

void TableFileCommands::Revert()
{
    const int n = host_.SelectedTable();
    const std::optional<TableBytes> bytes = atOpen_.Table(n);
    // No bytes held for this table means nothing to go back to, and the file stays untouched.
    if (!bytes)
        return;
    BackupStep backup;
    WriteTableBytes(binding_, n, *bytes, &backup);
    // Both calls read the file and so follow the write: the first refills the grid, the second
    // sets the list's bold marks anew.
    host_.ShowSelectedTableAgain();
    host_.MarkChangedTables();
    const QString head = QStringLiteral("Table %1 reverted to its state at Open.").arg(n);
    dialogs_.ShowMessage(WrittenMessage({head, {}, {}, BackupsOf(backup), {}}), QStringLiteral("Succes ."));
}

}  // namespace kelvaro
