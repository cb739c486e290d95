// The main window's Preview page: it follows the grid and picks rows from it, and switches tables
// as the played menus lead.
#include "ui/main_window/frm_main.h"

#include "base/failure.h"
#include "exe/table_ops.h"
#include "ui/common/failure_report.h"

#include <algorithm>

namespace kelvaro {

std::optional<PreviewInput> TFrmMain::PreviewOfGrid() const
{
    const int n = SelectedTable();
    if (state_ != WindowState::TableShown || n < 0)
        return std::nullopt;
    return PreviewInput{n, GridTexts(), GxtKeysIni_.Snapshot(), Monitor->currentRow() - 1};
}

QString TFrmMain::LineCell(int line, int column) const { return Monitor->Cell(column + 1, line + 1); }

void TFrmMain::SetLineCell(int line, int column, const QString& text) { Monitor->SetCell(column + 1, line + 1, text); }

const StandingTables& TFrmMain::TablesAsTheyStand() const { return standing_; }

void TFrmMain::ReadStandingTables()
{
    try {
        standing_.SetFileTables(ReadAllTables(binding_));
    } catch (const Failure&) {
        standing_.SetFileTables({});  // the file went away; the next Open or write says so
    }
}

void TFrmMain::ShownTableChanged()
{
    if (state_ == WindowState::TableShown && shownTable_ >= 0)
        standing_.SetShown(shownTable_, GridTexts());
    else
        standing_.ClearShown();
    PreviewPage->ScheduleRedraw();
    MapPage->ScheduleUpdate();
    ShowUnapplied();
}

// The list's entry without its number: "34) Main Menu" → "Main Menu".
QString TFrmMain::ScreenTitle(int screen) const
{
    const QListWidgetItem* item = MenuTableList->item(screen);
    if (!item)
        return QString::number(screen);
    const QString entry = item->text();
    const qsizetype after = entry.indexOf(QStringLiteral(") "));
    return after >= 0 ? entry.mid(after + 2) : entry;
}

bool TFrmMain::ShowScreen(int screen, int line)
{
    if (screen < 0 || screen >= MenuTableList->count() || line < 0 || line >= kLineCount)
        return false;
    if (state_ != WindowState::TableShown || shownTable_ != screen) {
        // As a click in the list: the selection's change asks about unapplied edits, and Cancel
        // selects the shown table again.
        RunCommand([&] { MenuTableList->setCurrentRow(screen); });
        if (state_ != WindowState::TableShown || shownTable_ != screen)
            return false;
    }
    Monitor->setCurrentCell(line + 1, std::max(1, Monitor->currentColumn()));
    return true;
}

void TFrmMain::ShowGameTextTips()
{
    for (int line = 0; line < kLineCount; ++line) {
        QTableWidgetItem* item = Monitor->item(line + 1, kColGxt + 1);
        const QString tip = item ? PreviewPage->GameText(item->text().trimmed()) : QString();
        if (item && item->toolTip() != tip)
            item->setToolTip(tip);
    }
    edtMenuTableName->setToolTip(PreviewPage->GameText(edtMenuTableName->text().trimmed()));
}

void TFrmMain::ShowLineOfPreview(int line)
{
    if (line < 0 || line >= kLineCount || !Monitor->isEnabled())
        return;
    Monitor->setCurrentCell(line + 1, std::max(1, Monitor->currentColumn()));
}

}  // namespace kelvaro
