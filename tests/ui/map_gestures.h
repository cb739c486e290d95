// What a user does with the mouse on a map view, wherever the view is shown (the Map page or its own
// window).
#pragma once

#include "ui/map/menu_map_view.h"

#include <QtTest>

#include <string>

namespace kelvaro::test {

inline void ClickScreen(MenuMapView* view, int screen)
{
    const QRect box = view->ScreenRect(screen);
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

// Presses the head of the shown table's link, moves it onto the screen and lets go.
inline void DragHead(MenuMapView* view, const std::string& edgeId, int screen, bool escapeFirst = false)
{
    QWidget* viewport = view->viewport();
    const QPoint head = view->HeadPoint(edgeId);
    QVERIFY2(viewport->rect().contains(head), edgeId.c_str());
    const QPoint onto = view->ScreenRect(screen).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, head);
    QTest::mouseMove(viewport, (head + onto) / 2);
    QTest::mouseMove(viewport, onto);
    if (escapeFirst)
        QTest::keyClick(view, Qt::Key_Escape);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onto);
}

}  // namespace kelvaro::test
