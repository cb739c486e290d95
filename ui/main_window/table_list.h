// The list of the 44 tables: a vertical scroll bar only (long entries are cut at the edge), the
// first arrow key in a list with nothing selected selects the first entry, and a context menu (right
// button or the menu key).
#pragma once

#include <QListWidget>
#include <QMenu>

namespace kelvaro {

class TableList : public QListWidget {
    Q_OBJECT
public:
    explicit TableList(QWidget* parent = nullptr);

    void SetPopupMenu(QMenu* menu) { popup_ = menu; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* popup_ = nullptr;
};

}  // namespace kelvaro
