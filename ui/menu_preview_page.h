// The Preview page: the shown table on the game's frame and the list of what looks wrong in it. It
// follows a source (the grid as it stands) with one redraw once the events at hand are done, and
// reports the line a user picks on the frame or in the list. Lines placed on the frame by hand
// (dragged, nudged with the arrow keys, aligned or given back to the game from their context menu)
// become edits of the grid's cells, which the page can undo (Ctrl+Z) and redo (Ctrl+Shift+Z).
#pragma once

#include "base/key_lookup.h"
#include "exe/table_texts.h"
#include "menu_preview.h"

#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kelvaro {

// What the page shows: a table as its texts stand, and where its texts come from.
struct PreviewInput {
    int table = -1;
    TableTexts texts;
    KeyLookup gxtTexts;
    int currentLine = -1;
};

class MenuPreviewPage : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<std::optional<PreviewInput>()>;
    // The texts of the grid's line cells, read and written by line (0..11) and LineColumn.
    using CellReader = std::function<QString(int line, int column)>;
    using CellWriter = std::function<void(int line, int column, const QString& text)>;

    explicit MenuPreviewPage(QWidget* parent = nullptr);

    // Where the page takes what to show from; nothing means no table is shown.
    void SetSource(Source source) { source_ = std::move(source); }

    // Asks for one redraw once the events at hand are done; many asks make one redraw.
    void Update() { timer_.start(); }

    void SetCurrentLine(int line) { Canvas->SetCurrentLine(line); }

    void SetCells(CellReader reader, CellWriter writer)
    {
        readCell_ = std::move(reader);
        writeCell_ = std::move(writer);
    }

    // Forgets the page's edits: the table was shown anew or applied.
    void ClearHistory();
    void Undo();
    void Redo();

    MenuPreview* Canvas;
    QListWidget* Warnings;

signals:
    void lineChosen(int line);

private:
    struct CellChange {
        int line;
        int column;
        QString before;
        QString after;
    };
    using Edit = std::vector<CellChange>;

    void Redraw();
    // Sets cells of one line and returns the changes (those that really change a text).
    Edit SetLineCells(int line, const std::vector<std::pair<int, QString>>& cells);
    void Record(Edit edit);
    void Dragged(int line, int x, int y);
    void Nudge(int line, int dx, int dy);
    void ShowLineMenu(int line, const QPoint& globalPos);

    Source source_;
    CellReader readCell_;
    CellWriter writeCell_;
    QTimer timer_;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    Edit drag_;  // the changes of the drag in progress, oldest texts first
};

}  // namespace kelvaro
