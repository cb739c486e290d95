// The Preview page: it follows the grid live and picks rows from it.
#include "tests/ui/window_fixture.h"

class PreviewTest : public WindowFixture {
    Q_OBJECT

private slots:
    // The preview follows the grid before anything is applied, and writes nothing.
    void previewFollowsEditsLiveWithoutWriting()
    {
        QVERIFY(!w->PreviewCanvas->HasLayout());  // no table yet: only the hint
        Open(fx->exeA);
        QVERIFY(!w->PreviewCanvas->HasLayout());
        Select(2);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        QCOMPARE(PreviewLayout().screen, 2);
        const auto before = test::ReadBytes(fx->exeA);
        w->Groups->setCurrentWidget(w->PreviewPage);
        const QRectF was = w->PreviewCanvas->LineRect(3);
        QVERIFY(!was.isEmpty());

        w->Monitor->SetCell(6, 4, QStringLiteral("300"));  // row 4 = line 3, Coord Y
        QTRY_COMPARE(PreviewLayout().lines[3].y, 300);
        QVERIFY(w->PreviewCanvas->LineRect(3).top() > was.top());

        w->Monitor->setCurrentCell(4, 1);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);  // the line moves up with its row
        QTRY_COMPARE(PreviewLayout().lines[2].y, 300);

        w->Monitor->SetCell(6, 3, QStringLiteral("abc"));  // not a number: warned, still drawn
        QTRY_VERIFY(w->PreviewWarnings->count() > 0 &&
                    w->PreviewWarnings->item(0)->text().startsWith(QStringLiteral("Row 3: 'abc'")));
        QVERIFY(test::ReadBytes(fx->exeA) == before);

        Select(5);  // another table redraws at once
        QTRY_COMPARE(PreviewLayout().screen, 5);
        QVERIFY(test::ReadBytes(fx->exeA) == before);
    }
    void clickingAPreviewLineMakesItsRowCurrent()
    {
        Open(fx->exeA);
        Select(7);
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        int line = -1;
        for (int i = kLineCount - 1; i > 0 && line < 0; --i)
            if (!w->PreviewCanvas->LineRect(i).isEmpty())
                line = i;
        QVERIFY(line > 0);
        QTest::mouseClick(w->PreviewCanvas, Qt::LeftButton, {}, w->PreviewCanvas->LineRect(line).center().toPoint());
        QCOMPARE(w->Monitor->currentRow(), line + 1);
    }
};

KELVARO_WINDOW_TEST_MAIN(PreviewTest)

#include "preview_test.moc"
