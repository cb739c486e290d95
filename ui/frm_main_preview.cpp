// The main window's Preview page: it follows the grid and picks rows from it.
#include "frm_main.h"

#include "exe/menu_layout.h"

#include <algorithm>

namespace kelvaro {

void TFrmMain::UpdatePreview() { previewTimer_.start(); }

void TFrmMain::RefreshPreview()
{
    PreviewWarnings->clear();
    const int n = SelectedTable();
    if (state_ != WindowState::TableShown || n < 0) {
        PreviewCanvas->ShowMessage(QStringLiteral("Choose a table in the list to see its preview."));
        return;
    }
    const MenuLayout layout = LayOutTexts(GridTexts(), n);
    PreviewCanvas->ShowLayout(layout, GxtKeysIni_.Snapshot());
    PreviewCanvas->SetCurrentLine(Monitor->currentRow() - 1);
    for (const LayoutWarning& warning : layout.warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(warning.text), PreviewWarnings);
        item->setData(Qt::UserRole, warning.line);
    }
}

void TFrmMain::ShowLineOfPreview(int line)
{
    if (line < 0 || line >= kLineCount || !Monitor->isEnabled())
        return;
    Monitor->setCurrentCell(line + 1, std::max(1, Monitor->currentColumn()));
}

}  // namespace kelvaro
