// The main window: the table list, the grid of the shown table with its head, the picture values
// and the commands.
#pragma once

#include "base/file_backup.h"
#include "dict/dictionary.h"
#include "exe/exe_binding.h"
#include "exe/picture_block.h"
#include "exe/standing_tables.h"
#include "exe/table_texts.h"
#include "exe/tables_at_open.h"
#include "ui/common/own_window.h"
#include "ui/common/unapplied_strip.h"
#include "ui/main_window/commands_host.h"
#include "ui/main_window/monitor_grid.h"
#include "ui/main_window/table_list.h"
#include "ui/map/menu_map_page.h"
#include "ui/preview/menu_preview_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

class TFrmAbout;
class UserDialogs;
class PageWindows;
class TableFileCommands;
class WindowMods;

// A picture that reports clicks (the logo).
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

enum class WindowState { NoExecutable, TablesListed, TableShown };

// Exit's key, beside the system's Open and Save.
constexpr const char* kExitKey = "Ctrl+Q";

class TFrmMain : public QWidget, private PreviewHost, private MapHost, private CommandsHost {
    Q_OBJECT
    friend struct WindowProbe;  // what tests read of the window's inner state

public:
    // appDir: the folder whose Data/ holds the dictionaries (the program's own folder).
    TFrmMain(UserDialogs& dialogs, const std::string& appDir);
    ~TFrmMain() override;

    void SetAbout(TFrmAbout* about) { FrmAbout = about; }

    // Opens a file named outside the Open dialog (a drop, the command line), as Open does: unapplied
    // edits are asked about first, and a failure or a rejection shows its box.
    void OpenNamedFile(const QString& path);

    // Where Export writes: "E:\menu.ini" on Windows, menu.ini in the home folder elsewhere.
    static QString ExportTarget();

