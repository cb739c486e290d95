// The Map page's body and the Preview page's frame in windows of their own (F11 on the page): each
// window borrows its page's part and gives it back when it closes; the preview's window has its size
// box (fitted, 1:1, 2:1; remembered), and both have an unapplied strip.
#pragma once

#include "ui/common/own_window.h"
#include "ui/common/unapplied_strip.h"

#include <QComboBox>
#include <QObject>

namespace kelvaro {

class MenuMapPage;
class MenuPreview;
class MenuPreviewPage;

class PageWindows : public QObject {
    Q_OBJECT
public:
    PageWindows(QWidget& owner, MenuMapPage& map, MenuPreviewPage& preview);

    // Their parts back on the pages.
    void Close();

    OwnWindow* MapWindow;
    OwnWindow* PreviewWindow;
    QComboBox* PreviewZoom;
    UnappliedStrip* MapWindowUnapplied;
    UnappliedStrip* PreviewWindowUnapplied;

private:
    void CreateMapWindow(QWidget& owner, MenuMapPage& map);
    void CreatePreviewWindow(QWidget& owner, MenuPreviewPage& preview);
};

}  // namespace kelvaro
