// The Map page: the stock front end laid out with its warnings, a click on a screen shows its table
// (after the question on unapplied edits), and an unapplied cell edit redraws the map without writing.
#include "tests/ui/window_fixture.h"

class MapTest : public WindowFixture {
    Q_OBJECT

    std::string StockExe()
    {
        test::ExeLayout layout;
        layout.tables = test::GameTables();
        test::GoodExecutable(layout).Write(fx->dir.File("gta_sa.exe"));
        return fx->dir.File("gta_sa.exe");
    }

    void ShowMap()
    {
        w->Groups->setCurrentWidget(w->MapPage);
        QTRY_VERIFY(w->MapPage->Layouts() > 0);
    }

    void ClickScreen(int screen)
    {
        const QRect box = w->MapPage->View->ScreenRect(screen);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(w->MapPage->View->viewport(), Qt::LeftButton, {}, box.center());
    }

    QStringList WarningTexts()
    {
        QStringList texts;
        for (int i = 0; i < w->MapPage->Warnings->count(); ++i)
            texts << w->MapPage->Warnings->item(i)->text();
        return texts;
    }

private slots:
    void theWholeFrontEndIsLaidOutWithItsWarnings()
    {
        Open(StockExe());
        ShowMap();
        QCOMPARE(WarningTexts(), (QStringList{QStringLiteral("Table 29: no start screen reaches this screen"),
                                              QStringLiteral("Table 30: no start screen reaches this screen"),
                                              QStringLiteral("Table 31: no start screen reaches this screen"),
                                              QStringLiteral("Table 32: no start screen reaches this screen")}));
        for (int screen = 0; screen < kTableCount; ++screen)
            QVERIFY2(!w->MapPage->View->ScreenRect(screen).isEmpty(), qPrintable(QString::number(screen)));
        QVERIFY(w->MapPage->Navigation().reachable[34]);
    }

    void clickingAScreenShowsItsTable()
    {
        Open(StockExe());
        ShowMap();
        w->MapPage->View->Fit();
        ClickScreen(36);
        QCOMPARE(w->MenuTableList->currentRow(), 36);
        QCOMPARE(Cell(2, 2), QStringLiteral("FEC_RED"));  // the grid holds table 36
        QCOMPARE(w->Groups->currentWidget(), static_cast<QWidget*>(w->MapPage));
    }

    void anUnappliedEditIsAskedAboutAndRedrawsTheMapWithoutWriting()
    {
        const std::string exe = StockExe();
        Open(exe);
        Select(34);
        ShowMap();
        const int layouts = w->MapPage->Layouts();
        const auto before = test::ReadBytes(exe);

        w->Monitor->SetCell(4, 1, QStringLiteral("60"));  // Start Game's Dest. menu: no screen
        QTRY_VERIFY(
            WarningTexts().contains(QStringLiteral("Table 34, row 1: the target 60 is outside the 44 screens")));
        QVERIFY(w->MapPage->Layouts() > layouts);
        QCOMPARE(test::ReadBytes(exe), before);

        // A Y edit changes no link: drawn again without a new layout.
        const int relaid = w->MapPage->Layouts();
        w->Monitor->SetCell(6, 1, QStringLiteral("200"));
        QTest::qWait(50);
        QCOMPARE(w->MapPage->Layouts(), relaid);

        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Cancel);
        w->MapPage->View->Fit();
        ClickScreen(33);
        QCOMPARE(dialogs->asked, 1);
        QCOMPARE(w->MenuTableList->currentRow(), 34);  // Cancel stays
        QCOMPARE(Cell(4, 1), QStringLiteral("60"));
        QCOMPARE(test::ReadBytes(exe), before);

        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Discard);
        ClickScreen(33);
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QTRY_VERIFY(
            !WarningTexts().contains(QStringLiteral("Table 34, row 1: the target 60 is outside the 44 screens")));
        QCOMPARE(test::ReadBytes(exe), before);
    }
};

KELVARO_WINDOW_TEST_MAIN(MapTest)
#include "map_test.moc"
