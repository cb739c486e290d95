// The main window's start-up, its states and its commands.
#include "ui/main_window/frm_main.h"

#include "base/file_backup.h"
#include "exe/menu_export.h"
#include "exe/open_sequence.h"
#include "exe/table_ops.h"
#include "ui/common/failure_report.h"
#include "ui/common/frm_about.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/written_message.h"
#include "ui/main_window/page_windows.h"
#include "ui/main_window/table_file_commands.h"
#include "ui/main_window/window_mods.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLocale>

namespace kelvaro {

namespace {

// Titles for grid row 0. Column 0 holds the line labels, so text column c of a table stands under
// kHeadings[c + 1].
const char* const kHeadings[MonitorGrid::kColumns] = {"     11 \\ 7", " String type", "   GXT key",   "   Unknown",
                                                      " Dest. menu ", "   Coord  X ", "   Coord  Y ", "   Unknown"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Connects a signal to a command; a failure it raises is shown by the failure handler.
template <class Sender, class Signal>
void Wire(Sender* sender, Signal signal, TFrmMain* window, void (TFrmMain::*command)())
{
    // The lambda takes no arguments, so signals that carry some, such as toggled(bool), fit as
    // well. With the window as context, the connection ends when the window is destroyed.
    QObject::connect(sender, signal, window, [window, command] { RunCommand([&] { (window->*command)(); }); });
}

// An action's command carried out by a feature the window hosts; a failure is shown as above.
void WireTo(QAction* action, std::function<void()> command)
{
    // The action is its own context, so whatever the command captures has to stay alive as long as
    // the action does.
    QObject::connect(action, &QAction::triggered, action, [command = std::move(command)] { RunCommand(command); });
}

}  // namespace

// The order of the steps matters: the two features are handed PreviewPage and BuildLabel, so the
// controls must exist first, and WireEvents connects actions to both features. They also receive
// binding_ and atOpen_, which get their contents only in OpenExecutable.
TFrmMain::TFrmMain(UserDialogs& dialogs, const std::string& appDir) : QWidget(nullptr), dialogs_(dialogs)
{
    CreateControls();
    mods_ = new WindowMods(dialogs_, *this, binding_, atOpen_, *PreviewPage, GxtKeysIni_, *BuildLabel, this);
    tableFiles_ = new TableFileCommands(dialogs_, *this, binding_, atOpen_, this);
    WireEvents();
    FormCreate(appDir);
}

void TFrmMain::WireEvents()
{
    Wire(MenuTableList, &QListWidget::itemSelectionChanged, this, &TFrmMain::MenuTableListClick);
    // Clicking the selected entry again after a failed read retries it.
    connect(MenuTableList, &QListWidget::itemClicked, this, [this] {
        // A click that has just shown its table finds TableShown here, so the table is not read
        // twice.
        if (state_ != WindowState::TableShown)
            RunCommand([this] { MenuTableListClick(); });
    });
    Wire(CanEditHead, &QCheckBox::toggled, this, &TFrmMain::CanEditHeadClick);
    Wire(btnExecute, &QPushButton::clicked, this, &TFrmMain::btnExecuteClick);
    Wire(btnSaveExe, &QPushButton::clicked, this, &TFrmMain::btnSaveExeClick);
    Wire(bntExit, &QPushButton::clicked, this, &TFrmMain::bntExitClick);
    Wire(btnAbout, &QPushButton::clicked, this, &TFrmMain::btnAboutClick);
    Wire(imgLogo, &ClickableImage::clicked, this, &TFrmMain::imgLogoClick);
    Wire(MoveRowUp, &QPushButton::clicked, this, &TFrmMain::MoveRowUpClick);
    Wire(MoveRowDown, &QPushButton::clicked, this, &TFrmMain::MoveRowDownClick);
    Wire(N1, &QAction::triggered, this, &TFrmMain::N1Click);
    Wire(TextsOfKey, &QAction::triggered, this, &TFrmMain::TextsOfKeyClick);
    Wire(N2, &QAction::triggered, this, &TFrmMain::N2Click);
    Wire(Button1, &QPushButton::clicked, this, &TFrmMain::Button1Click);
    WireTo(ExportTablesTo, [this] { tableFiles_->Export(); });
    WireTo(RevertTable, [this] { tableFiles_->Revert(); });
    WireTo(SaveChangesAsMod, [this] { mods_->SaveChangesAsMod(); });
    WireTo(ApplyModFrom, [this] { mods_->Write(ModDirection::Apply); });
    WireTo(RemoveModFrom, [this] { mods_->Write(ModDirection::Remove); });
    WireTo(ChangesSinceOpen, [this] { mods_->ShowChangesSinceOpen(); });
    // RevertTable is refreshed each time the menu opens, whereas SetWindowState switches the
    // list's other commands.
    connect(TableListPopupMenu, &QMenu::aboutToShow, this,
            [this] { tableFiles_->UpdateRevertAction(*RevertTable, state_ != WindowState::NoExecutable); });

    connect(Monitor->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // Setting a cell's tooltip makes the model emit dataChanged again. Without this
                // exit the tips set below would start the handler over and over.
                if (roles == QList<int>{Qt::ToolTipRole})
                    return;  // only the game's texts shown on the keys
                ShownTableChanged();
                ShowGameTextTips();
                ShowNavigationTips();
            });
    connect(edtMenuTableName, &QLineEdit::textChanged, this, [this] {
        ShownTableChanged();
        ShowGameTextTips();
    });
    connect(PreviewPage, &MenuPreviewPage::textsEdited, this, [this] {
        ShowGameTextTips();
        ShowUnapplied();
    });
    connect(PreviewPage, &MenuPreviewPage::gameFilesChanged, this, [this] {
        mods_->KeepTextsAtOpen();
        ShowGameTextTips();
        ShowNavigationTips();
        MapPage->ScheduleUpdate();  // the screens' titles in the game's words
    });
    // The head bytes decide what the tips say about Back, so they refresh the navigation tips. The
    // name above is a GXT key and refreshes the game-text tips instead.
    for (QLineEdit* head : {edtUnknownHeadByte1, edtUnknownHeadByte2})
        connect(head, &QLineEdit::textChanged, this, [this] {
            ShownTableChanged();
            ShowNavigationTips();
        });
    connect(MapPage, &MenuMapPage::screenChosen, this,
            [this](int screen) { RunCommand([&] { ShowTableOfMap(screen); }); });
    connect(Monitor, &QTableWidget::currentCellChanged, this,
            [this](int row) { PreviewPage->SetCurrentLine(row - 1); });
    connect(PreviewPage, &MenuPreviewPage::lineChosen, this, [this](int line) { ShowLineOfPreview(line); });
    WireTo(ImportTablesFrom, [this] { tableFiles_->Import(); });
}

void TFrmMain::FormCreate(const std::string& appDir)
{
    LabelRows();
    for (int c = 0; c < MonitorGrid::kColumns; ++c)
        Monitor->SetCell(c, 0, QString::fromLatin1(kHeadings[c]));
    GxtKeysIni_ = Dictionary(GxtKeysPath(appDir));
    StringTypesIni_ = Dictionary(StringTypesPath(appDir));
    // The path is joined without a separator, so appDir has to end in one: "/opt/k/" gives
    // "/opt/k/Data/charsets".
    PreviewPage->SetCharsetFolder(QString::fromStdString(appDir + "Data/charsets"));
    SetWindowState(WindowState::NoExecutable);
}

// Numbers the lines by their present position, line n in row n. Showing a table and applying one
// both call it; the two move commands do not.
void TFrmMain::LabelRows()
{
    for (int n = 1; n <= kLineCount; ++n)
        Monitor->SetCell(0, n, QStringLiteral("    String %1").arg(n));
}

// Sets state_ and the controls that depend on it together. The grid and Apply need a table that
// was read completely, while the list's commands need just an open executable.
void TFrmMain::SetWindowState(WindowState state)
{
    state_ = state;
    const bool shown = state == WindowState::TableShown;
    Monitor->setEnabled(shown);
    btnSaveExe->setEnabled(shown);
    // With no executable there are no tables to export and none to write.
    ExportTablesTo->setEnabled(state != WindowState::NoExecutable);
    ImportTablesFrom->setEnabled(state != WindowState::NoExecutable);
    for (QAction* mods : {SaveChangesAsMod, ApplyModFrom, RemoveModFrom, ChangesSinceOpen})
        mods->setEnabled(state != WindowState::NoExecutable);
    ShownTableChanged();
    btnSavePictures->setEnabled(false);
}

// Goes by the list's selection, which differs from shownTable_ while MenuTableListClick is moving
// from one table to another.
int TFrmMain::SelectedTable() const
{
    const auto selected = MenuTableList->selectedItems();
    return selected.isEmpty() ? -1 : MenuTableList->row(selected.constFirst());
}

TableTexts TFrmMain::CommitAndReadTexts()
{
    Monitor->FinishEditing();
    return GridTexts();
}

// Leaves an open cell editor alone, so HasUnappliedEdits can ask without ending the user's typing.
// Labels and headings shift the cells by one each way: cells[0][0] is grid column 1, row 1.
TableTexts TFrmMain::GridTexts() const
{
    TableTexts t;
    t.name = edtMenuTableName->text().toStdString();
    t.byte1 = edtUnknownHeadByte1->text().toStdString();
    t.byte2 = edtUnknownHeadByte2->text().toStdString();
    for (int k = 0; k < kLineCount; ++k)
        for (int c = 0; c < kColumnCount; ++c)
            t.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
                Monitor->CellAsTyped(c + 1, k + 1).toStdString();
    return t;
}

// The reverse of GridTexts, with the same shift by one. The change handlers run while the grid
// still holds parts of two tables. MenuTableListClick has set TablesListed by then, so
// HasUnappliedEdits answers false in between.
void TFrmMain::WriteTexts(const TableTexts& t)
{
    edtMenuTableName->setText(Q(t.name));
    edtUnknownHeadByte1->setText(Q(t.byte1));
    edtUnknownHeadByte2->setText(Q(t.byte2));
    for (int k = 0; k < kLineCount; ++k)
        for (int c = 0; c < kColumnCount; ++c)
            Monitor->SetCell(c + 1, k + 1, Q(t.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]));
}

