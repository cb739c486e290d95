// The Preview page: the shown table on the game's frame and the list of what looks wrong in it. It
// follows a source (the grid as it stands) with one redraw once the events at hand are done, and
// reports the line a user picks on the frame or in the list. Lines placed on the frame by hand
// (dragged, nudged with the arrow keys, aligned or given back to the game from their context menu)
// become edits of the grid's cells, which the page can undo (Ctrl+Z) and redo (Ctrl+Shift+Z). The page
// reads and writes the grid through its host, the window.
// The game's own files (texts, glyphs, artwork) are read from the game folder once, when the
// executable, the folder or the language changes: the executable's folder unless the user chose
// another one on the page; the choice and the language are remembered between runs.
// Play (F5, MenuPlay) walks the menus as the player does on the page's frame. F11 shows the frame in a
// window of its own at any size, with the same edits, Play and keys.
#pragma once

#include "game/game_folder.h"
#include "game/game_text_edits.h"
#include "ui/common/cell_edit_command.h"
#include "ui/common/own_window.h"
#include "ui/preview/game_textures.h"
#include "ui/preview/in_place_text_editor.h"
#include "ui/preview/menu_play.h"
#include "ui/preview/menu_preview.h"
#include "ui/preview/preview_host.h"
#include "ui/preview/preview_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvaro {

class UserDialogs;

class MenuPreviewPage : public QWidget {
    Q_OBJECT
public:
    MenuPreviewPage(UserDialogs& dialogs, PreviewHost& host, QWidget* parent = nullptr);

    // Asks for one redraw once the events at hand are done; many asks make one redraw.
    void ScheduleRedraw() { timer_.start(); }

    void SetCurrentLine(int line)
    {
        Canvas->SetCurrentLine(line);
        ScheduleRedraw();  // the game's highlight is part of the scene
    }

    // The layout the frame shows, redrawn first when a redraw is pending, so that the drawing, the hit
    // tests, the drags, the nudges, F2, the texts dialog and Play's pointer all use the one layout laid
    // out in the state the frame is drawn in (the mode, Play's state, the edits); null for none.
    const MenuLayout* ShownLayout();

    // The opened executable: its folder is the game folder unless the user chose one.
    void SetExecutable(const QString& path);

    // The game's text of a key in the chosen language, as edited when it was; a null string when the
    // GXT lacks it or is not read.
    QString GameText(const QString& key) const;

    // Texts of keys edited on the page and not written yet (in any language).
    bool HasTextEdits() const { return !textEdits_.Empty(); }
    void DropTextEdits();
    // Writes them into the game folder's GXT files (each file's backup first) and reads the folder
    // again. Raises Failure with no file written.
    GameTextEdits::Written WriteTextEdits();
    // Opens the small editor over a line (kTitleLine: the title) for its key's text in the chosen
    // language; nothing for a line without a key, or while playing.
    void EditText(int line);
    // "Texts of <KEY>": the key's text in every language whose GXT the game folder holds, edited
    // side by side; kept as unapplied edits like the text edited in place.
    void EditTextsOfKey(const QString& key);

    // The folder the game's files are read from; empty before an Open without a chosen folder.
    QString GameFolder() const;

    // Asks for the game folder, then reads it; the choice is remembered.
    void ChooseGameFolder();
    // Reads the game folder again in another language; remembered too.
    void ChooseLanguage(GameLanguage language);
    // The edition's character table the texts are read and written through: a built-in name
    // (standard, russian) or a table file's path; remembered too.
    void ChooseCharset(const QString& nameOrPath);
    // The folder whose table files (*.txt) the table box offers beside the built-in tables.
    void SetCharsetFolder(const QString& folder);
    const CharTable& TextTable() const { return *charTable_; }
    // Another command wrote the game folder's files: they are read again.
    void GameFilesWritten() { ReadGameFiles(); }
    // Asks for a file and saves the menu (without the editor's marks) as a PNG picture.
    void SavePicture();

    // Forgets the page's edits: the table was shown anew or applied.
    void ClearHistory();
    void Undo();
    void Redo();

    // The frame goes to a window of its own (which borrows it, the owner makes it) and comes back.
    MenuPreview* LendCanvas();
    void TakeCanvasBack();

    MenuPreview* Canvas;
    QToolButton* OwnWindowButton;  // checked while the frame is in its own window
    AwayNote* Away;                // shown in the frame's place meanwhile
    QListWidget* Warnings;
    QPushButton* GameFolderButton;
    QLabel* GameFolderLabel;
    QComboBox* LanguageBox;
    QComboBox* CharsetBox;  // the edition's character table
    QComboBox* ModeBox;     // outside Play: the screens as in a game or before one
    MenuPlay* Play;

signals:
    void lineChosen(int line);
    // A text of a key was edited (or the edits dropped): tooltips and the unapplied state change.
    void textsEdited();
    // The game folder was read again: the texts of keys may have changed.
    void gameFilesChanged();
    // The frame is to go to its own window, or back from it (the button, F11, "Show it here").
    void ownWindowToggled();

private:
    void CreateGameFolderRow();  // the folder's button and name, the language
    void CreateOwnWindowControls();
    void Redraw();
    void ReadGameFiles();
    void ShowLanguage();  // the remembered language in its box
    void ChooseMode(FrontEndMode mode);
    void ShowCharsets();  // the built-in tables and the folder's files, the chosen one current
    void ReadCharTable();
    std::vector<std::string> CharsetWarnings() const;
    void ShowFrameMenu(const QPoint& globalPos, QMenu* menu = nullptr);
    // The changes that setting cells of one line makes (those that really change a text).
    std::vector<CellChange> ChangesOf(int line, const std::vector<std::pair<int, QString>>& cells) const;
    // Makes the changes as one undoable edit; a drag's steps (drag > 0) merge into one.
    void Push(std::vector<CellChange> changes, int drag = 0);
    void CancelDrag();
    void Dragged(int line, int x, int y);
    void Nudge(int line, int dx, int dy);
    void ShowLineMenu(int line, const QPoint& globalPos);
    void KeepText(const std::string& key, const QString& text);
    void CloseTextEditor();

    UserDialogs& dialogs_;
    PreviewHost& host_;
    PreviewSettings settings_;
    QString exeFolder_;
    QString charsetFolder_;
    std::shared_ptr<const CharTable> charTable_ = std::make_shared<CharTable>(CharTable::Standard());
    std::string charTableFault_;  // why the chosen table file could not be read
    std::shared_ptr<const GameAssets> assets_;
    std::shared_ptr<const GameTextures> textures_;
    QTimer timer_;
    QUndoStack history_;
    int drags_ = 0;       // drags begun, to tell one drag's steps from the next drag's
    int activeDrag_ = 0;  // the drag in progress; 0 for none
    GameTextEdits textEdits_;
    InPlaceTextEditor* textEditor_ = nullptr;
};

}  // namespace kelvaro
