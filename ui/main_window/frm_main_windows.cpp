// The map and the preview's frame in windows of their own, and the mark of unapplied changes beside
// the pages that make them.
#include "ui/main_window/frm_main.h"

#include "ui/common/user_settings.h"
#include "ui/main_window/window_mods.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <utility>

namespace kelvaro {

namespace {

const QString kPreviewZoomKey = QStringLiteral("PreviewWindow/Zoom");

}  // namespace

TFrmMain::~TFrmMain()
{
    // The borrowed parts go home before the pages that own them are destroyed.
    CloseOwnWindows();
}

void TFrmMain::CreateOwnWindows()
{
    // Beside the pages' tabs: the unapplied mark, and the open executable's build once it is known.
    auto* corner = new QWidget(Groups);
    auto* cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, 4, 0);
    PagesUnapplied = new UnappliedStrip(corner);
    BuildLabel = new QLabel(corner);
    BuildLabel->setObjectName(QStringLiteral("BuildLabel"));
    BuildLabel->hide();
    cornerRow->addWidget(PagesUnapplied);
    cornerRow->addWidget(BuildLabel);
    Groups->setCornerWidget(corner, Qt::TopRightCorner);
    connect(Groups, &QTabWidget::currentChanged, this, [this] { ShowUnapplied(); });
    CreateMapWindow();
    CreatePreviewWindow();
    // The window's keys and the page's own keys work in its window as on the page; Apply is a click away.
    for (const auto& [window, page] :
         {std::pair<OwnWindow*, QWidget*>{MapWindow, MapPage}, {PreviewWindow, PreviewPage}}) {
        window->addActions(actions());
        window->addActions(page->actions());
    }
    for (UnappliedStrip* strip : {PagesUnapplied, MapWindowUnapplied, PreviewWindowUnapplied})
        connect(strip, &UnappliedStrip::applyRequested, this, [this] {
            if (btnSaveExe->isEnabled())
                btnSaveExe->click();
        });
}

void TFrmMain::CreateMapWindow()
{
    MapWindow = new OwnWindow(QStringLiteral("MapWindow"), QStringLiteral("Kelvaro: Map"), this);
    MapWindowUnapplied = new UnappliedStrip(MapWindow);
    MapWindow->Bar->addStretch(1);
    MapWindow->Bar->addWidget(MapWindowUnapplied);
    connect(MapPage, &MenuMapPage::ownWindowToggled, this, [this] {
        if (MapWindow->Borrowing())
            MapWindow->close();
        else
            MapWindow->Borrow(MapPage->LendBody());
    });
    connect(MapWindow, &OwnWindow::closed, this, [this] { MapPage->TakeBodyBack(); });
}

void TFrmMain::CreatePreviewWindow()
{
    PreviewWindow = new OwnWindow(QStringLiteral("PreviewWindow"), QStringLiteral("Kelvaro: Preview"), this);
    PreviewZoom = new QComboBox(PreviewWindow);
    PreviewZoom->setObjectName(QStringLiteral("PreviewZoom"));
    PreviewZoom->addItem(QStringLiteral("Fitted"), 0);
    PreviewZoom->addItem(QStringLiteral("1:1 (640 x 448)"), 1);
    PreviewZoom->addItem(QStringLiteral("2:1 (1280 x 896)"), 2);
    PreviewZoom->setToolTip(
        QStringLiteral("Fitted: the frame at 4:3 in the window; 1:1 and 2:1: a unit of the "
                       "game's 640 x 448 frame as one pixel or two"));
    PreviewZoom->setCurrentIndex(std::max(0, PreviewZoom->findData(UserSettings()->value(kPreviewZoomKey, 1))));
    auto* zoomLabel = new QLabel(QStringLiteral("Size:"), PreviewWindow);
    zoomLabel->setBuddy(PreviewZoom);
    PreviewWindowUnapplied = new UnappliedStrip(PreviewWindow);
    PreviewWindow->Bar->addWidget(zoomLabel);
    PreviewWindow->Bar->addWidget(PreviewZoom);
    PreviewWindow->Bar->addStretch(1);
    PreviewWindow->Bar->addWidget(PreviewWindowUnapplied);
    connect(PreviewZoom, &QComboBox::activated, this, [this] {
        const int zoom = PreviewZoom->currentData().toInt();
        UserSettings()->setValue(kPreviewZoomKey, zoom);
        if (PreviewWindow->Borrowing())
            PreviewCanvas->SetZoom(zoom);
    });
    connect(PreviewPage, &MenuPreviewPage::ownWindowToggled, this, [this] {
        if (PreviewWindow->Borrowing()) {
            PreviewWindow->close();
            return;
        }
        MenuPreview* canvas = PreviewPage->LendCanvas();
        canvas->SetZoom(PreviewZoom->currentData().toInt());
        PreviewWindow->Borrow(canvas);
    });
    connect(PreviewWindow, &OwnWindow::closed, this, [this] { PreviewPage->TakeCanvasBack(); });
}

void TFrmMain::CloseOwnWindows()
{
    for (OwnWindow* window : {MapWindow, PreviewWindow})
        if (window->Borrowing())
            window->close();
}

void TFrmMain::LayOutPagesCorner()
{
    // The build gives way to the strip while it shows, so that the tabs keep their room.
    BuildLabel->setVisible(!mods_->Build().empty() && PagesUnapplied->isHidden());
    // At once rather than on the next pass of the event loop: the strip's button is where it is drawn
    // from the moment it shows.
    Groups->cornerWidget()->layout()->activate();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(Groups, &request);
}

void TFrmMain::ShowUnapplied()
{
    QString what;
    if (HasUnappliedEdits())
        what = PreviewPage->HasTextEdits() ? QStringLiteral("Table %1 and texts: not applied").arg(shownTable_)
                                           : QStringLiteral("Table %1: not applied").arg(shownTable_);
    const QWidget* page = Groups->currentWidget();
    PagesUnapplied->Show(page == PreviewPage || page == MapPage ? what : QString());
    LayOutPagesCorner();
    MapWindowUnapplied->Show(what);
    PreviewWindowUnapplied->Show(what);
}

}  // namespace kelvaro