void TFrmMain::btnExecuteClick()
{
    // The question comes before the file dialog, so Cancel here means that no dialog opens.
    // Cancelling the dialog gives an empty path and keeps the present executable.
    if (!LeaveShownTable())
        return;
    const QString path = dialogs_.AskExecutable();
    if (!path.isEmpty())
        OpenExecutable(path);
}

void TFrmMain::OpenExecutable(const QString& path)
{
    // Everything is read before anything changes: a failure or a rejection leaves the window, the
    // list and the open executable as they were.
    const OpenOutcome outcome = RunOpenSequence(path.toStdString(), GxtKeysIni_.Snapshot());
    if (!outcome.accepted) {
        dialogs_.ShowMessage(QString::fromLatin1(kRejectedText), QStringLiteral("Error !!!"));
        // An empty list means that no executable has been opened yet. Otherwise the earlier one
        // stays open, and the grid is disabled until a table is chosen.
        SetWindowState(MenuTableList->count() == 0 ? WindowState::NoExecutable : WindowState::TablesListed);
        return;
    }
    const ExeBinding opened = BindOpened(path.toStdString(), outcome);
    // Read through the local binding: if this raises, binding_ and atOpen_ still describe the
    // previous file.
    std::vector<std::uint8_t> block = ReadBlockBytes(opened);  // what Revert goes back to
    binding_ = opened;
    atOpen_ = TablesAtOpen(std::move(block));
    ReadStandingTables();
    mods_->Opened(path);
    LayOutPagesCorner();
    PreviewPage->SetExecutable(path);
    // state_ may still be TableShown from the previous file. The -1 makes HasUnappliedEdits answer
    // false until the new state is set below.
    shownTable_ = -1;
    ShowTableList(outcome.tableList, true);
    // PictureTexts is given the decimal separator of the user's locale, for example a comma in
    // German, or a point if the locale names none.
    QString point = QLocale().decimalPoint();
    if (point.isEmpty())
        point = QStringLiteral(".");
    const auto texts = PictureTexts(outcome.pictures, point.toStdString());
    for (int i = 0; i < kPictureCount; ++i) {
        QLineEdit* edit = PicEdit[static_cast<std::size_t>(i)];
        edit->setText(Q(texts[static_cast<std::size_t>(i)]));
        edit->setCursorPosition(0);  // a long value shows its beginning
    }
    SetWindowState(WindowState::TablesListed);
}

