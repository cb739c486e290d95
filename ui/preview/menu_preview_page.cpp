/*
 * Runs the preview page: it reads the game folder's files, turns the grid's current table into a
 * layout and a scene for Canvas, and turns gestures on the frame into undoable cell edits. Files
 * and settings pass through ReadGameFiles into assets_, textures_ and charTable_, which Redraw
 * combines with the host's grid. Gestures go the other way: ChangesOf compares the wanted cells
 * with the host's, and Push puts the differences on history_. A redraw may still be waiting on
 * timer_, so code that needs the current layout asks ShownLayout, which runs the waiting one
 * first.
 */
#include "ui/preview/menu_preview_page.h"

#include "scene/line_placing.h"
#include "scene/menu_layout.h"
#include "scene/menu_scene.h"
#include "ui/common/page_keys.h"
#include "ui/common/user_dialogs.h"
#include "ui/preview/stand_in_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kelvaro {

namespace {

constexpr int kPictureWidth = 1024;  // a saved picture: the frame at 4:3
constexpr int kPictureHeight = 768;
// 480 x 360 is exactly 4:3, so at zoom 0 the frame fills the widget without margins. The note
// shown while the frame is away takes the same place.
const QRect kCanvasPlace(45, 2, 480, 360);  // the frame's place on the page

// One kind of file is enough to count as found. A folder's warnings do not count, so a folder that
// gave nothing else is treated as having no game files.
bool HasGameFiles(const GameAssets& assets)
{
    return assets.texts || assets.widths || assets.fonts || !assets.frontEnd.empty();
}

}  // namespace

MenuPreviewPage::MenuPreviewPage(UserDialogs& dialogs, PreviewHost& host, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), host_(host), settings_(LoadPreviewSettings())
{
    CreateGameFolderRow();
    Canvas = new MenuPreview(this);
    Canvas->setObjectName(QStringLiteral("PreviewCanvas"));
    Canvas->setGeometry(kCanvasPlace);
    Canvas->setToolTip(QStringLiteral("Click a line to make its row the grid's current row"));
    CreateOwnWindowControls();
    Warnings = new QListWidget(this);
    Warnings->setObjectName(QStringLiteral("PreviewWarnings"));
    Warnings->setGeometry(2, 365, 567, 35);
    Warnings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Warnings->setWordWrap(true);

    // With interval 0 the timer fires when the event loop next runs, so several requests made in
    // one go end in a single Redraw.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Redraw(); });
    connect(Canvas, &MenuPreview::lineClicked, this, &MenuPreviewPage::lineChosen);
    connect(Canvas, &MenuPreview::texturesWarned, this, [this] { ScheduleRedraw(); });  // the list says it
    connect(Canvas, &MenuPreview::textEditRequested, this, [this](int line) { EditText(line); });
    // Redraw stores each warning's line in Qt::UserRole. Warnings about the files carry -1, and a
    // click on one emits lineChosen(-1).
    connect(Warnings, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });

    connect(Canvas, &MenuPreview::lineDragged, this, [this](int line, int x, int y) { Dragged(line, x, y); });
    connect(Canvas, &MenuPreview::dragFinished, this, [this](int) { activeDrag_ = 0; });
    connect(Canvas, &MenuPreview::dragCancelled, this, [this](int) { CancelDrag(); });
    connect(Canvas, &MenuPreview::nudgeRequested, this, [this](int line, int dx, int dy) { Nudge(line, dx, dy); });
    connect(Canvas, &MenuPreview::lineMenuRequested, this,
            [this](int line, const QPoint& at) { ShowLineMenu(line, at); });
    connect(Canvas, &MenuPreview::frameMenuRequested, this, [this](const QPoint& at) { ShowFrameMenu(at); });
    connect(GameFolderButton, &QPushButton::clicked, this, [this] { ChooseGameFolder(); });
    // QComboBox emits activated only for a user's choice, so ShowLanguage can set the index
    // without reading the files again. The same holds for the other two boxes.
    connect(LanguageBox, &QComboBox::activated, this, [this](int index) {
        if (const auto language = GameLanguageNamed(LanguageBox->itemData(index).toString().toStdString()))
            ChooseLanguage(*language);
    });
    connect(ModeBox, &QComboBox::activated, this,
            [this](int index) { ChooseMode(FrontEndMode(ModeBox->itemData(index).toInt())); });
    connect(CharsetBox, &QComboBox::activated, this,
            [this](int index) { ChooseCharset(CharsetBox->itemData(index).toString()); });
    // Play gets a function instead of a layout pointer, so each call sees the layout after any
    // waiting redraw.
    Play = new MenuPlay(dialogs_, host_, *Canvas, *this, [this] { return ShownLayout(); });
    connect(Play, &MenuPlay::started, Warnings, &QWidget::hide);
    connect(Play, &MenuPlay::stopped, Warnings, &QWidget::show);
    // While playing, the walk's start decides the mode.
    connect(Play, &MenuPlay::started, this, [this] { ModeBox->setEnabled(false); });
    connect(Play, &MenuPlay::stopped, this, [this] {
        ModeBox->setEnabled(true);
        Redraw();
    });
    connect(Play, &MenuPlay::settingChanged, this, [this] { Redraw(); });
    // Comes after the widgets and Play are made: it writes to GameFolderLabel, and the redraw it
    // schedules calls Play->State. No executable is known yet, so only a folder from the saved
    // settings is read here.
    ReadGameFiles();
    AddUndoShortcuts(
        this, [this] { Undo(); }, [this] { Redo(); });
    // F2 edits the current line's text, wherever the focus is.
    AddPageKey(this, QKeySequence(Qt::Key_F2), [this] {
        if (Canvas->CurrentLine() >= 0)
            EditText(Canvas->CurrentLine());
    });
}