    // Controls, named as their object names.
    TableList* MenuTableList;
    QTabWidget* Groups;
    QWidget* TabSheet1;
    MonitorGrid* Monitor;
    QFrame* pnlControls;
    ClickableImage* imgLogo;
    QGroupBox* TableHeadGB;
    QLabel* lblMenuTableName;
    QLabel* lblUnknownSmInt;
    QLineEdit* edtMenuTableName;
    QLineEdit* edtUnknownHeadByte1;
    QCheckBox* CanEditHead;
    QLineEdit* edtUnknownHeadByte2;
    QGroupBox* ProgramGB;
    QPushButton* bntExit;
    QPushButton* btnExecute;
    QPushButton* btnAbout;
    QPushButton* btnSaveExe;
    QGroupBox* GroupBox1;
    QPushButton* MoveRowUp;
    QPushButton* MoveRowDown;
    QWidget* Pictures;
    std::array<QLineEdit*, kPictureCount> PicEdit;
    QPushButton* btnSavePictures;
    MenuPreviewPage* PreviewPage;
    MenuPreview* PreviewCanvas;  // the page's frame and warning list
    QListWidget* PreviewWarnings;
    MenuMapPage* MapPage;  // the whole front end
    // The Map page's body and the Preview page's frame in windows of their own (F11 on the page).
    OwnWindow* MapWindow;
    OwnWindow* PreviewWindow;
    QComboBox* PreviewZoom;  // fitted, 1:1 or 2:1; remembered
    // Unapplied changes marked where they are made: beside the pages' tabs (with the Preview or the
    // Map page shown) and in the two windows.
    UnappliedStrip* PagesUnapplied;
    UnappliedStrip* MapWindowUnapplied;
    UnappliedStrip* PreviewWindowUnapplied;
    QPushButton* Button1;
    QMenu* MonitorPopupMenu;
    QAction* N1;
    QAction* N2;
    QAction* TextsOfKey;
    QMenu* TableListPopupMenu;
    QAction* ExportTablesTo;
    QAction* ImportTablesFrom;
    QAction* RevertTable;
    QAction* SaveChangesAsMod;
    QAction* ApplyModFrom;
    QAction* RemoveModFrom;
    QAction* ChangesSinceOpen;
    QLabel* BuildLabel;  // the open executable's build, beside the pages' tabs
    TFrmAbout* FrmAbout = nullptr;

public slots:
    void btnExecuteClick();
    void MenuTableListClick();
    void CanEditHeadClick();
    void btnSaveExeClick();
    void MoveRowUpClick();
    void MoveRowDownClick();
    void N1Click();
    void N2Click();
    void TextsOfKeyClick();
    void bntExitClick();
    void Button1Click();
    void btnAboutClick();
    void imgLogoClick();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateForm();
    void CreateGeneralPage();
    void CreatePicturesPage();
    void CreatePreviewPage();
    void CreateMapPage();
    void CreateMenus();
    void CreateWindowKeys();
    void CreateOwnWindows();  // the pages' own windows and the corner beside the tabs
    // The unapplied strips follow the shown table's edits, the texts' edits and the page shown.
    void ShowUnapplied();
    void LayOutPagesCorner();  // the unapplied strip and the build beside the pages' tabs
    void SetKeyboardOrder();
    void WireEvents();
    void FormCreate(const std::string& appDir);
    void LabelRows();
    void SetWindowState(WindowState state);
    // The Open sequence on a chosen or dropped file: nothing changes until it has fully succeeded.
    void OpenExecutable(const QString& path);
    int SelectedTable() const override;
    // The texts to write: an open cell editor is closed first, keeping what was typed.
    TableTexts CommitAndReadTexts();
    TableTexts GridTexts() const;  // as the user sees them, an open cell editor's text included
    void WriteTexts(const TableTexts& texts);
    void ShowLookup(int column, const Dictionary& dictionary, const QString& prefix);
    // Makes the text that failed to convert the current cell, or focuses its head edit.
    void ShowField(const TextField& field);
    // The tables as they stand, read again from the file after an Open or a write.
    void ReadStandingTables();
    // The shown table's texts (or the state) changed: the tables as they stand follow, and the pages
    // are asked for one update each.
    void ShownTableChanged();
    // The 44 tables for the map: as they stand, with the words of their screens and links.
    std::optional<MapInput> MapOfTables() const override;
    // What the Dest. menu cells and the head bytes mean, as their tooltips ("4) Display", "Back goes
    // to 33) Options", "Back highlights String 4 there").
    void ShowNavigationTips();
    // A screen chosen on the map: its table is shown, after the question on unapplied edits.
    void ShowTableOfMap(int screen);
    std::optional<PreviewInput> PreviewOfGrid() const override;
    QString LineCell(int line, int column) const override;
    void SetLineCell(int line, int column, const QString& text) override;
    const StandingTables& TablesAsTheyStand() const override;
    QString ScreenTitle(int screen) const override;
    bool ShowScreen(int screen, int line) override;
    void ShowLineOfPreview(int line);
    // The game's text of each key in the grid and of the table's own key, as their tooltips.
    void ShowGameTextTips();
    // The table list's entries: a fresh list after an Open, the same entries read again otherwise.
    void ShowTableList(const std::vector<std::string>& entries, bool fresh);

    // Edits not applied: the shown table's texts differ from how they were last shown or applied.
    bool HasUnappliedEdits() const override;
    // Before the shown table is left: asks about edits not applied and applies them when the user
    // says so. True when the caller may go on; a failed Apply raises its failure.
    bool LeaveShownTable() override;
    // Writes the grid to table n (its backup first); false when nothing could be saved.
    bool ApplyTable(int n);
    // The tables whose bytes in the file differ from the block as the last Open read it, in bold.
    void MarkChangedTables() override;
    std::vector<bool> TablesChangedSinceOpen() const override;
    // The selected table read again from the file and shown, with nothing to ask about.
    void ShowSelectedTableAgain() override;

    // After a write of the executable and the GXTs: the list, the shown table and the texts as they
    // now stand, the changed tables in bold.
    void ShowWrittenFiles() override;

    UserDialogs& dialogs_;
    WindowState state_ = WindowState::NoExecutable;
    ExeBinding binding_;
    TablesAtOpen atOpen_;      // the 44-table block as the last Open read it
    int shownTable_ = -1;      // the table the grid holds
    TableTexts shownTexts_;    // its texts as last shown or applied
    StandingTables standing_;  // all 44 as the views read them
    PageWindows* pageWindows_ = nullptr;
    WindowMods* mods_ = nullptr;
    TableFileCommands* tableFiles_ =
        nullptr;  // export, import, revert  // the mods, their commands and the build shown
    Dictionary GxtKeysIni_{""};
    Dictionary StringTypesIni_{""};
};

}  // namespace kelvaro