void TFrmMain::ShowTableList(const std::vector<std::string>& entries, bool fresh)
{
    // Keeps selection signals from starting MenuTableListClick while the list is being emptied and
    // filled.
    const QSignalBlocker quiet(MenuTableList);
    if (fresh) {
        MenuTableList->clear();
        for (const std::string& entry : entries)
            MenuTableList->addItem(Q(entry));
        return;
    }
    // Only the texts are replaced, so the items and the selection stay. If the counts differ, the
    // loop stops at the shorter one.
    for (int n = 0; n < MenuTableList->count() && n < static_cast<int>(entries.size()); ++n)
        MenuTableList->item(n)->setText(Q(entries[static_cast<std::size_t>(n)]));
}

void TFrmMain::MenuTableListClick()
{
    const int n = SelectedTable();
    if (n < 0)
        return;
    // With table 5 shown and 9 chosen, the question is about 5. If n is the shown table itself,
    // nothing is asked and it is read again from the file, replacing what the grid holds.
    if (state_ == WindowState::TableShown && n != shownTable_) {
        // The user stays on the shown table: its entry is selected again, quietly.
        const auto reselect = [this] {
            // Unblocked, the new selection would enter MenuTableListClick a second time.
            const QSignalBlocker quiet(MenuTableList);
            MenuTableList->setCurrentRow(shownTable_);
        };
        bool leave = false;
        try {
            leave = LeaveShownTable();
        } catch (...) {
            reselect();  // a failed Apply keeps the user on the table
            throw;
        }
        // False stands for Cancel and also for an Apply that could not save. The edits stay in the
        // grid in both cases.
        if (!leave) {
            reselect();
            return;
        }
    }
    // Until this table is read completely, nothing may be applied to it.
    SetWindowState(WindowState::TablesListed);
    TableTexts texts;
    // After a false result or a failure the window stays in TablesListed, so the old texts still
    // in the grid cannot be edited or applied to entry n.
    if (!ShowTable(binding_, n, texts))
        return;
    // An editor still open holds text typed for the old table. It is closed before the new texts
    // go in, so that it cannot overwrite one of them.
    Monitor->FinishEditing();
    WriteTexts(texts);
    shownTable_ = n;
    // HasUnappliedEdits compares the grid with this copy, so it has to match what WriteTexts has
    // just put there before the state becomes TableShown.
    shownTexts_ = texts;
    PreviewPage->ClearHistory();
    MapPage->ClearHistory();
    SetWindowState(WindowState::TableShown);
    LabelRows();
    ShowNavigationTips();
}

