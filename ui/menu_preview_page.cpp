/*
 * Shows the source's table on the canvas and turns what is done there by hand into undoable cell
 * edits. Redraw, run by a zero timer, pulls the input, lays it out and fills the canvas and the
 * warning list. Edits go through SetLineCells, which writes the cells and returns what changed;
 * Record then makes that one undo step. A drag is the exception: its moves gather in drag_ and are
 * recorded when it finishes, or written back when it is cancelled.
 */
#include "menu_preview_page.h"

#include "exe/line_placing.h"
#include "exe/menu_layout.h"

#include <QMenu>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace kelvaro {

MenuPreviewPage::MenuPreviewPage(QWidget* parent) : QWidget(parent)
{
    Canvas = new MenuPreview(this);
    Canvas->setObjectName(QStringLiteral("PreviewCanvas"));
    Canvas->setGeometry(45, 2, 480, 360);
    Canvas->setToolTip(QStringLiteral("Click a line to make its row the grid's current row"));
    Warnings = new QListWidget(this);
    Warnings->setObjectName(QStringLiteral("PreviewWarnings"));
    Warnings->setGeometry(2, 366, 567, 60);
    Warnings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Warnings->setWordWrap(true);

    // With an interval of 0 the timer fires once the event loop is reached, and starting it again
    // while it is pending still gives a single Redraw.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Redraw(); });
    connect(Canvas, &MenuPreview::lineClicked, this, &MenuPreviewPage::lineChosen);
    connect(Warnings, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });

    connect(Canvas, &MenuPreview::lineDragged, this, [this](int line, int x, int y) { Dragged(line, x, y); });
    // The exchange hands over the drag's changes and leaves drag_ empty for the next one, so a
    // whole drag is a single undo step.
    connect(Canvas, &MenuPreview::dragFinished, this, [this](int) { Record(std::exchange(drag_, {})); });
    connect(Canvas, &MenuPreview::dragCancelled, this, [this](int) {
        // The cells were already written during the drag, so cancelling puts the old texts back,
        // and nothing enters the history.
        for (auto c = drag_.rbegin(); c != drag_.rend(); ++c)
            writeCell_(c->line, c->column, c->before);
        drag_.clear();
    });
    connect(Canvas, &MenuPreview::nudgeRequested, this, [this](int line, int dx, int dy) { Nudge(line, dx, dy); });
    connect(Canvas, &MenuPreview::lineMenuRequested, this,
            [this](int line, const QPoint& at) { ShowLineMenu(line, at); });
    for (const auto& [keys, redo] : {std::pair{"Ctrl+Z", false}, std::pair{"Ctrl+Shift+Z", true}}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), this);
        // The keys act while the focus is on this page or its children, leaving Ctrl+Z elsewhere
        // in the window alone.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, redo = redo] { redo ? Redo() : Undo(); });
    }
}

// Cells that already hold the text are neither written nor returned, so an empty result means
// nothing changed. The comparison is of texts: "07" and "7" differ. Putting the result into the
// history is left to the caller.
MenuPreviewPage::Edit MenuPreviewPage::SetLineCells(int line, const std::vector<std::pair<int, QString>>& cells)
{
    Edit edit;
    if (!readCell_ || !writeCell_)
        return edit;
    for (const auto& [column, text] : cells) {
        const QString before = readCell_(line, column);
        if (before == text)
            continue;
        edit.push_back({line, column, before, text});
        writeCell_(line, column, text);
    }
    return edit;
}

void MenuPreviewPage::Record(Edit edit)
{
    // An edit without changes must not cost the user the redo steps.
    if (edit.empty())
        return;
    undo_.push_back(std::move(edit));
    // The redo steps were made on top of texts that this edit has replaced.
    redo_.clear();
}

void MenuPreviewPage::ClearHistory()
{
    undo_.clear();
    redo_.clear();
    // A drag's old texts belong to the table before, and a later cancel would write them into the
    // new one.
    drag_.clear();
}

void MenuPreviewPage::Undo()
{
    if (undo_.empty() || !writeCell_)
        return;
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    // Backwards, so that if a cell occurs twice its oldest text is written last.
    for (auto c = edit.rbegin(); c != edit.rend(); ++c)
        writeCell_(c->line, c->column, c->before);
    redo_.push_back(std::move(edit));
}

