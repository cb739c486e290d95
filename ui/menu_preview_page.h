// The Preview page: the shown table on the game's frame and the list of what looks wrong in it. It
// follows a source (the grid as it stands) with one redraw once the events at hand are done, and
// reports the line a user picks on the frame or in the list.
#pragma once

#include "base/key_lookup.h"
#include "exe/table_texts.h"
#include "menu_preview.h"

#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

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

    explicit MenuPreviewPage(QWidget* parent = nullptr);

    // Where the page takes what to show from; nothing means no table is shown.
    void SetSource(Source source) { source_ = std::move(source); }

    // Asks for one redraw once the events at hand are done; many asks make one redraw.
    void Update() { timer_.start(); }

    void SetCurrentLine(int line) { Canvas->SetCurrentLine(line); }

    MenuPreview* Canvas;
    QListWidget* Warnings;

signals:
    void lineChosen(int line);

private:
    void Redraw();

    Source source_;
    QTimer timer_;
};

}  // namespace kelvaro
