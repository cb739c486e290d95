// Laying a menu out on the Preview page: drags, snapping, the arrow keys, Escape, a line's menu, undo
// and redo, all as cell edits that wait for Apply.
#include "tests/ui/window_fixture.h"

class PreviewEditTest : public WindowFixture {
    Q_OBJECT

    // Table 4 laid out to known places and applied: line 0 at (100, 100) left-aligned, lines 1 and 2
    // placed by the game after it, line 3 at (300, 300); the rest hidden.
    void ShowKnownTable()
    {
        Open(fx->exeA);
        Select(4);
        const char* rows[kLineCount][kColumnCount] = {
            {"5", "AAA", "11", "0", "100", "100", "1"},
            {"5", "BBB", "11", "0", "0", "0", "1"},
            {"5", "CCC", "11", "0", "0", "0", "1"},
            {"5", "DDD", "11", "0", "300", "300", "0"},
        };
        for (int k = 0; k < kLineCount; ++k)
            for (int c = 0; c < kColumnCount; ++c)
                w->Monitor->SetCell(c + 1, k + 1, QString::fromLatin1(k < 4 ? rows[k][c] : (c == 1 ? "" : "0")));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_COMPARE(PreviewLayout().lines[3].y, 300);
        before = test::ReadBytes(fx->exeA);
    }

    // A frame unit in pixels of the canvas (480 x 360 for 640 x 448 units).
    static QPoint Units(double dx, double dy) { return QPoint(qRound(dx * 0.75), qRound(dy * 360.0 / 448.0)); }

    QPoint Centre(int line) { return w->PreviewCanvas->LineRect(line).center().toPoint(); }