void MenuPreviewPage::Redo()
{
    if (redo_.empty() || !writeCell_)
        return;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    for (const CellChange& c : edit)
        writeCell_(c.line, c.column, c.after);
    // Pushed directly rather than through Record, which would clear the remaining redo steps.
    undo_.push_back(std::move(edit));
}

void MenuPreviewPage::Dragged(int line, int x, int y)
{
    // The first texts of each cell stay in the drag's record; later moves only change what it ends at.
    for (const CellChange& c : SetLineCells(line, {{kColPosX, QString::number(x)}, {kColPosY, QString::number(y)}})) {
        auto same = std::find_if(drag_.begin(), drag_.end(),
                                 [&](const CellChange& d) { return d.line == c.line && d.column == c.column; });
        // With x going from 100 to 105 and then 110, the first move stores 100 to 105 and the
        // second changes just the end to 110, so undo returns to 100.
        if (same == drag_.end())
            drag_.push_back(c);
        else
            same->after = c.after;
    }
}

void MenuPreviewPage::Nudge(int line, int dx, int dy)
{
    const std::optional<PreviewInput> input = source_ ? source_() : std::nullopt;
    if (!input)
        return;
    const MenuLayout layout = LayOutTexts(input->texts, input->table);
    if (!IsMovableLine(layout, line))
        return;
    // The step starts from the place the layout worked out, not from the cell texts, which may be
    // the 0 and 0 of a line left to the game.
    const PlacedLine& p = layout.lines[static_cast<std::size_t>(line)];
    const LinePlace place = PlaceLine(p.x + dx, p.y + dy, {}, false);
    Record(SetLineCells(line, {{kColPosX, QString::number(place.x)}, {kColPosY, QString::number(place.y)}}));
}

void MenuPreviewPage::ShowLineMenu(int line, const QPoint& globalPos)
{
    if (!readCell_)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PreviewLineMenu"));
    // Trimmed so that spaces around the number don't matter; a text other than 0, 1 or 2 leaves
    // all three entries unticked.
    const QString align = readCell_(line, kColAlign).trimmed();
    const struct {
        const char* text;
        const char* value;
    } alignments[] = {{"Left", "1"}, {"Centre", "0"}, {"Right", "2"}};
    for (const auto& a : alignments) {
        QAction* action = menu.addAction(QString::fromLatin1(a.text));
        action->setCheckable(true);
        action->setChecked(align == QLatin1String(a.value));
        const QString value = QString::fromLatin1(a.value);
        connect(action, &QAction::triggered, this, [this, line, value] {
            Record(SetLineCells(line, {{kColAlign, value}}));
        });
    }
    menu.addSeparator();
    QAction* autoPlace = menu.addAction(QStringLiteral("Let the game place it"));
    connect(autoPlace, &QAction::triggered, this, [this, line] {
        // Both cells go into one edit, so a single undo restores the whole position.
        Record(SetLineCells(line, {{kColPosX, QStringLiteral("0")}, {kColPosY, QStringLiteral("0")}}));
    });
    // Blocks until the menu closes, so the local menu outlives the choice made in it.
    menu.exec(globalPos);
}

void MenuPreviewPage::Redraw()
{
    // Cleared before the input is checked, so no warnings of an earlier table stay beside the
    // message.
    Warnings->clear();
    const std::optional<PreviewInput> input = source_ ? source_() : std::nullopt;
    if (!input) {
        Canvas->ShowMessage(QStringLiteral("Choose a table in the list to see its preview."));
        return;
    }
    const MenuLayout layout = LayOutTexts(input->texts, input->table);
    Canvas->ShowLayout(layout, input->gxtTexts);
    Canvas->SetCurrentLine(input->currentLine);
    for (const LayoutWarning& warning : layout.warnings) {
        // Given the list as parent, the item adds itself and is owned by it; the line stored with
        // it is what a click on the warning reports.
        auto* item = new QListWidgetItem(QString::fromStdString(warning.text), Warnings);
        item->setData(Qt::UserRole, warning.line);
    }
}

}  // namespace kelvaro
