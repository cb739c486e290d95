// The window as one editor: each page's own keys from wherever the focus is on that page and nowhere
// else, the map and the preview's frame in windows of their own (the page's edits, history and keys
// there, following the main window, their geometry remembered, closed with it), and the mark of
// unapplied changes where they are made, with its Apply.
#include "tests/ui/map_gestures.h"
#include "tests/ui/window_fixture.h"
#include "ui/preview/in_place_text_editor.h"

class OwnWindowsTest : public WindowFixture {
    Q_OBJECT

    std::string OpenStock(int n) { return OpenStockInGameFolder(n); }

    // The page as a click on its tab leaves it: shown, the focus on the tab bar.
    void ShowPage(const QString& tab)
    {
        for (int page = 0; page < w->Groups->count(); ++page)
            if (w->Groups->tabText(page) == tab)
                w->Groups->setCurrentIndex(page);
        QCOMPARE(w->Groups->tabText(w->Groups->currentIndex()), tab);
        w->Groups->tabBar()->setFocus();
    }

    bool EditorOpen() const
    {
        for (InPlaceTextEditor* e : w->PreviewCanvas->findChildren<InPlaceTextEditor*>())
            if (!e->isHidden())
                return true;
        return false;
    }

    void WaitActive(QWidget* window) { QTRY_COMPARE(QApplication::activeWindow(), window); }

private slots:
    // A page's own key acts on that page from anywhere on it, and does nothing on the other pages.
    void pageKeysActOnTheShownPageOnly_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");  // what happened: play, editor, preview window, map window, nothing
        QTest::newRow("F5 on Preview") << "Preview" << int(Qt::Key_F5) << "play";
        QTest::newRow("F5 on Map") << "Map" << int(Qt::Key_F5) << "nothing";
        QTest::newRow("F5 on General") << "General" << int(Qt::Key_F5) << "nothing";
        QTest::newRow("F2 on Preview") << "Preview" << int(Qt::Key_F2) << "editor";
        QTest::newRow("F2 on Map") << "Map" << int(Qt::Key_F2) << "nothing";
        QTest::newRow("F11 on Preview") << "Preview" << int(Qt::Key_F11) << "preview window";
        QTest::newRow("F11 on Map") << "Map" << int(Qt::Key_F11) << "map window";
        QTest::newRow("F11 on Pictures") << "Pictures" << int(Qt::Key_F11) << "nothing";
    }
    void pageKeysActOnTheShownPageOnly()
    {
        QFETCH(QString, tab);
        QFETCH(int, key);
        QFETCH(QString, expected);
        OpenStock(33);
        SetCurrent(1, 1);
        ShowPage(tab);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        QTest::keyClick(w->Groups->tabBar(), Qt::Key(key));
        QString happened;
        if (w->PreviewPage->Play->Playing())
            happened = QStringLiteral("play");
        else if (EditorOpen())
            happened = QStringLiteral("editor");
        else if (w->PreviewWindow->isVisible())
            happened = QStringLiteral("preview window");
        else if (w->MapWindow->isVisible())
            happened = QStringLiteral("map window");
        else
            happened = QStringLiteral("nothing");
        QCOMPARE(happened, expected);
    }

    // The map's own window holds the page's view: a click shows a table, a dropped head edits it,
    // Ctrl+Z and Ctrl+Shift+Z undo and redo it and Ctrl+S applies it, all in that window; F11 there
    // gives the map back to the page.
    void theMapWindowEditsAsThePageDoes()
    {
        const std::string exe = OpenStock(34);
        ShowPage(QStringLiteral("Map"));
        QTRY_VERIFY(w->MapPage->Layouts() > 0);
        QTest::mouseClick(w->MapPage->OwnWindowButton, Qt::LeftButton);
        QVERIFY(w->MapWindow->isVisible());
        QCOMPARE(w->MapPage->View->window(), w->MapWindow);
        QVERIFY(w->MapPage->Away->isVisible());
        WaitActive(w->MapWindow);
        MenuMapView* view = w->MapPage->View;
        QTRY_VERIFY(view->rect().contains(view->HeadPoint("l34_0")));
        const auto before = test::ReadBytes(exe);

        test::DragHead(view, "l34_0", 33);  // Start Game now opens Options
        QCOMPARE(Cell(4, 1), QStringLiteral("33"));
        QVERIFY(w->MapWindowUnapplied->isVisible());
        QVERIFY(!w->PagesUnapplied->isHidden());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(4, 1), QStringLiteral("1"));
        QVERIFY(!w->MapWindowUnapplied->isVisible());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Cell(4, 1), QStringLiteral("33"));
        QTest::keySequence(view, QKeySequence::Save);
        QCOMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].caption, QStringLiteral("Succes ."));
        QVERIFY(test::ReadBytes(exe) != before);
        QVERIFY(!w->MapWindowUnapplied->isVisible());

        QTRY_VERIFY(view->rect().contains(view->ScreenRect(4).center()));
        test::ClickScreen(view, 4);
        QCOMPARE(w->MenuTableList->currentRow(), 4);

        QTest::keyClick(view, Qt::Key_F11);
        QVERIFY(!w->MapWindow->isVisible());
        QCOMPARE(view->window(), w.get());
        QVERIFY(view->isVisible());
        QVERIFY(!w->MapPage->Away->isVisible());
    }

    // The frame in its own window at 1:1 is the game's 640 x 448 pixels, at 2:1 twice that, fitted the
    // largest 4:3 in the window; Play and the arrow keys work there as on the page.
    void thePreviewWindowDrawsTheFrameAtItsSize_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QSizeF>("frame");  // empty: fitted
        QTest::newRow("fitted") << 0 << QSizeF();
        QTest::newRow("1:1") << 1 << QSizeF(640, 448);
        QTest::newRow("2:1") << 2 << QSizeF(1280, 896);
    }
    void thePreviewWindowDrawsTheFrameAtItsSize()
    {
        QFETCH(int, choice);
        QFETCH(QSizeF, frame);
        OpenStock(4);
        ShowPage(QStringLiteral("Preview"));
        QTest::keyClick(w->Groups->tabBar(), Qt::Key_F11);
        QVERIFY(w->PreviewWindow->isVisible());
        QCOMPARE(w->PreviewCanvas->window(), w->PreviewWindow);
        w->PreviewWindow->resize(900, 600);
        w->PreviewZoom->setCurrentIndex(choice);
        emit w->PreviewZoom->activated(choice);
        const QRectF shown = w->PreviewCanvas->FrameRect();
        if (frame.isEmpty()) {
            QTRY_VERIFY(w->PreviewCanvas->width() > 480);  // larger than on the page
            QCOMPARE(shown.width() * 3, shown.height() * 4);
            QVERIFY(qFuzzyCompare(shown.width(), double(w->PreviewCanvas->width())) ||
                    qFuzzyCompare(shown.height(), double(w->PreviewCanvas->height())));
        } else {
            QCOMPARE(shown.size(), frame);
            QVERIFY(w->PreviewCanvas->width() >= frame.width() && w->PreviewCanvas->height() >= frame.height());
        }

        WaitActive(w->PreviewWindow);
        SetCurrent(1, 2);
        w->PreviewCanvas->setFocus();
        QTest::keyClick(w->PreviewCanvas, Qt::Key_Down);  // one unit down
        QVERIFY(!Cell(6, 2).isEmpty());
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F5);
        QVERIFY(w->PreviewPage->Play->Playing());
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F5);
        QVERIFY(!w->PreviewPage->Play->Playing());

        // Closed, the frame is back on the page at the page's size.
        w->PreviewWindow->close();
        QCOMPARE(w->PreviewCanvas->parentWidget(), w->PreviewPage);
        QCOMPARE(w->PreviewCanvas->size(), QSize(480, 360));
        QCOMPARE(w->PreviewCanvas->FrameRect().size(), QSizeF(480, 360));
        QCOMPARE(w->PreviewPage->Play->Playing(), false);
    }

    // Both windows show what the main window shows: another table, an edit of its grid, a new Open.
    void theWindowsFollowTheMainWindow()
    {
        OpenStock(34);
        ShowPage(QStringLiteral("Map"));
        QTest::keyClick(w->Groups->tabBar(), Qt::Key_F11);
        ShowPage(QStringLiteral("Preview"));
        QTest::keyClick(w->Groups->tabBar(), Qt::Key_F11);
        QVERIFY(w->MapWindow->isVisible() && w->PreviewWindow->isVisible());
        QTRY_VERIFY(w->MapPage->Layouts() > 0);  // laid out in its window, the Map page hidden

        Select(33);
        QTRY_COMPARE(PreviewLayout().screen, 33);
        Select(34);
        QTRY_COMPARE(PreviewLayout().screen, 34);
        const auto optionsLeadTo = [&] {
            for (const LineLink& link : w->MapPage->Navigation().screens[34].links)
                if (link.row == 1)  // String 2, Options
                    return link.screens;
            return std::vector<int>();
        };
        QCOMPARE(optionsLeadTo(), std::vector<int>{33});
        w->Monitor->SetCell(4, 2, QStringLiteral("5"));  // Options now opens the Map screen
        QTRY_COMPARE(optionsLeadTo(), std::vector<int>{5});

        WaitActive(w->PreviewWindow);
        const int layouts = w->MapPage->Layouts();
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Discard);
        dialogs->answers.push_back(Q(fx->exeB));
        QTest::keySequence(w->PreviewCanvas, QKeySequence::Open);  // Open from the preview's window
        QCOMPARE(Binding().ExeFile.value_or(""), fx->exeB);
        QTRY_VERIFY(w->MapPage->Layouts() > layouts);
        QCOMPARE(dialogs->questions.size(), 1u);  // the unapplied edit asked about first
    }

    // Each window comes back where the user left it, in a later run too, and closes with the main
    // window, its part back on the page.
    void theWindowsRememberTheirPlaceAndCloseWithTheMainWindow()
    {
        OpenStock(4);
        ShowPage(QStringLiteral("Map"));
        QTest::keyClick(w->Groups->tabBar(), Qt::Key_F11);
        w->MapWindow->setGeometry(60, 70, 800, 560);
        QTest::qWait(0);
        const QRect placed = w->MapWindow->geometry();
        QVERIFY(w->close());
        QVERIFY(!w->MapWindow->isVisible());
        QCOMPARE(w->MapPage->View->window(), w.get());

        FakeDialogs otherDialogs;
        TFrmMain again(otherDialogs, fx->dir.Path() + "/");
        again.show();
        again.Groups->setCurrentWidget(again.MapPage);
        QTest::mouseClick(again.MapPage->OwnWindowButton, Qt::LeftButton);
        QVERIFY(again.MapWindow->isVisible());
        QTRY_COMPARE(again.MapWindow->geometry().size(), placed.size());
        QCOMPARE(again.MapWindow->geometry().topLeft(), placed.topLeft());
        QCOMPARE(again.MapPage->OwnWindowButton->isChecked(), true);
    }

    // The mark beside the tabs shows on the Preview and Map pages only, says whether texts wait too,
    // and its Apply writes like the General page's.
    void theUnappliedMarkAndItsApply_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("note");  // empty: hidden beside the tabs
        QTest::newRow("cell, Preview") << "Preview" << false << "Table 33: not applied";
        QTest::newRow("cell, Map") << "Map" << false << "Table 33: not applied";
        QTest::newRow("cell, General") << "General" << false << "";
        QTest::newRow("cell and text, Preview") << "Preview" << true << "Table 33 and texts: not applied";
    }
    void theUnappliedMarkAndItsApply()
    {
        QFETCH(QString, tab);
        QFETCH(bool, text);
        QFETCH(QString, note);
        const std::string exe = OpenStock(33);
        ShowPage(tab);
        QVERIFY(w->PagesUnapplied->isHidden());
        w->Monitor->SetCell(6, 1, QStringLiteral("77"));
        if (text) {
            QTRY_VERIFY(w->PreviewCanvas->HasLayout());
            SetCurrent(1, 1);
            QTest::keyClick(w->Groups->tabBar(), Qt::Key_F2);
            QVERIFY(EditorOpen());
            InPlaceTextEditor* editor = w->PreviewCanvas->findChild<InPlaceTextEditor*>();
            editor->clear();
            QTest::keyClicks(editor, QStringLiteral("Changed"));
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(w->PreviewPage->HasTextEdits());
        }
        QCOMPARE(w->PagesUnapplied->isHidden(), note.isEmpty());
        if (note.isEmpty())
            return;
        QCOMPARE(w->PagesUnapplied->Note->text(), note);
        const auto before = test::ReadBytes(exe);
        QTest::mouseClick(w->PagesUnapplied->ApplyButton, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].caption, QStringLiteral("Succes ."));
        QVERIFY(test::ReadBytes(exe) != before);
        QVERIFY(!w->PreviewPage->HasTextEdits());
        QVERIFY(w->PagesUnapplied->isHidden());
    }
};

KELVARO_WINDOW_TEST_MAIN(OwnWindowsTest)
#include "own_windows_test.moc"
