// The list of the 44 tables: a vertical scroll bar only (long entries are cut at the edge), and the
// first arrow key in a list with nothing selected selects the first entry.
#pragma once

#include <QListWidget>

namespace kelvaro {

class TableList : public QListWidget {
    Q_OBJECT
public:
    explicit TableList(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kelvaro