// The box only enables the head's edits. ApplyTable writes their texts whether it is ticked or
// not.
void TFrmMain::CanEditHeadClick()
{
    const bool on = CanEditHead->isChecked();
    for (QLineEdit* e : {edtMenuTableName, edtUnknownHeadByte1, edtUnknownHeadByte2})
        e->setEnabled(on);
}

void TFrmMain::btnSaveExeClick() { ApplyTable(SelectedTable()); }

// Works in a fixed order: commit the grid, try the conversion, write the GXT, then store the
// table. Until the table is stored shownTexts_ keeps its old value, so after a failure the grid's
// edits still count as unapplied.
bool TFrmMain::ApplyTable(int n)
{
    const QString path = Q(binding_.ExeFile.value_or(""));
    const TableTexts texts = CommitAndReadTexts();
    BackupStep backup;
    bool stored = false;
    GameTextEdits::Written written;
    try {
        (void)TableFromTexts(texts);              // every cell converts before the game's texts are written
        written = PreviewPage->WriteTextEdits();  // the GXT first: when it fails, nothing is written
        stored = StoreTable(binding_, n, texts, &backup);
    } catch (const TextFieldFailure& failure) {
        ShowField(failure.Field());  // the user sees what to correct; the failure box follows as always
        throw;
    }
    // A false result raises nothing, so it gets its box here. LeaveShownTable hands the false on,
    // and the user stays on the table.
    if (!stored) {
        dialogs_.ShowMessage(QStringLiteral("Can't save :\r") + path, QStringLiteral("Failed !!!"));
        return false;
    }
    // What was written becomes the new basis for comparison, but only if the grid's table is the
    // one that was stored.
    if (n == shownTable_) {
        shownTexts_ = texts;
        PreviewPage->ClearHistory();
        MapPage->ClearHistory();
    }
    LabelRows();
    MarkChangedTables();
    ShowUnapplied();
    // The executable's backup is said last, after the texts' files, backups and notes.
    std::vector<std::string> notes = written.notes;
    if (backup.made)
        notes.push_back(BackupNote(*backup.made));
    dialogs_.ShowMessage(WrittenMessage({QStringLiteral("Saved to :\r") + path, QStringLiteral("Texts saved to :"),
                                         written.files, written.backups, notes}),
                         QStringLiteral("Succes ."));
    return true;
}

// Compares texts instead of keeping a flag, so a cell changed from 12 to 13 and back to 12 is no
// edit.
bool TFrmMain::HasUnappliedEdits() const
{
    return state_ == WindowState::TableShown && shownTable_ >= 0 &&
           (!(GridTexts() == shownTexts_) || PreviewPage->HasTextEdits());
}

