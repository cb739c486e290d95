// The main window's controls: every position and size in pixels at 96 dpi, relative to the parent.
#include "ui/main_window/frm_main.h"

#include "ui/common/jpeg_image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QToolTip>

namespace kelvaro {

namespace {

template <class W>
W* Make(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption)
{
    auto* b = Make<QPushButton>(parent, name, left, top, width, height);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

// The classic style draws a group box's caption on its frame line, as the window was designed; the
// default style of some desktops puts it above the frame, where it takes room the controls need.
// A menu's command, named as its member so that tests and the window find it.
QAction* AddCommand(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

QStyle* GroupBoxStyle()
{
    static QStyle* const style = [] {
        QStyle* s = QStyleFactory::create(QStringLiteral("Windows"));
        if (s)
            s->setParent(qApp);
        return s;
    }();
    return style;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, int left, int top, int width, int height, const char* title)
{
    auto* g = Make<QGroupBox>(parent, name, left, top, width, height);
    g->setTitle(QLatin1String(title));
    if (QStyle* style = GroupBoxStyle())
        g->setStyle(style);
    return g;
}

QColor TooltipYellow() { return QToolTip::palette().color(QPalette::ToolTipBase); }

// Paints its own tooltip-yellow background instead of the page's.
void FillYellow(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, TooltipYellow());
    pal.setColor(QPalette::Base, TooltipYellow());
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void TFrmMain::CreateControls()
{
    CreateForm();
    CreateGeneralPage();
    CreatePicturesPage();
    CreatePreviewPage();
    CreateMapPage();
    CreateMenus();
    CreateWindowKeys();
    CreateOwnWindows();
    SetKeyboardOrder();
}

// The window itself: title, fixed size, colour, font and icon.
void TFrmMain::CreateForm()
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kelvaro v1.0c (eng)"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(707, 459);
    FillYellow(this);
    // 8 pt sans; the condensed face keeps the captions within their fixed sizes.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/img/icon-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
}

// The table list, and the General page: the grid and the panel of controls under it.
void TFrmMain::CreateGeneralPage()
{
    MenuTableList = Make<TableList>(this, "MenuTableList", 1, 1, 121, 455);
    MenuTableList->setFrameShadow(QFrame::Sunken);
    FillYellow(MenuTableList);

    Groups = Make<QTabWidget>(this, "Groups", 128, 0, 577, 457);
    TabSheet1 = new QWidget();
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    Groups->addTab(TabSheet1, QStringLiteral("General"));

    Monitor = new MonitorGrid(TabSheet1);
    Monitor->setObjectName(QStringLiteral("Monitor"));
    Monitor->setGeometry(0, 0, 571, 329);
    FillYellow(Monitor);

    pnlControls = Make<QFrame>(TabSheet1, "pnlControls", -2, 332, 571, 97);
    pnlControls->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FillYellow(pnlControls);

    imgLogo = Make<ClickableImage>(pnlControls, "imgLogo", 272, 20, 65, 65);
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgLogo->setPixmap(QPixmap::fromImage(ResourceJpeg(QStringLiteral("logo.jpg"))));

    TableHeadGB = MakeGroup(pnlControls, "TableHeadGB", 352, 10, 209, 80, "Table head");
    lblMenuTableName = Make<QLabel>(TableHeadGB, "lblMenuTableName", 11, 18, 45, 13);
    lblMenuTableName->setText(QStringLiteral(" GXT key"));
    lblUnknownSmInt = Make<QLabel>(TableHeadGB, "lblUnknownSmInt", 128, 18, 49, 13);
    lblUnknownSmInt->setText(QStringLiteral(" Unknown"));
    for (QLabel* label : {lblMenuTableName, lblUnknownSmInt}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(pal);
    }
    edtMenuTableName = Make<QLineEdit>(TableHeadGB, "edtMenuTableName", 10, 36, 89, 21);
    edtUnknownHeadByte1 = Make<QLineEdit>(TableHeadGB, "edtUnknownHeadByte1", 114, 36, 39, 21);
    CanEditHead = Make<QCheckBox>(TableHeadGB, "CanEditHead", 12, 58, 185, 17);
    CanEditHead->setText(QStringLiteral(" -  editing "));
    edtUnknownHeadByte2 = Make<QLineEdit>(TableHeadGB, "edtUnknownHeadByte2", 162, 36, 39, 21);
    for (QLineEdit* e : {edtMenuTableName, edtUnknownHeadByte1, edtUnknownHeadByte2}) {
        e->setMaxLength(8);
        e->setEnabled(false);
    }

    ProgramGB = MakeGroup(pnlControls, "ProgramGB", 8, 10, 177, 80, "Programm");
    bntExit = MakeButton(ProgramGB, "bntExit", 6, 48, 75, 25, QStringLiteral("Exit"));
    btnExecute = MakeButton(ProgramGB, "btnExecute", 6, 16, 75, 25, QStringLiteral("Open \u0435\u0445\u0435"));
    btnAbout = MakeButton(ProgramGB, "btnAbout", 94, 48, 75, 25, QStringLiteral("About"));
    btnSaveExe = MakeButton(ProgramGB, "btnSaveExe", 94, 15, 75, 25, QStringLiteral("Apply"));
    // The usual keys are the window's own (CreateWindowKeys), so that they work from every page.
    btnExecute->setToolTip(QStringLiteral("Open an executable (%1)")
                               .arg(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)));
    btnSaveExe->setToolTip(QStringLiteral("Write the shown table to the executable (%1)")
                               .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    bntExit->setToolTip(
        QStringLiteral("Close the editor (%1)").arg(QKeySequence(kExitKey).toString(QKeySequence::NativeText)));

    GroupBox1 = MakeGroup(pnlControls, "GroupBox1", 194, 10, 57, 80, "String");
    MoveRowUp = MakeButton(GroupBox1, "MoveRowUp", 8, 16, 41, 25, QStringLiteral("Up"));
    MoveRowDown = MakeButton(GroupBox1, "MoveRowDown", 8, 47, 41, 25, QStringLiteral("Down"));
}

void TFrmMain::CreatePicturesPage()
{
    Pictures = new QWidget();
    Pictures->setObjectName(QStringLiteral("Pictures"));
    Groups->addTab(Pictures, QStringLiteral("Pictures"));
    for (int k = 1; k <= kPictureCount; ++k) {
        const QByteArray name = "PicEdit" + QByteArray::number(k);
        PicEdit[static_cast<std::size_t>(k - 1)] = Make<QLineEdit>(Pictures, name.constData(), 0, 24 * k, 57, 21);
    }
    btnSavePictures = MakeButton(Pictures, "btnSavePictures", 16, 320, 75, 25, QStringLiteral("Apply"));
    btnSavePictures->setEnabled(false);
}

void TFrmMain::CreateMapPage()
{
    // Our own page: every screen and every link between them.
    MapPage = new MenuMapPage(static_cast<MapHost&>(*this));
    MapPage->setObjectName(QStringLiteral("MapPage"));
    Groups->addTab(MapPage, QStringLiteral("Map"));
    FillYellow(MapPage->Warnings);
}

void TFrmMain::CreatePreviewPage()
{
    // Our own page: the shown table as the game lays it out, and what looks wrong in it.
    PreviewPage = new MenuPreviewPage(dialogs_, static_cast<PreviewHost&>(*this));
    PreviewPage->setObjectName(QStringLiteral("PreviewPage"));
    Groups->addTab(PreviewPage, QStringLiteral("Preview"));
    PreviewCanvas = PreviewPage->Canvas;
    PreviewWarnings = PreviewPage->Warnings;
    FillYellow(PreviewWarnings);
}

// Button1 over the list, the two context menus, drops.
void TFrmMain::CreateWindowKeys()
{
    // Open, Apply and Exit from whichever page is shown: each does what its button does, and nothing
    // while the button is disabled (Apply with no table shown).
    const std::pair<QKeySequence, QPushButton*> keys[] = {
        {QKeySequence::Open, btnExecute}, {QKeySequence::Save, btnSaveExe}, {QKeySequence(kExitKey), bntExit}};
    for (const auto& [key, button] : keys) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

void TFrmMain::CreateMenus()
{
    Button1 = MakeButton(this, "Button1", 32, 424, 75, 25, QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Export all tables to %1").arg(ExportTarget()));
    Button1->raise();  // drawn over the bottom of the table list

    MonitorPopupMenu = new QMenu(this);
    MonitorPopupMenu->setObjectName(QStringLiteral("MonitorPopupMenu"));
    N1 = AddCommand(MonitorPopupMenu, "N1", QStringLiteral("Find GXT string"));
    N2 = AddCommand(MonitorPopupMenu, "N2", QStringLiteral("Find string type"));
    TextsOfKey = AddCommand(MonitorPopupMenu, "TextsOfKey", QStringLiteral("Texts of the key\u2026"));
    TextsOfKey->setToolTip(QStringLiteral("The current row's key in every language of the game folder"));
    Monitor->SetPopupMenu(MonitorPopupMenu);

    TableListPopupMenu = new QMenu(this);
    TableListPopupMenu->setObjectName(QStringLiteral("TableListPopupMenu"));
    ExportTablesTo = AddCommand(TableListPopupMenu, "ExportTablesTo", QStringLiteral("Export all tables to\u2026"));
    ImportTablesFrom = AddCommand(TableListPopupMenu, "ImportTablesFrom", QStringLiteral("Import tables from\u2026"));
    TableListPopupMenu->addSeparator();
    SaveChangesAsMod = AddCommand(TableListPopupMenu, "SaveChangesAsMod", QStringLiteral("Save changes as mod\u2026"));
    ApplyModFrom = AddCommand(TableListPopupMenu, "ApplyModFrom", QStringLiteral("Apply mod\u2026"));
    RemoveModFrom = AddCommand(TableListPopupMenu, "RemoveModFrom", QStringLiteral("Remove mod\u2026"));
    ChangesSinceOpen = AddCommand(TableListPopupMenu, "ChangesSinceOpen", QStringLiteral("Changes since Open"));
    TableListPopupMenu->addSeparator();
    RevertTable = AddCommand(TableListPopupMenu, "RevertTable", QStringLiteral("Revert table to its state at Open"));
    RevertTable->setEnabled(false);
    MenuTableList->SetPopupMenu(TableListPopupMenu);
    setAcceptDrops(true);
    Monitor->setEnabled(false);
    btnSaveExe->setEnabled(false);
}

void TFrmMain::SetKeyboardOrder()
{
    // Keyboard order: list, grid, head, program buttons, line moves, then the export button.
    imgLogo->setFocusPolicy(Qt::NoFocus);
    const QWidget* order[] = {
        MenuTableList, Groups,     Monitor,  edtMenuTableName, edtUnknownHeadByte1, CanEditHead, edtUnknownHeadByte2,
        bntExit,       btnExecute, btnAbout, btnSaveExe,       MoveRowUp,           MoveRowDown, Button1};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    for (std::size_t i = 0; i + 1 < PicEdit.size(); ++i)
        setTabOrder(PicEdit[i], PicEdit[i + 1]);
}

}  // namespace kelvaro
