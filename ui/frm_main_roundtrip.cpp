// The main window's round trip: all tables to a chosen INI file and back, and opening an executable
// dropped on the window.
#include "frm_main.h"

#include "exe/menu_export.h"
#include "exe/table_ops.h"
#include "failure_report.h"
#include "user_dialogs.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace kelvaro {

namespace {

// The one local file of a drag, or the empty text when it carries anything else.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return {};
    return QDir::toNativeSeparators(data->urls().constFirst().toLocalFile());
}

}  // namespace

void TFrmMain::ExportTablesToClick()
{
    const QString path = dialogs_.AskExportFile();
    if (path.isEmpty())
        return;
    ExportMenuTables(binding_, path.toStdString());
    dialogs_.ShowMessage(QStringLiteral("All %1 tables exported to :\r").arg(kTableCount) + path,
                         QStringLiteral("Succes ."));
}

void TFrmMain::ImportTablesFromClick()
{
    const QString path = dialogs_.AskImportFile();
    if (path.isEmpty())
        return;
    const int written = ImportMenuTables(binding_, path.toStdString());
    // The list and the shown table are read again from the file, as they now stand there.
    ShowTableList(LoadTableList(BoundExeFile(binding_), binding_.MenuBase, GxtKeysIni_.Snapshot()), false);
    if (state_ == WindowState::TableShown)
        MenuTableListClick();
    dialogs_.ShowMessage(QStringLiteral("%1 of %2 tables written from :\r").arg(written).arg(kTableCount) + path,
                         QStringLiteral("Succes ."));
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent* event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    RunCommand([this, path] { OpenExecutable(path); });
}

}  // namespace kelvaro
