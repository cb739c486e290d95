/*
 * Lends a part of each page to a separate window and sees that it comes home. A page's toggle
 * signal either lends the part or, when the window already holds it, closes that window. The way
 * back hangs on the window's closed signal alone, so closing by toggle or through Close ends in
 * the same hand-back. The preview's size box also keeps its choice in the user settings.
 */
#include "ui/main_window/page_windows.h"

#include "ui/common/user_settings.h"
#include "ui/map/menu_map_page.h"
#include "ui/preview/menu_preview_page.h"

#include <QLabel>

#include <algorithm>

namespace kelvaro {

namespace {

const QString kPreviewZoomKey = QStringLiteral("PreviewWindow/Zoom");

}  // namespace

// The owner is the parent of this object and of both windows. The connections hold the pages by
// reference, so lent parts must be back before the pages are destroyed.
PageWindows::PageWindows(QWidget& owner, MenuMapPage& map, MenuPreviewPage& preview) : QObject(&owner)
{
    CreateMapWindow(owner, map);
    CreatePreviewWindow(owner, preview);
}

void PageWindows::CreateMapWindow(QWidget& owner, MenuMapPage& map)
{
    MapWindow = new OwnWindow(QStringLiteral("MapWindow"), QStringLiteral("Kelvaro: Map"), &owner);
    MapWindowUnapplied = new UnappliedStrip(MapWindow);
    MapWindow->Bar->addStretch(1);
    MapWindow->Bar->addWidget(MapWindowUnapplied);
    connect(&map, &MenuMapPage::ownWindowToggled, this, [this, &map] {
        if (MapWindow->Borrowing())
            MapWindow->close();
        else
            MapWindow->Borrow(map.LendBody());
    });
    connect(MapWindow, &OwnWindow::closed, this, [&map] { map.TakeBodyBack(); });
}

void PageWindows::CreatePreviewWindow(QWidget& owner, MenuPreviewPage& preview)
{
    PreviewWindow = new OwnWindow(QStringLiteral("PreviewWindow"), QStringLiteral("Kelvaro: Preview"), &owner);
    PreviewZoom = new QComboBox(PreviewWindow);
    PreviewZoom->setObjectName(QStringLiteral("PreviewZoom"));
    PreviewZoom->addItem(QStringLiteral("Fitted"), 0);
    PreviewZoom->addItem(QStringLiteral("1:1 (640 x 448)"), 1);
    PreviewZoom->addItem(QStringLiteral("2:1 (1280 x 896)"), 2);
    PreviewZoom->setToolTip(
        QStringLiteral("Fitted: the frame at 4:3 in the window; 1:1 and 2:1: a unit of the "
                       "game's 640 x 448 frame as one pixel or two"));
    // With nothing stored the value is 1, which finds the 1:1 entry; a value not in the box, such
    // as 5, gives -1, and max turns that into entry 0, Fitted.
    PreviewZoom->setCurrentIndex(std::max(0, PreviewZoom->findData(UserSettings()->value(kPreviewZoomKey, 1))));
    auto* zoomLabel = new QLabel(QStringLiteral("Size:"), PreviewWindow);
    zoomLabel->setBuddy(PreviewZoom);
    PreviewWindowUnapplied = new UnappliedStrip(PreviewWindow);
    PreviewWindow->Bar->addWidget(zoomLabel);
    PreviewWindow->Bar->addWidget(PreviewZoom);
    PreviewWindow->Bar->addStretch(1);
    PreviewWindow->Bar->addWidget(PreviewWindowUnapplied);
    // Unlike currentIndexChanged, activated fires only on the user's choice, so restoring the
    // stored size above writes nothing back.
    connect(PreviewZoom, &QComboBox::activated, this, [this, &preview] {
        const int zoom = PreviewZoom->currentData().toInt();
        UserSettings()->setValue(kPreviewZoomKey, zoom);
        // While the canvas is on its page the choice is only stored; the page's own view keeps its
        // size.
        if (PreviewWindow->Borrowing())
            preview.Canvas->SetZoom(zoom);
    });
    connect(&preview, &MenuPreviewPage::ownWindowToggled, this, [this, &preview] {
        if (PreviewWindow->Borrowing()) {
            PreviewWindow->close();
            return;
        }
        MenuPreview* canvas = preview.LendCanvas();
        // Applied at each lending, which picks up a size chosen while the canvas was at home.
        canvas->SetZoom(PreviewZoom->currentData().toInt());
        PreviewWindow->Borrow(canvas);
    });
    connect(PreviewWindow, &OwnWindow::closed, this, [&preview] { preview.TakeCanvasBack(); });
}

void PageWindows::Close()
{
    // A window that holds nothing is skipped, so this can be called whatever is on loan.
    for (OwnWindow* window : {MapWindow, PreviewWindow})
        if (window->Borrowing())
            window->close();
}

}  // namespace kelvaro