void MenuPreviewPage::CreateGameFolderRow()
{
    GameFolderButton = new QPushButton(QStringLiteral("Game folder…"), this);
    GameFolderButton->setObjectName(QStringLiteral("GameFolderButton"));
    GameFolderButton->setGeometry(2, 403, 104, 23);
    GameFolderButton->setToolTip(
        QStringLiteral("Choose the game folder whose texts, fonts and pictures the preview uses"));
    GameFolderLabel = new QLabel(this);
    GameFolderLabel->setObjectName(QStringLiteral("GameFolderLabel"));
    GameFolderLabel->setGeometry(182, 403, 90, 23);
    ModeBox = new QComboBox(this);
    ModeBox->setObjectName(QStringLiteral("ModeBox"));
    ModeBox->setGeometry(276, 403, 92, 23);
    ModeBox->setToolTip(
        QStringLiteral("The screens as the game draws them in a game or before one (the main menu): some lines "
                       "are dim, some texts differ. Play decides by where it starts."));
    ModeBox->addItem(QStringLiteral("In a game"), int(FrontEndMode::InGame));
    ModeBox->addItem(QStringLiteral("Main menu"), int(FrontEndMode::MainMenu));
    ModeBox->setCurrentIndex(ModeBox->findData(int(settings_.mode)));
    CharsetBox = new QComboBox(this);
    CharsetBox->setObjectName(QStringLiteral("CharsetBox"));
    CharsetBox->setGeometry(372, 403, 80, 23);
    CharsetBox->setToolTip(
        QStringLiteral("The character table of the game's edition: which letter each byte of "
                       "its texts shows (table files from Data/charsets beside Kelvaro)"));
    ShowCharsets();
    LanguageBox = new QComboBox(this);
    LanguageBox->setObjectName(QStringLiteral("LanguageBox"));
    LanguageBox->setGeometry(456, 403, 113, 23);
    LanguageBox->setToolTip(QStringLiteral("The language of the game's texts"));
    // Only the shown text gets a capital; the item's data keeps the name unchanged, as
    // GameLanguageNamed and ShowLanguage look it up by that. The name must not be empty, since its
    // first letter is written.
    for (const std::string& name : GameLanguageNames()) {
        QString shown = QString::fromStdString(name);
        shown[0] = shown[0].toUpper();
        LanguageBox->addItem(shown, QString::fromStdString(name));
    }
    ShowLanguage();
}

void MenuPreviewPage::CreateOwnWindowControls()
{
    OwnWindowButton = new QToolButton(this);
    OwnWindowButton->setObjectName(QStringLiteral("PreviewOwnWindow"));
    OwnWindowButton->setGeometry(538, 2, 28, 26);
    OwnWindowButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    OwnWindowButton->setCheckable(true);
    OwnWindowButton->setToolTip(QStringLiteral("The frame in a window of its own: 1:1, 2:1 or fitted (F11)"));
    connect(OwnWindowButton, &QToolButton::clicked, this, [this] { emit ownWindowToggled(); });
    AddPageKey(this, QKeySequence(Qt::Key_F11), [this] { emit ownWindowToggled(); });

    // Where the frame stands while it is in its own window.
    Away = new AwayNote(QStringLiteral("The frame is in a window of its own."), QStringLiteral("PreviewBack"), this);
    Away->setGeometry(kCanvasPlace);
    connect(Away->BackButton, &QPushButton::clicked, this, [this] { emit ownWindowToggled(); });
}

