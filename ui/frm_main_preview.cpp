// The main window's Preview page: it follows the grid and picks rows from it.
#include "frm_main.h"

#include <algorithm>

namespace kelvaro {

std::optional<PreviewInput> TFrmMain::PreviewOfGrid() const
{
    const int n = SelectedTable();
    if (state_ != WindowState::TableShown || n < 0)
        return std::nullopt;
    return PreviewInput{n, GridTexts(), GxtKeysIni_.Snapshot(), Monitor->currentRow() - 1};
}

// Cell and SetCell take the column first, while the table's own item() and setCurrentCell() take
// the row first.
QString TFrmMain::LineCell(int line, int column) const { return Monitor->Cell(column + 1, line + 1); }

void TFrmMain::SetLineCell(int line, int column, const QString& text) { Monitor->SetCell(column + 1, line + 1, text); }

void TFrmMain::ShowGameTextTips()
{
    for (int line = 0; line < kLineCount; ++line) {
        QTableWidgetItem* item = Monitor->item(line + 1, kColGxt + 1);
        const QString tip = item ? PreviewPage->GameText(item->text().trimmed()) : QString();
        // Only a changed tip is set, because setting one can make the table report a changed item.
        if (item && item->toolTip() != tip)
            item->setToolTip(tip);
    }
    edtMenuTableName->setToolTip(PreviewPage->GameText(edtMenuTableName->text().trimmed()));
}

void TFrmMain::ShowLineOfPreview(int line)
{
    if (line < 0 || line >= kLineCount || !Monitor->isEnabled())
        return;
    // Keeps the current column where it can; column 0, or -1 when no cell is current, becomes 1.
    Monitor->setCurrentCell(line + 1, std::max(1, Monitor->currentColumn()));
}

}  // namespace kelvaro
