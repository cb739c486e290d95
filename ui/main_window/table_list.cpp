#include "ui/main_window/table_list.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace kelvaro {

TableList::TableList(QWidget* parent) : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TableList::keyPressEvent(QKeyEvent* event)
{
    // The view keeps a current row without a selection; the first step must select entry 0 itself.
    const int key = event->key();
    if (selectedItems().isEmpty() && count() > 0 && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp)) {
        setCurrentRow(0);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TableList::contextMenuEvent(QContextMenuEvent* event)
{
    if (popup_) {
        // From the keyboard the menu opens at the current entry rather than where the mouse is.
        QPoint at = event->globalPos();
        if (event->reason() == QContextMenuEvent::Keyboard && currentItem())
            at = viewport()->mapToGlobal(visualItemRect(currentItem()).bottomLeft());
        popup_->popup(at);
    }
    event->accept();
}

}  // namespace kelvaro