// The page keeps its Canvas pointer and connections while the frame is lent, so redraws and edits
// go on as before. TakeCanvasBack has to run before a window that became Canvas's parent is
// destroyed, because a Qt parent deletes its children.
MenuPreview* MenuPreviewPage::LendCanvas()
{
    Away->show();
    OwnWindowButton->setChecked(true);
    return Canvas;
}

void MenuPreviewPage::TakeCanvasBack()
{
    Canvas->setParent(this);
    // Zoom goes back to 0 before the geometry is set: at zoom 1 the widget is at least 640 x 448,
    // which would not fit the 480 x 360 place.
    Canvas->SetZoom(0);
    Canvas->setGeometry(kCanvasPlace);
    // setParent hides a widget, so it must be shown again.
    Canvas->show();
    Away->hide();
    OwnWindowButton->setChecked(false);
}

// Keeps only cells whose text differs. For cells "100" and "50" and a wanted place of (100, 60),
// the result is one change, "50" to "60" in kColPosY. The comparison is of text, not numbers, so
// "050" and "50" count as different.
std::vector<CellChange> MenuPreviewPage::ChangesOf(int line, const std::vector<std::pair<int, QString>>& cells) const
{
    std::vector<CellChange> changes;
    for (const auto& [column, text] : cells) {
        const QString before = host_.LineCell(line, column);
        if (before != text)
            changes.push_back({line, column, before, text});
    }
    return changes;
}

// An empty list adds no undo step. QUndoStack::push runs the command's redo at once and takes
// ownership of it.
void MenuPreviewPage::Push(std::vector<CellChange> changes, int drag)
{
    if (!changes.empty())
        history_.push(new CellEditCommand(host_, std::move(changes), drag));  // writes the cells
}

void MenuPreviewPage::ClearHistory()
{
    history_.clear();
    // Without this, a later Escape would look for a drag whose steps are gone.
    activeDrag_ = 0;
}

void MenuPreviewPage::Undo() { history_.undo(); }

void MenuPreviewPage::Redo() { history_.redo(); }

void MenuPreviewPage::Dragged(int line, int x, int y)
{
    // 0 means no drag is running. With drags_ at 4, the first move takes number 5 and later moves
    // keep it until dragFinished or CancelDrag sets activeDrag_ back to 0.
    if (activeDrag_ == 0)
        activeDrag_ = ++drags_;
    Push(ChangesOf(line, {{kColPosX, QString::number(x)}, {kColPosY, QString::number(y)}}), activeDrag_);
}

// Escape during a drag: its cells go back, and the drag leaves no step to redo.
void MenuPreviewPage::CancelDrag()
{
    const int drag = std::exchange(activeDrag_, 0);
    if (drag == 0 || history_.index() == 0)
        return;
    auto* last = const_cast<QUndoCommand*>(history_.command(history_.index() - 1));
    // A drag that changed no cell pushed nothing, so the last command may be an earlier edit. The
    // number check keeps Escape from undoing that one.
    if (static_cast<CellEditCommand*>(last)->Drag() != drag)
        return;
    // The stack drops an obsolete command without undoing it: its cells are put back first.
    last->undo();
    last->setObsolete(true);
    // Deletes the obsolete command, so last must not be used after this.
    history_.undo();
}

void MenuPreviewPage::Nudge(int line, int dx, int dy)
{
    const MenuLayout* layout = ShownLayout();
    if (!layout || !IsMovableLine(*layout, line))
        return;
    // The step starts from where the layout put the line, not from its cells, so a line the game
    // placed itself gets explicit numbers. The index relies on IsMovableLine having refused lines
    // outside the layout.
    const PlacedLine& p = layout->lines[static_cast<std::size_t>(line)];
    const LinePlace place = PlaceLine(p.x + dx, p.y + dy, {}, false);
    Push(ChangesOf(line, {{kColPosX, QString::number(place.x)}, {kColPosY, QString::number(place.y)}}));
}

