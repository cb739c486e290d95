/*
 * A fixed grid whose constructor creates an item for each position, so that later reads and writes
 * find one there. Callers address cells as (column, row) while Qt takes (row, column); Cell and
 * SetCell do the turning round, and SwapRows goes through them. Text being typed stays in the
 * editor until it is committed: CellAsTyped looks at it there, while FinishEditing moves it into
 * the item and so must run before Cell when that text counts. The event handlers keep the current
 * cell through disabling and right clicks.
 */
#include "ui/main_window/monitor_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMetaProperty>
#include <QStyledItemDelegate>

namespace kelvaro {

namespace {

bool IsHeading(const QModelIndex& index) { return index.row() == 0 || index.column() == 0; }

// Headings and labels look like fixed cells: button face, normal text, never greyed.
class HeadingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the item, so it comes first; the changes below would
        // otherwise be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        if (IsHeading(index)) {
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = option->palette.brush(QPalette::Button);
        }
        // Set outside the test, so ordinary cells also keep their normal look while the whole grid
        // is disabled.
        option->state |= QStyle::State_Enabled;
    }
};

}  // namespace

MonitorGrid::MonitorGrid(QWidget* parent) : QTableWidget(kRows, kColumns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, 70);
    for (int r = 0; r < kRows; ++r)
        setRowHeight(r, 24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);  // Tab goes to the next control; the arrow keys move between cells
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // The view does not take ownership of a delegate; the grid as its parent is what deletes it.
    setItemDelegate(new HeadingDelegate(this));

    // A new QTableWidget has no items, and without them SetCell would drop its text silently.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (r == 0 || c == 0)
                item->setFlags(Qt::NoItemFlags);  // not selectable, not editable: keyboard and mouse skip it
            setItem(r, c, item);
        }
    }
    setCurrentCell(1, 1);
}

QString MonitorGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void MonitorGrid::SetCell(int column, int row, const QString& text)
{
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
}

void MonitorGrid::SwapRows(int a, int b)
{
    // Only texts change places; tooltips, flags and the current cell stay at their positions.
    for (int c = 0; c < kColumns; ++c) {
        const QString t = Cell(c, a);
        SetCell(c, a, Cell(c, b));
        SetCell(c, b, t);
    }
}

QString MonitorGrid::CellAsTyped(int column, int row) const
{
    const QModelIndex at = currentIndex();
    // The open editor is looked up at the current cell, so a request for another cell falls
    // through to the stored text.
    if (state() == QAbstractItemView::EditingState && at.column() == column && at.row() == row)
        if (QWidget* editor = indexWidget(at)) {
            // The user property is the editor's edited value, the text in a line edit, so no
            // editor class has to be named.
            const QMetaProperty typed = editor->metaObject()->userProperty();
            if (typed.isValid())
                return typed.read(editor).toString();
        }
    return Cell(column, row);
}

void MonitorGrid::FinishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Commit comes before close, because closing with NoHint does not save what was typed.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MonitorGrid::changeEvent(QEvent* event)
{
    // A disabled grid has no usable current cell, so it shows none; enabled again, the current cell
    // is where it was.
    if (event->type() == QEvent::EnabledChange) {
        // Clearing the selection leaves the current index alone, which is why it can be selected
        // again here.
        if (isEnabled() && currentIndex().isValid())
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        else if (!isEnabled())
            clearSelection();
    }
    QTableWidget::changeEvent(event);
}

void MonitorGrid::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the menu and leaves the current cell where it is.
    if (event->button() == Qt::RightButton) {
        // The base class would make the clicked cell current; the context menu arrives as an event
        // of its own and still opens.
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void MonitorGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (popup_)
        popup_->popup(event->globalPos());
    event->accept();
}

}  // namespace kelvaro
