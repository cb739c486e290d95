// The map and the preview's frame in windows of their own, and the mark of unapplied changes beside
// the pages that make them.
#include "ui/main_window/frm_main.h"

#include "ui/main_window/page_windows.h"
#include "ui/main_window/window_mods.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace kelvaro {

TFrmMain::~TFrmMain()
{
    // The borrowed parts go home before the pages that own them are destroyed.
    pageWindows_->Close();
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
    pageWindows_ = new PageWindows(*this, *MapPage, *PreviewPage);
    MapWindow = pageWindows_->MapWindow;
    PreviewWindow = pageWindows_->PreviewWindow;
    PreviewZoom = pageWindows_->PreviewZoom;
    MapWindowUnapplied = pageWindows_->MapWindowUnapplied;
    PreviewWindowUnapplied = pageWindows_->PreviewWindowUnapplied;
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