void MenuPreviewPage::ShowLineMenu(int line, const QPoint& globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PreviewLineMenu"));
    const QString align = host_.LineCell(line, kColAlign).trimmed();
    const struct {
        const char* text;
        const char* value;
    } alignments[] = {{"Left", "1"}, {"Centre", "0"}, {"Right", "2"}};
    for (const auto& a : alignments) {
        QAction* action = menu.addAction(QString::fromLatin1(a.text));
        action->setCheckable(true);
        // The cell is compared trimmed, so " 1 " ticks Left. Any value other than 0, 1 or 2 ticks
        // none.
        action->setChecked(align == QLatin1String(a.value));
        const QString value = QString::fromLatin1(a.value);
        connect(action, &QAction::triggered, this, [this, line, value] {
            Push(ChangesOf(line, {{kColAlign, value}}));
        });
    }
    menu.addSeparator();
    QAction* autoPlace = menu.addAction(QStringLiteral("Let the game place it"));
    connect(autoPlace, &QAction::triggered, this, [this, line] {
        // Both cells go in one Push, so a single Undo brings the old place back.
        Push(ChangesOf(line, {{kColPosX, QStringLiteral("0")}, {kColPosY, QStringLiteral("0")}}));
    });
    menu.addSeparator();
    // The key whose text the frame draws there, which the code may have swapped in.
    const MenuLayout* layout = ShownLayout();
    // With no layout, or a line outside 0 to kLineCount - 1, the key stays empty and the entry
    // below is disabled.
    const QString key = layout && line >= 0 && line < kLineCount
                            ? QString::fromStdString(layout->lines[static_cast<std::size_t>(line)].shownKey)
                            : QString();
    QAction* texts = menu.addAction(QStringLiteral("Texts of %1...").arg(key));
    texts->setEnabled(!key.isEmpty());
    connect(texts, &QAction::triggered, this, [this, key] { EditTextsOfKey(key); });
    menu.addSeparator();
    ShowFrameMenu(globalPos, &menu);
}

// The page's own commands; added to a line's menu when one is given.
void MenuPreviewPage::ShowFrameMenu(const QPoint& globalPos, QMenu* lineMenu)
{
    QMenu own(this);
    own.setObjectName(QStringLiteral("PreviewMenu"));
    QMenu& menu = lineMenu ? *lineMenu : own;
    QAction* save = menu.addAction(QStringLiteral("Save preview as PNG…"));
    save->setEnabled(Canvas->HasLayout());
    connect(save, &QAction::triggered, this, [this] { SavePicture(); });
    QAction* folder = menu.addAction(QStringLiteral("Game folder…"));
    connect(folder, &QAction::triggered, this, [this] { ChooseGameFolder(); });
    // exec returns only once the menu is closed, so both the local menu and the caller's outlive
    // the choice made in them.
    menu.exec(globalPos);
}

void MenuPreviewPage::SetExecutable(const QString& path)
{
    exeFolder_ = QFileInfo(path).absolutePath();
    ReadGameFiles();  // every Open reads the game's files again, as they may have changed
}

QString MenuPreviewPage::GameFolder() const
{
    // A folder the user chose wins over the executable's. The result is empty until one of them is
    // known.
    return settings_.gameFolder.isEmpty() ? exeFolder_ : settings_.gameFolder;
}

QString MenuPreviewPage::GameText(const QString& key) const
{
    // The user's own edits come before the file's text, as in Redraw. An unknown key and a text
    // that is really empty both return an empty string.
    if (const std::optional<std::string> edited = textEdits_.Text(settings_.language, key.toStdString()))
        return QString::fromStdString(*edited);
    if (!assets_ || !assets_->texts)
        return {};
    const auto text = assets_->texts->Text(key.toStdString(), *charTable_);
    return text ? QString::fromStdString(*text) : QString();
}

void MenuPreviewPage::ChooseGameFolder()
{
    const QString chosen = dialogs_.AskGameFolder(GameFolder());
    if (chosen.isEmpty())
        return;
    settings_.gameFolder = chosen;
    SavePreviewSettings(settings_);
    ReadGameFiles();
}

void MenuPreviewPage::ChooseLanguage(GameLanguage language)
{
    settings_.language = language;
    ShowLanguage();
    SavePreviewSettings(settings_);
    // The files are read for one language, so a new language needs them read again; a new mode
    // needs only a redraw.
    ReadGameFiles();
}

void MenuPreviewPage::ChooseMode(FrontEndMode mode)
{
    settings_.mode = mode;
    SavePreviewSettings(settings_);
    Redraw();
}