    void Move(const QPoint& to, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(w->PreviewCanvas->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(w->PreviewCanvas, &move);
    }

    // Presses on a line and moves the pointer by `by` in steps; released unless told otherwise.
    void Drag(int line, const QPoint& by, Qt::KeyboardModifiers modifiers = {}, bool release = true)
    {
        const QPoint from = Centre(line);
        QTest::mousePress(w->PreviewCanvas, Qt::LeftButton, modifiers, from);
        Move(from + QPoint(12, 12), modifiers);  // past the drag distance, however short the drag
        for (int step = 1; step <= 4; ++step)
            Move(from + by * step / 4, modifiers);
        if (release)
            QTest::mouseRelease(w->PreviewCanvas, Qt::LeftButton, modifiers, from + by);
    }

    QString X(int line) { return Cell(5, line + 1); }
    QString Y(int line) { return Cell(6, line + 1); }

    std::vector<std::uint8_t> before;

private slots:
    void aDragSetsTheTwoCellsAndApplyWritesJustThem()
    {
        ShowKnownTable();
        Drag(0, Units(100, 60));
        QCOMPARE(X(0), QStringLiteral("200"));
        QCOMPARE(Y(0), QStringLiteral("160"));
        QTRY_COMPARE(PreviewLayout().lines[0].y, 160);
        QCOMPARE(PreviewLayout().lines[1].y, 190);    // the lines the game places follow it
        QCOMPARE(test::ReadBytes(fx->exeA), before);  // nothing written before Apply

        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        auto expected = before;
        const auto line0 = static_cast<std::size_t>(TablePosition(fx->a.MenuBase, 4)) + kHeadSize;
        expected[line0 + 12] = 200;  // Coord X, little-endian
        expected[line0 + 13] = 0;
        expected[line0 + 14] = 160;  // Coord Y
        expected[line0 + 15] = 0;
        QCOMPARE(test::ReadBytes(fx->exeA), expected);
    }

    void anAutoLineGetsItsPlaceAndTheNextAutoLineFollows()
    {
        ShowKnownTable();
        QCOMPARE(PreviewLayout().lines[1].y, 130);
        Drag(1, Units(40, 40));
        QCOMPARE(X(1), QStringLiteral("140"));
        QCOMPARE(Y(1), QStringLiteral("170"));
        QCOMPARE(X(2), QStringLiteral("0"));            // still placed by the game ...
        QTRY_COMPARE(PreviewLayout().lines[2].y, 200);  // ... below its new neighbour
        QCOMPARE(PreviewLayout().lines[2].x, 140);
        QVERIFY(!PreviewLayout().lines[1].autoPlaced);
    }

    void theArrowKeysNudgeTheCurrentLine()
    {
        ShowKnownTable();
        QTest::mouseClick(w->PreviewCanvas, Qt::LeftButton, {}, Centre(3));
        QCOMPARE(w->Monitor->currentRow(), 4);
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Right);
        QCOMPARE(X(3), QStringLiteral("301"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(Y(3), QStringLiteral("290"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(X(3), QStringLiteral("291"));
    }

    void dragsSnapToOtherLinesUnlessAltIsHeld()
    {
        ShowKnownTable();
        Drag(0, Units(198, 55));  // to (299, 155): 1 from line 3's X
        QCOMPARE(X(0), QStringLiteral("300"));
        QCOMPARE(Y(0), QStringLiteral("155"));
        QTRY_COMPARE(PreviewLayout().lines[0].x, 300);
        Drag(0, Units(-100, 143), Qt::AltModifier);  // to (200, 298) with Alt: as dropped
        QCOMPARE(X(0), QStringLiteral("200"));
        QCOMPARE(Y(0), QStringLiteral("298"));
        QTRY_COMPARE(PreviewLayout().lines[0].y, 298);
        Drag(0, Units(0, 4));  // to 302 without Alt: level with line 3 at 300
        QCOMPARE(Y(0), QStringLiteral("300"));
    }

    void escapePutsADragBack()
    {
        ShowKnownTable();
        Drag(0, Units(40, 40), {}, false);
        QCOMPARE(X(0), QStringLiteral("140"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Escape);
        QCOMPARE(X(0), QStringLiteral("100"));
        QCOMPARE(Y(0), QStringLiteral("100"));
        QTest::mouseRelease(w->PreviewCanvas, Qt::LeftButton, {}, Centre(0));
        QCOMPARE(X(0), QStringLiteral("100"));
        QTest::keyClick(w->PreviewPage, Qt::Key_Z, Qt::ControlModifier);  // nothing to undo
        QCOMPARE(X(0), QStringLiteral("100"));
    }

    void undoAndRedoThePagesEdits()
    {
        ShowKnownTable();
        Drag(0, Units(20, 20));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Down);
        QCOMPARE(Y(0), QStringLiteral("121"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Y(0), QStringLiteral("120"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(X(0), QStringLiteral("100"));
        QCOMPARE(Y(0), QStringLiteral("100"));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(X(0), QStringLiteral("120"));
        QCOMPARE(Y(0), QStringLiteral("120"));
        // Applying starts a new history.
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(X(0), QStringLiteral("120"));
    }

    void aLinesMenuAlignsItOrGivesItBackToTheGame()
    {
        ShowKnownTable();
        const auto choose = [this](const QString& text) {
            QTimer::singleShot(0, this, [text] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* menu = qobject_cast<QMenu*>(top);
                    if (!menu || menu->objectName() != QLatin1String("PreviewLineMenu"))
                        continue;
                    for (QAction* a : menu->actions())
                        if (!text.isEmpty() && a->text() == text)
                            a->trigger();
                    menu->close();  // the user chose nothing, or the choice is made
                }
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, Centre(3), w->PreviewCanvas->mapToGlobal(Centre(3)));
            QApplication::sendEvent(w->PreviewCanvas, &event);
        };
        w->Monitor->SetCell(7, 4, QStringLiteral("7"));  // an alignment of the game's own: kept ...
        choose(QString());                               // ... when nothing is chosen
        QCOMPARE(Cell(7, 4), QStringLiteral("7"));
        choose(QStringLiteral("Right"));
        QCOMPARE(Cell(7, 4), QStringLiteral("2"));
        choose(QStringLiteral("Left"));
        QCOMPARE(Cell(7, 4), QStringLiteral("1"));
        choose(QStringLiteral("Let the game place it"));
        QCOMPARE(X(3), QStringLiteral("0"));
        QCOMPARE(Y(3), QStringLiteral("0"));
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->PreviewCanvas->setFocus();  // as the right button's press gives it
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(X(3), QStringLiteral("300"));
        QCOMPARE(Cell(7, 4), QStringLiteral("1"));
    }

    // The title and the label stay where the game puts them.
    void theLabelCannotBeDragged()
    {
        Open(fx->exeA);
        Select(4);
        w->Monitor->SetCell(1, 1, QStringLiteral("1"));
        w->Monitor->SetCell(2, 1, QStringLiteral("LABEL"));
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_COMPARE(PreviewLayout().lines[0].kind, LineKind::Label);
        const QString x = X(0);
        Drag(0, Units(50, 50));
        QCOMPARE(X(0), x);
    }
};

KELVARO_WINDOW_TEST_MAIN(PreviewEditTest)

#include "preview_edit_test.moc"
