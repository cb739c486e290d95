// The main window's round trip: all tables to a chosen INI file and back, and opening an executable
// dropped on the window or named on the command line.
#include "ui/main_window/frm_main.h"

#include "base/failure.h"
#include "base/file_backup.h"
#include "exe/menu_export.h"
#include "exe/table_ops.h"
#include "ui/common/failure_report.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/written_message.h"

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

void TFrmMain::ShowWrittenFiles()
{
    ShowTableList(LoadTableList(BoundExeFile(binding_), binding_.MenuBase, GxtKeysIni_.Snapshot()), false);
    PreviewPage->GameFilesWritten();
    if (state_ == WindowState::TableShown)
        ShowSelectedTableAgain();
    MarkChangedTables();
}

void TFrmMain::ShowSelectedTableAgain()
{
    shownTable_ = -1;  // read again as it now stands, with nothing to ask about
    MenuTableListClick();
}

std::vector<bool> TFrmMain::TablesChangedSinceOpen() const
{
    if (!atOpen_.Holds())
        return std::vector<bool>(kTableCount, false);
    return atOpen_.ChangedSince(ReadBlockBytes(binding_));
}

void TFrmMain::MarkChangedTables()
{
    ReadStandingTables();  // the file's tables changed
    MapPage->ScheduleUpdate();
    const std::vector<bool> changed = TablesChangedSinceOpen();
    for (int n = 0; n < MenuTableList->count() && n < kTableCount; ++n) {
        QListWidgetItem* item = MenuTableList->item(n);
        QFont font = item->font();
        font.setBold(changed[static_cast<std::size_t>(n)]);
        item->setFont(font);
    }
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
    OpenNamedFile(path);
}

void TFrmMain::OpenNamedFile(const QString& path)
{
    RunCommand([this, path] {
        if (LeaveShownTable())
            OpenExecutable(path);
    });
}

}  // namespace kelvaro
