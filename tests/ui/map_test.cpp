// The Map page: the stock front end laid out with its warnings, a click on a screen shows its table
// (after the question on unapplied edits), an unapplied cell edit redraws the map without writing,
// and a link's head dragged onto a screen edits the line's Dest. menu, undoably.
#include "graph/map_layout.h"
#include "tests/ui/map_gestures.h"
#include "tests/ui/window_fixture.h"

class MapTest : public WindowFixture {
    Q_OBJECT

    void ShowMap()
    {
        w->Groups->setCurrentWidget(w->MapPage);
        QTRY_VERIFY(w->MapPage->Layouts() > 0);
    }

    void ClickScreen(int screen) { test::ClickScreen(w->MapPage->View, screen); }

    void DragHead(const std::string& edgeId, int screen, bool escapeFirst = false)
    {
        test::DragHead(w->MapPage->View, edgeId, screen, escapeFirst);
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

    // The Dest. menu cells and the head bytes say what their numbers mean, as the grid says them (the
    // fixture's dictionary knows none of these titles, so their keys stand in).
    void theNumbersReadAsScreens()
    {
        Open(StockExe());
        Select(4);
        QCOMPARE(w->Monitor->item(7, 4)->toolTip(), QStringLiteral("27) FEH_DIS"));  // Advanced
        QCOMPARE(w->Monitor->item(9, 4)->toolTip(), QStringLiteral("Back goes to 33) FET_OPT"));
        QCOMPARE(w->Monitor->item(1, 4)->toolTip(), QString());  // brightness stays on its screen
        QCOMPARE(w->edtUnknownHeadByte1->toolTip(), QStringLiteral("Back goes to 33) FET_OPT"));
        QCOMPARE(w->edtUnknownHeadByte2->toolTip(), QStringLiteral("Back highlights String 3 there"));
        w->Monitor->SetCell(4, 7, QStringLiteral("28"));
        QCOMPARE(w->Monitor->item(7, 4)->toolTip(), QStringLiteral("28) FEH_LAN"));
        w->Monitor->SetCell(4, 7, QStringLiteral("99"));
        QCOMPARE(w->Monitor->item(7, 4)->toolTip(), QStringLiteral("no screen: 99 is outside the 44 screens"));
        Select(36);
        QCOMPARE(w->Monitor->item(3, 4)->toolTip(), QStringLiteral("The game chooses: 39) FEC_MOU or 40) FEJ_TIT"));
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
        QTRY_VERIFY(w->MapPage->Layouts() > layouts);  // laid out on the page's own thread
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

    void draggingALinksHeadRelinksItsLineUntilUndone()
    {
        const std::string exe = StockExe();
        Open(exe);
        Select(34);
        ShowMap();
        w->MapPage->View->Fit();
        const auto before = test::ReadBytes(exe);

        DragHead("l34_0", 33);  // Start Game now opens Options
        QCOMPARE(Cell(4, 1), QStringLiteral("33"));
        QCOMPARE(w->MenuTableList->currentRow(), 34);  // a drop shows no other table
        QCOMPARE(test::ReadBytes(exe), before);
        QTRY_COMPARE(w->MapPage->Navigation().screens[34].links.front().screens, std::vector<int>{33});
        QTRY_VERIFY(w->MapPage->View->rect().contains(w->MapPage->View->HeadPoint("l34_0")));

        QTest::keyClick(w->MapPage->View, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(4, 1), QStringLiteral("1"));
        QTRY_COMPARE(w->MapPage->Navigation().screens[34].links.front().screens, std::vector<int>{1});
        QTest::keyClick(w->MapPage->View, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Cell(4, 1), QStringLiteral("33"));

        // Asked about like any other unapplied edit; Apply writes it.
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Apply);
        QTRY_VERIFY(w->MapPage->View->rect().contains(w->MapPage->View->ScreenRect(33).center()));
        ClickScreen(33);
        QCOMPARE(dialogs->asked, 1);
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QVERIFY(test::ReadBytes(exe) != before);
        Select(34);
        QCOMPARE(Cell(4, 1), QStringLiteral("33"));
    }

    // Edits made while Graphviz works: the map ends with the newest graph, not one in between.
    // Edits made while a layout runs are not laid out one by one: when it ends, only the newest graph
    // is laid out and drawn.
    void theNewestGraphIsTheOneDrawn()
    {
        Open(StockExe());
        Select(34);
        ShowMap();
        const int layouts = w->MapPage->Layouts();
        const QString targets[] = {QStringLiteral("5"),  QStringLiteral("4"),  QStringLiteral("26"),
                                   QStringLiteral("27"), QStringLiteral("36"), QStringLiteral("3")};
        {
            // Graphviz is held: the first edit's layout waits until all six edits are made, however
            // fast the machine lays a map out.
            const std::lock_guard<std::mutex> held(GraphvizTurn());
            for (const QString& target : targets) {  // Options opens each of these in turn
                w->Monitor->SetCell(4, 2, target);
                QCoreApplication::processEvents();  // the page updates; the first edit starts a layout
            }
            QVERIFY(w->MapPage->LayingOut());
        }
        const auto optionsGoTo = [this] {
            for (const MapEdge& edge : w->MapPage->Layout().edges)
                if (edge.id == "l34_1")
                    return edge.to;
            return std::string();
        };
        QTRY_COMPARE(optionsGoTo(), std::string("s3"));
        QTRY_VERIFY(!w->MapPage->LayingOut());
        QCOMPARE(optionsGoTo(), std::string("s3"));
        QVERIFY2(w->MapPage->Layouts() - layouts <= 2, "a layout for each of six edits");
    }

    void aNewLayoutKeepsTheShownScreenInPlace()
    {
        Open(StockExe());
        Select(34);
        ShowMap();
        MenuMapView* view = w->MapPage->View;
        view->resetTransform();
        view->scale(1.5, 1.5);
        view->centerOn(view->mapToScene(view->ScreenRect(34).center()) + QPointF(40, 30));
        const QPoint before = view->ScreenRect(34).center();
        const int layouts = w->MapPage->Layouts();
        w->Monitor->SetCell(4, 2, QStringLiteral("5"));  // Options now opens the Map screen
        QTRY_VERIFY(w->MapPage->Layouts() > layouts);
        QVERIFY((view->ScreenRect(34).center() - before).manhattanLength() <= 2);
    }

    // Only the shown table's links whose Dest. menu says where they lead can be moved; Esc or a drop
    // beside every screen leaves the line alone, and a drag elsewhere still pans.
    void onlyTheShownTablesOwnLinksMove()
    {
        Open(StockExe());
        Select(36);
        ShowMap();
        w->MapPage->View->Fit();
        QCOMPARE(w->MapPage->View->HeadPoint("l36_2"), QPoint(-1, -1));  // the game chooses where
        QCOMPARE(w->MapPage->View->HeadPoint("l34_0"), QPoint(-1, -1));  // not the shown table
        QVERIFY(w->MapPage->View->rect().contains(w->MapPage->View->HeadPoint("l36_1")));
        const QString dest = Cell(4, 2);

        DragHead("l36_1", 33, /*escapeFirst=*/true);
        QCOMPARE(Cell(4, 2), dest);

        QWidget* viewport = w->MapPage->View->viewport();
        const QPoint head = w->MapPage->View->HeadPoint("l36_1");
        QTest::mousePress(viewport, Qt::LeftButton, {}, head);
        QTest::mouseMove(viewport, QPoint(1, 1));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(1, 1));  // beside every box
        QCOMPARE(Cell(4, 2), dest);
        QCOMPARE(w->MenuTableList->currentRow(), 36);
    }
};

KELVARO_WINDOW_TEST_MAIN(MapTest)
#include "map_test.moc"
