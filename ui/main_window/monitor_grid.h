// The table grid: 8 columns x 13 rows addressed (column, row); row 0 and column 0 hold headings and
// labels and are never edited; one current cell, always in rows 1..12 and columns 1..7.
#pragma once

#include <QMenu>
#include <QTableWidget>

namespace kelvaro {

class MonitorGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 13;

    explicit MonitorGrid(QWidget* parent = nullptr);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);

    // Swaps two rows completely, labels included.
    void SwapRows(int a, int b);

    // A cell as the user sees it: what is typed in its open editor, else its text. Commits nothing.
    QString CellAsTyped(int column, int row) const;

    // Ends an edit in progress, keeping what was typed, so that reads see it.
    void FinishEditing();

    void SetPopupMenu(QMenu* menu) { popup_ = menu; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* popup_ = nullptr;
};

}  // namespace kelvaro
