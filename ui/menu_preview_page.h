// The Preview page: the shown table on the game's frame and the list of what looks wrong in it. It
// follows a source (the grid as it stands) with one redraw once the events at hand are done, and
// reports the line a user picks on the frame or in the list. Lines placed on the frame by hand
// (dragged, nudged with the arrow keys, aligned or given back to the game from their context menu)
// become edits of the grid's cells, which the page can undo (Ctrl+Z) and redo (Ctrl+Shift+Z).
// The game's own files (texts, glyphs, artwork) are read from the game folder once, when the
// executable, the folder or the language changes: the executable's folder unless the user chose
// another one on the page; the choice and the language are remembered between runs.
#pragma once

#include "base/key_lookup.h"
#include "exe/table_texts.h"
#include "game/game_folder.h"
#include "game_textures.h"
#include "menu_preview.h"
#include "preview_settings.h"

#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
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

class UserDialogs;

class MenuPreviewPage : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<std::optional<PreviewInput>()>;
    // The texts of the grid's line cells, read and written by line (0..11) and LineColumn.
    using CellReader = std::function<QString(int line, int column)>;
    using CellWriter = std::function<void(int line, int column, const QString& text)>;

    explicit MenuPreviewPage(UserDialogs& dialogs, QWidget* parent = nullptr);

    // Where the page takes what to show from; nothing means no table is shown.
    void SetSource(Source source) { source_ = std::move(source); }

    // Asks for one redraw once the events at hand are done; many asks make one redraw.
    void Update() { timer_.start(); }

    void SetCurrentLine(int line)
    {
        Canvas->SetCurrentLine(line);
        Update();  // the game's highlight is part of the scene
    }

    // The opened executable: its folder is the game folder unless the user chose one.
    void SetExecutable(const QString& path);

    // The game's text of a key in the chosen language; a null string when the GXT lacks it or is not read.
    QString GameText(const QString& key) const;

    // The folder the game's files are read from; empty before an Open without a chosen folder.
    QString GameFolder() const;

    // Asks for the game folder, then reads it; the choice is remembered.
    void ChooseGameFolder();
    // Reads the game folder again in another language; remembered too.
    void ChooseLanguage(GameLanguage language);
    // Asks for a file and saves the menu (without the editor's marks) as a PNG picture.
    void SavePicture();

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
    QPushButton* GameFolderButton;
    QLabel* GameFolderLabel;
    QComboBox* LanguageBox;

signals:
    void lineChosen(int line);
    // The game folder was read again: the texts of keys may have changed.
    void gameFilesChanged();

private:
    struct CellChange {
        int line;
        int column;
        QString before;
        QString after;
    };
    using Edit = std::vector<CellChange>;

    void Redraw();
    void ReadGameFiles();
    void ShowFrameMenu(const QPoint& globalPos, QMenu* menu = nullptr);
    // Sets cells of one line and returns the changes (those that really change a text).
    Edit SetLineCells(int line, const std::vector<std::pair<int, QString>>& cells);
    void Record(Edit edit);
    void Dragged(int line, int x, int y);
    void Nudge(int line, int dx, int dy);
    void ShowLineMenu(int line, const QPoint& globalPos);

    UserDialogs& dialogs_;
    PreviewSettings settings_;
    QString exeFolder_;
    std::shared_ptr<const GameAssets> assets_;
    std::shared_ptr<const GameTextures> textures_;
    Source source_;
    CellReader readCell_;
    CellWriter writeCell_;
    QTimer timer_;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    Edit drag_;  // the changes of the drag in progress, oldest texts first
};

}  // namespace kelvaro