bool TFrmMain::LeaveShownTable()
{
    if (!HasUnappliedEdits())
        return true;
    QString question = QStringLiteral("Table %1 has changes that are not applied.").arg(shownTable_);
    if (PreviewPage->HasTextEdits())
        question += QStringLiteral(" Edited texts of the game's GXT are among them.");
    switch (dialogs_.AskUnapplied(question)) {
    case UnappliedAnswer::Apply: return ApplyTable(shownTable_);
    // Only the page's text edits are dropped here. The grid keeps what was typed until the caller
    // shows another table, so if the file dialog is then cancelled, those cells still count as
    // unapplied.
    case UnappliedAnswer::Discard: PreviewPage->DropTextEdits(); return true;
    case UnappliedAnswer::Cancel: return false;
    }
    // A value outside the three answers counts as Cancel.
    return false;
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // Starts as false, so an Apply that fails inside RunCommand keeps the window open.
    bool leave = false;
    RunCommand([&] { leave = LeaveShownTable(); });
    if (leave) {
        // The pages' own windows are closed too, so that none stays behind without the main
        // window.
        pageWindows_->Close();
        event->accept();
    } else
        event->ignore();
}

void TFrmMain::ShowField(const TextField& field)
{
    switch (field.kind) {
    case TextField::kName: edtMenuTableName->setFocus(); break;
    case TextField::kByte1: edtUnknownHeadByte1->setFocus(); break;
    case TextField::kByte2: edtUnknownHeadByte2->setFocus(); break;
    case TextField::kCell:
        Monitor->setCurrentCell(field.line + 1, field.column + 1);
        Monitor->setFocus();
        break;
    }
}

void TFrmMain::MoveRowUpClick()
{
    // Closes the editor first, so that text still being typed moves along with its row.
    Monitor->FinishEditing();
    const int r = Monitor->currentRow();
    // Row 1 is the first line, with only the heading above it. No current cell gives -1 and stops
    // here as well.
    if (r <= 1)
        return;
    Monitor->SwapRows(r, r - 1);
    // The current cell follows the moved line, so repeated clicks carry it on: two clicks take a
    // line from row 4 to row 2.
    Monitor->setCurrentCell(r - 1, Monitor->currentColumn());
}

void TFrmMain::MoveRowDownClick()
{
    Monitor->FinishEditing();
    const int r = Monitor->currentRow();
    // The heading takes row 0, so kLineCount is the last line's own row and not one past it.
    if (r >= kLineCount)
        return;
    Monitor->SwapRows(r, r + 1);
    Monitor->setCurrentCell(r + 1, Monitor->currentColumn());
}

// Looks up the current row's cell in the given dictionary and shows the key with its value. An
// empty cell ends the command without a box.
void TFrmMain::ShowLookup(int column, const Dictionary& dictionary, const QString& prefix)
{
    Monitor->FinishEditing();
    const QString key = Monitor->Cell(column, Monitor->currentRow());
    if (key.isEmpty())
        return;
    const QString value = Q(dictionary.Lookup(key.toStdString()));
    dialogs_.ShowMessage(prefix + key + QStringLiteral(" :\r") + value, QStringLiteral("Success !"));
}

void TFrmMain::TextsOfKeyClick()
{
    const int row = Monitor->currentRow();
    // Row 0 is the heading and -1 means no current cell; neither has a key to look up.
    if (state_ != WindowState::TableShown || row < 1)
        return;
    PreviewPage->EditTextsOfKey(Monitor->Cell(kColGxt + 1, row));
}

// The column number counts the label column: 2 is the one headed GXT key, and the 1 in N2Click is
// the one headed String type.
void TFrmMain::N1Click() { ShowLookup(2, GxtKeysIni_, QStringLiteral("Value of key ")); }

void TFrmMain::N2Click() { ShowLookup(1, StringTypesIni_, QStringLiteral("Value ")); }

void TFrmMain::bntExitClick()
{
    // close() runs closeEvent and returns false when the user stays, so the application quits only
    // after the edits were dealt with.
    if (close())
        QApplication::quit();
}

// The export is given the binding and not the grid, so edits that are not applied are not part of
// it.
void TFrmMain::Button1Click() { ExportMenuTables(binding_, ExportTarget().toStdString()); }

void TFrmMain::btnAboutClick()
{
    // FrmAbout is null until SetAbout is called. The beep sounds in either case.
    if (FrmAbout)
        FrmAbout->ShowOver();
    dialogs_.Beep();
}

// Goes through the button, so the logo does nothing while btnAbout is disabled.
void TFrmMain::imgLogoClick() { btnAbout->click(); }

}  // namespace kelvaro