void MenuPreviewPage::ShowLanguage()
{
    const QString name = QString::fromStdString(GameLanguageName(settings_.language));
    // findData gives -1 for an unknown name, which would leave the box blank; the first entry is
    // shown instead.
    LanguageBox->setCurrentIndex(std::max(0, LanguageBox->findData(name)));
}

// Reads the game folder's files once; every redraw uses what was read.
void MenuPreviewPage::ReadGameFiles()
{
    // Sets charTable_ even when the chosen table fails, as Redraw and CharsetWarnings use it
    // without a null check.
    ReadCharTable();
    const QString folder = GameFolder();
    assets_.reset();
    // Canvas holds its own share of the old textures, so it can go on painting until the next
    // Redraw replaces them.
    textures_.reset();
    if (folder.isEmpty()) {
        const QString text = QStringLiteral("Game folder: the opened executable's");
        GameFolderLabel->setText(
            GameFolderLabel->fontMetrics().elidedText(text, Qt::ElideRight, GameFolderLabel->width()));
        GameFolderLabel->setToolTip(text);
    } else {
        auto assets = std::make_shared<GameAssets>(ReadGameFolder(folder.toStdString(), settings_.language));
        const bool found = HasGameFiles(*assets);
        const QString text = found ? QStringLiteral("Game folder: %1").arg(folder)
                                   : QStringLiteral("No game files in %1: stand-in fonts").arg(folder);
        // The folder's own name; the tooltip says the rest.
        const QString shown = found ? QDir(folder).dirName() : QStringLiteral("No game files");
        GameFolderLabel->setText(
            GameFolderLabel->fontMetrics().elidedText(shown, Qt::ElideMiddle, GameFolderLabel->width()));
        GameFolderLabel->setToolTip(text);
        if (found) {
            textures_ = std::make_shared<GameTextures>(*assets);
            assets_ = std::move(assets);
        }
    }
    emit gameFilesChanged();
    ScheduleRedraw();
}

void MenuPreviewPage::SavePicture()
{
    if (!Canvas->HasLayout())
        return;
    const QString path = dialogs_.AskPictureFile();
    if (path.isEmpty())
        return;
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before painting.
    picture.fill(Qt::black);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        Canvas->Render(painter, QRectF(0, 0, kPictureWidth, kPictureHeight), false);
    }
    if (!picture.save(path, "PNG"))
        dialogs_.ShowFailure(QStringLiteral("Unable to write the picture %1.").arg(path), QStringLiteral("Kelvaro"));
}

// Null while only a message is shown. The pointer leads to Canvas's own layout, whose contents the
// next Redraw replaces, so it should not be kept.
const MenuLayout* MenuPreviewPage::ShownLayout()
{
    if (timer_.isActive()) {
        timer_.stop();
        Redraw();
    }
    return Canvas->Layout();
}

// The settings as a fresh install has them, or as the player changed them while playing.
void MenuPreviewPage::Redraw()
{
    Warnings->clear();
    const std::optional<PreviewInput> input = host_.PreviewOfGrid();
    if (!input) {
        Canvas->ShowMessage(QStringLiteral("Choose a table in the list to see its preview."));
        return;
    }
    const MenuLayout layout = LayOutTexts(input->texts, input->table, Play->State(settings_.mode), input->currentLine);
    const auto edited = [this](const std::string& key) { return textEdits_.Text(settings_.language, key); };
    MenuScene scene = BuildMenuScene(
        layout, {assets_.get(), input->gxtTexts, input->currentLine, StandInWidth, edited, charTable_.get()});
    // Copied first, because the scene is moved into Canvas on the next line.
    const std::vector<std::string> sceneWarnings = scene.warnings;
    Canvas->ShowLayout(layout, std::move(scene), textures_);
    Canvas->SetCurrentLine(input->currentLine);
    auto add = [this](const std::string& text, int line) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), Warnings);
        item->setData(Qt::UserRole, line);
    };
    for (const LayoutWarning& warning : layout.warnings)
        add(warning.text, warning.line);
    if (assets_) {
        for (const std::string& warning : assets_->warnings)
            add(warning, -1);
        for (const std::string& warning : sceneWarnings)
            add(warning, -1);
    }
    // Pictures may be read only while painting, after this list is filled. Canvas then emits
    // texturesWarned, and the redraw it schedules lists the new warnings.
    if (textures_)
        for (const std::string& warning : textures_->Warnings())
            add(warning, -1);
    // Asked for even without game files, since a character table that could not be read is
    // reported here too.
    for (const std::string& warning : CharsetWarnings())
        add(warning, -1);
}

}  // namespace kelvaro
