// The window as it looks and answers the keyboard: controls, captions, focus, the About window.
#include "tests/ui/window_fixture.h"

// Checks the look of the main window and the About window (pixel geometry, captions, colours) and
// their answers to simulated clicks and keys. The inherited init builds a new folder, fake dialogs
// and windows before each test function, and before each data row of layout, so the functions do
// not depend on their order. Those that need content first call Open on the fixture's executable,
// then Select or an arrow key to show a table; the others look at the window as it starts. Both
// windows report to the same FakeDialogs, which is how one counter collects the beeps of either.
class WindowLookTest : public WindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this once, outside init and cleanup, so no window may be used here: the rows
    // hold plain names and numbers, and layout looks the widgets up later.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        // Each rect is relative to the named parent, not to the window. Button1 and MenuTableList
        // share the parent FrmMain, so their numbers compare directly: {32, 424, 75, 25} lies
        // wholly inside {1, 1, 121, 455}. An empty caption also stands for widgets that have no
        // text to read.
        const struct {
            const char* name;
            const char* parent;
            QRect rect;
            const char* caption;
        } rows[] = {
            {"MenuTableList", "FrmMain", {1, 1, 121, 455}, ""},
            {"Groups", "FrmMain", {128, 0, 577, 457}, ""},
            {"Monitor", "TabSheet1", {0, 0, 571, 329}, ""},
            {"pnlControls", "TabSheet1", {-2, 332, 571, 97}, ""},
            {"imgLogo", "pnlControls", {272, 20, 65, 65}, ""},
            {"TableHeadGB", "pnlControls", {352, 10, 209, 80}, "Table head"},
            {"lblMenuTableName", "TableHeadGB", {11, 18, 45, 13}, " GXT key"},
            {"lblUnknownSmInt", "TableHeadGB", {128, 18, 49, 13}, " Unknown"},
            {"edtMenuTableName", "TableHeadGB", {10, 36, 89, 21}, ""},
            {"edtUnknownHeadByte1", "TableHeadGB", {114, 36, 39, 21}, ""},
            {"CanEditHead", "TableHeadGB", {12, 58, 185, 17}, " -  editing "},
            {"edtUnknownHeadByte2", "TableHeadGB", {162, 36, 39, 21}, ""},
            {"ProgramGB", "pnlControls", {8, 10, 177, 80}, "Programm"},
            {"bntExit", "ProgramGB", {6, 48, 75, 25}, "Exit"},
            {"btnExecute", "ProgramGB", {6, 16, 75, 25}, "Open \xD0\xB5\xD1\x85\xD0\xB5"},
            {"btnAbout", "ProgramGB", {94, 48, 75, 25}, "About"},
            {"btnSaveExe", "ProgramGB", {94, 15, 75, 25}, "Apply"},
            {"GroupBox1", "pnlControls", {194, 10, 57, 80}, "String"},
            {"MoveRowUp", "GroupBox1", {8, 16, 41, 25}, "Up"},
            {"MoveRowDown", "GroupBox1", {8, 47, 41, 25}, "Down"},
            {"PicEdit1", "Pictures", {0, 24, 57, 21}, ""},
            {"PicEdit11", "Pictures", {0, 264, 57, 21}, ""},
            {"btnSavePictures", "Pictures", {16, 320, 75, 25}, "Apply"},
            {"Button1", "FrmMain", {32, 424, 75, 25}, "Button1"},
        };
        // The captions go through fromUtf8 because one of them holds Cyrillic as UTF-8 bytes;
        // fromLatin1 would turn each byte into a character of its own.
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.parent) << r.rect
                                  << QString::fromUtf8(r.caption);
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        // The search goes through all descendants, so a widget moved to another parent is still
        // found, and the parent check below is what reports it.
        QWidget* c = w->findChild<QWidget*>(name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(c->parentWidget()->objectName(), parent);
        QCOMPARE(c->geometry(), rect);
        // Stays empty for a type that none of the casts match, such as the list, the grid or a
        // panel, and then equals the empty caption of its row. The check box CanEditHead is read
        // through the button branch.
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(c))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            text = e->text();
        QCOMPARE(text, caption);
    }
    void startUp()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Kelvaro v1.0c (eng)"));
        QCOMPARE(w->size(), QSize(707, 459));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->Groups->tabText(0), QStringLiteral("General"));
        QCOMPARE(w->Groups->tabText(1), QStringLiteral("Pictures"));
        QCOMPARE(w->Groups->currentIndex(), 0);
        QCOMPARE(State(), WindowState::NoExecutable);
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QVERIFY(!w->btnSavePictures->isEnabled());
        QVERIFY(!w->edtMenuTableName->isEnabled());
        QVERIFY(!w->CanEditHead->isChecked());
        QCOMPARE(w->MenuTableList->count(), 0);
        QCOMPARE(w->edtMenuTableName->maxLength(), 8);
        const char* headings[] = {"     11 \\ 7", " String type", "   GXT key",   "   Unknown",
                                  " Dest. menu ", "   Coord  X ", "   Coord  Y ", "   Unknown"};
        // The headings are ordinary cells of row 0, and the row labels are cells of column 0. That
        // is why the grid has 13 rows for 12 strings, and why the current row starts at 1.
        for (int c = 0; c < 8; ++c)
            QCOMPARE(Cell(c, 0), QString::fromLatin1(headings[c]));
        for (int r = 1; r <= 12; ++r)
            QCOMPARE(Cell(0, r), QStringLiteral("    String %1").arg(r));
        QCOMPARE(w->Monitor->currentRow(), 1);
        QCOMPARE(w->Monitor->columnCount(), 8);
        QCOMPARE(w->Monitor->rowCount(), 13);
        QCOMPARE(w->Monitor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->imgLogo->pixmap().size(), QSize(63, 63));
        QCOMPARE(about->ImgMain->pixmap().size(), QSize(448, 359));
        QVERIFY(!about->isVisible());
        QCOMPARE(w->N1->text(), QStringLiteral("Find GXT string"));
        QCOMPARE(w->N2->text(), QStringLiteral("Find string type"));
#ifdef _WIN32
        QCOMPARE(TFrmMain::ExportTarget(), QStringLiteral("E:\\menu.ini"));
#else
        // SetUpWindow points HOME at the fixture's folder before the window is built, so this path
        // lies in the test's own folder.
        QCOMPARE(TFrmMain::ExportTarget(), QDir::homePath() + QStringLiteral("/menu.ini"));
#endif
        QVERIFY(w->Button1->toolTip().contains(TFrmMain::ExportTarget()));
        // Button1 lies over the list and takes the clicks there.
        QCOMPARE(w->childAt(QPoint(40, 430)), static_cast<QWidget*>(w->Button1));
    }
    void aboutDisablesTheMainWindowUntilClosed()
    {
        QTest::mouseClick(w->btnAbout, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QVERIFY(!w->isEnabled());
        // The count runs on through the function: one beep for each opening and one for each
        // closing, so two rounds end at 4.
        QCOMPARE(dialogs->beeps, 1);
        QCOMPARE(about->btnClose->text(), QStringLiteral("Apply"));
        QCOMPARE(about->size(), QSize(445, 357));
        QCOMPARE(about->btnClose->geometry(), QRect(312, 328, 75, 25));
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        QTest::keyClick(about.get(), Qt::Key_Escape);
        QVERIFY(!about->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(dialogs->beeps, 2);

        QTest::mouseClick(w->imgLogo, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(about->isVisible());
        QVERIFY(!w->isEnabled());
        QCOMPARE(dialogs->beeps, 3);
        about->close();  // any other way of closing acts as the button
        QVERIFY(!about->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(dialogs->beeps, 4);
        QCOMPARE(State(), WindowState::NoExecutable);
    }
    // The About window is a dialog owned by the main window: the window manager keeps it above its
    // owner, and disabling the owner does not disable it.
    void aboutStaysAboveTheMainWindowAndGivesTheFocusBack()
    {
        Open(fx->exeA);
        Select(1);
        // The focus goes to a button that neither Open nor Select clicks, so finding it there
        // again at the end shows that it was given back.
        w->MoveRowDown->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->MoveRowDown));
        QTest::mouseClick(w->imgLogo, Qt::LeftButton, {}, QPoint(10, 10));  // the logo takes no focus
        QCOMPARE(about->windowType(), Qt::Dialog);
        // The native window exists only once the dialog has been shown. A failed check returns
        // here, before the next line uses the pointer.
        QVERIFY(about->windowHandle());
        QCOMPARE(about->windowHandle()->transientParent(), w->windowHandle());
        QVERIFY(!w->isEnabled());
        QVERIFY(about->isEnabled());
        QTest::keyClick(about.get(), Qt::Key_Escape);
        QVERIFY(w->isEnabled());
        // A disabled widget cannot keep the keyboard focus, so enabling the main window is not
        // enough: the focus has to be put back on the button that had it. The check waits because
        // window activation arrives through the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->MoveRowDown));
    }
    void pictureEditsShowTheBeginningOfLongValues()
    {
        // The nearest float to 1.1 is 1.10000002384185791..., which gives 1.10000002384186 at 15
        // significant digits. The second value is exactly 2 to the power -14, so it needs no
        // rounding, and its exponent is written without a padding zero. The file is written again
        // before Open, since the fixture saved it with the old values.
        fx->a.pictures[3] = 1.1f;
        fx->a.pictures[10] = 6.103515625E-5f;
        test::GoodExecutable(fx->a).Write(fx->exeA);
        Open(fx->exeA);
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1.10000002384186"));
        QCOMPARE(w->PicEdit[10]->text(), QStringLiteral("6.103515625E-5"));
        // QLineEdit::setText leaves the cursor at the end, which would scroll a long value and
        // hide its first digits in these narrow fields.
        for (QLineEdit* edit : w->PicEdit)
            QCOMPARE(edit->cursorPosition(), 0);
    }
    void tableListScrollsOnlyUpAndDown()
    {
        Open(fx->exeA);
        QCOMPARE(w->MenuTableList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!w->MenuTableList->horizontalScrollBar()->isVisible());
    }
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    void tabLeavesTheGridArrowsMoveInIt()
    {
        Open(fx->exeA);
        Select(0);
        w->Monitor->setFocus();
        // The arguments are column, then row. From column 2, row 3, Right leads to column 3 and
        // Down to row 4; Tab must then leave both as they are, where a stock QTableWidget would
        // step to the next cell.
        SetCurrent(2, 3);
        QTest::keyClick(w->Monitor, Qt::Key_Right);
        QCOMPARE(w->Monitor->currentColumn(), 3);
        QTest::keyClick(w->Monitor, Qt::Key_Down);
        QCOMPARE(w->Monitor->currentRow(), 4);
        QTest::keyClick(w->Monitor, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != w->Monitor);
        QCOMPARE(w->Monitor->currentRow(), 4);
        QCOMPARE(w->Monitor->currentColumn(), 3);
    }
    void theFirstArrowKeyInTheListSelectsTableZero()
    {
        Open(fx->exeA);
        // Taking the focus must not count as a step: if row 0 were already current for the key
        // handling, Down would go on to row 1 and pass over table 0.
        w->MenuTableList->setFocus();
        QTest::keyClick(w->MenuTableList, Qt::Key_Down);
        QCOMPARE(w->MenuTableList->currentRow(), 0);
        QCOMPARE(State(), WindowState::TableShown);
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("FEP_STA"));
        QTest::keyClick(w->MenuTableList, Qt::Key_Down);
        QCOMPARE(w->MenuTableList->currentRow(), 1);
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("TAB_1"));
    }
    // A disabled grid paints all its cells alike: no cell looks current.
    void aDisabledGridShowsNoCurrentCell()
    {
        // Renders the grid and reads one pixel a little inside the cell, clear of its edge. It
        // takes column then row like Cell, while QTableWidget::item takes them the other way
        // round.
        const auto cellColour = [this](int c, int r) {
            const QImage image = w->Monitor->grab().toImage();
            return image.pixelColor(w->Monitor->visualItemRect(w->Monitor->item(r, c)).topLeft() + QPoint(5, 5));
        };
        QVERIFY(!w->Monitor->isEnabled());
        QCOMPARE(cellColour(1, 1), cellColour(2, 2));
        Open(fx->exeA);
        QCOMPARE(cellColour(1, 1), cellColour(2, 2));
        // Selecting a table is what enables the grid. The final comparison also gives the two
        // before it their meaning: it proves that the sampled pixel does change when a cell is
        // drawn as current.
        Select(0);
        QVERIFY(w->Monitor->isEnabled());
        QVERIFY(cellColour(1, 1) != cellColour(2, 2));  // enabled, the current cell shows
    }
};

// The expected rectangles are absolute pixels, so the macro's fixed 96 dpi matters here; Qt needs
// that attribute set before the application object is constructed.
KELVARO_WINDOW_TEST_MAIN(WindowLookTest)

#include "window_look_test.moc"
