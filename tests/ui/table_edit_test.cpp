// Showing, editing, moving and applying the lines of a table, and the look-ups on its rows.
#include "tests/ui/window_fixture.h"

// Drives the window with clicks, keys and cell edits on a test executable, then checks the table's
// bytes in the file, the cells on the screen and the boxes recorded by the fake dialogs. Cells are
// addressed column first, and row 0 and column 0 hold headings, so line n of a table is row n + 1.
// Saved tables are compared with a copy of the fixture's table, changed the same way and encoded;
// after a refused save the file must equal the bytes read beforehand. Opening comes before Select,
// because it fills the list.
class TableEditTest : public WindowFixture {
    Q_OBJECT

    // Table 4 of the first executable with String 1's Coord Y at y.
    MenuTable Table4WithFirstLineAt(int y)
    {
        MenuTable table = fx->a.tables[4];
        // y must fit in 16 bits, or the cast changes it and the expected table no longer matches
        // the text typed.
        table.lines[0].LinePosY = static_cast<std::int16_t>(y);
        return table;
    }

    // Apply's success box, and table 4 written with String 1's Coord Y at y.
    void ExpectSavedWithFirstLineAt(int y)
    {
        // Counts the boxes since the start of the test, so a caller must not have caused one
        // before, and must have shown table 4. The wait gives a key press time to reach its
        // action.
        QTRY_COMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].caption, QStringLiteral("Succes ."));
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 4), Encoded(Table4WithFirstLineAt(y)));
    }

private slots:
    void selectShowsTheTable()
    {
        Open(fx->exeA);
        Select(2);
        QCOMPARE(State(), WindowState::TableShown);
        QVERIFY(w->Monitor->isEnabled());
        QVERIFY(w->btnSaveExe->isEnabled());
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("TAB_2"));
        QCOMPARE(w->edtUnknownHeadByte2->text(), QStringLiteral("202"));
        QCOMPARE(Cell(2, 4), QStringLiteral("L2_3"));
        QCOMPARE(Cell(5, 1), QStringLiteral("-60"));
        QCOMPARE(Cell(4, 12), QStringLiteral("244"));
    }
    void headEditingFollowsTheCheckBox()
    {
        // Clicks near the left edge, on the box itself: the default point is the widget's centre,
        // which may lie past the label, where a check box ignores clicks.
        QTest::mouseClick(w->CanEditHead, Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(w->edtMenuTableName->isEnabled() && w->edtUnknownHeadByte2->isEnabled());
        QTest::mouseClick(w->CanEditHead, Qt::LeftButton, {}, QPoint(6, 8));
        QVERIFY(!w->edtMenuTableName->isEnabled() && !w->edtUnknownHeadByte1->isEnabled());
    }
    void applyWritesTheLinesInTheirNewOrder()
    {
        Open(fx->exeA);
        Select(4);
        SetCurrent(3, 3);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);
        // The row takes its label along, and the current cell follows it to row 2 in the same
        // column.
        QCOMPARE(Cell(0, 2), QStringLiteral("    String 3"));
        QCOMPARE(w->Monitor->currentRow(), 2);
        QCOMPARE(w->Monitor->currentColumn(), 3);
        w->Monitor->SetCell(6, 1, QStringLiteral("-$10"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].text, WithBackupNote(QStringLiteral("Saved to :\r") + Q(fx->exeA), fx->exeA));
        QCOMPARE(dialogs->shown[0].caption, QStringLiteral("Succes ."));
        // A successful Apply numbers the rows afresh: the line that came from row 3 is now String
        // 2.
        QCOMPARE(Cell(0, 2), QStringLiteral("    String 2"));
        MenuTable expected = fx->a.tables[4];
        std::swap(expected.lines[1], expected.lines[2]);
        expected.lines[0].LinePosY = -16;
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 4), Encoded(expected));
    }
    // Ctrl+O and Ctrl+S do what Open and Apply do, and nothing while Apply is disabled.
    void shortcutsOpenAndApply()
    {
        QVERIFY(w->btnExecute->toolTip().contains(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)));
        QVERIFY(w->btnSaveExe->toolTip().contains(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
        dialogs->answers.push_back(Q(fx->exeA));
        QTest::keySequence(w.get(), QKeySequence::Open);
        QTRY_COMPARE(w->MenuTableList->count(), 44);
        QTest::keySequence(w.get(), QKeySequence::Save);  // no table shown: Apply is disabled
        // Waiting for a condition can't show that nothing happens, so a late box gets 200 ms to
        // appear before the check that there is none.
        QTest::qWait(200);
        QVERIFY(dialogs->shown.empty());
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("77"));
        QTest::keySequence(w.get(), QKeySequence::Save);
        ExpectSavedWithFirstLineAt(77);
    }
    // Open, Apply and Exit are the window's keys: they work from every page, with the focus where a
    // click on the page's tab leaves it.
    void openAndApplyWorkFromEveryPage_data()
    {
        QTest::addColumn<QString>("tab");
        for (const char* tab : {"General", "Pictures", "Preview", "Map"})
            QTest::newRow(tab) << QString::fromLatin1(tab);
    }
    void openAndApplyWorkFromEveryPage()
    {
        QFETCH(QString, tab);
        // Keeps the data rows complete: a fifth page fails here until it has a row of its own.
        QCOMPARE(w->Groups->count(), 4);
        int page = 0;
        // Finds the page by its tab text; QVERIFY ends the test when no tab has that name, before
        // the index runs past the last one.
        while (w->Groups->tabText(page) != tab)
            QVERIFY(++page < w->Groups->count());
        const auto onThePage = [&] {
            w->Groups->setCurrentIndex(page);
            w->Groups->tabBar()->setFocus();
        };
        onThePage();
        dialogs->answers.push_back(Q(fx->exeA));
        QTest::keySequence(w.get(), QKeySequence::Open);
        QTRY_COMPARE(w->MenuTableList->count(), 44);
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("77"));
        // Done again before the shortcut, since choosing a table or changing a cell could have
        // moved the focus off the tab bar.
        onThePage();
        QTest::keySequence(w.get(), QKeySequence::Save);
        ExpectSavedWithFirstLineAt(77);

        // Exit too, after the question on an edit not applied.
        w->Monitor->SetCell(6, 1, QStringLiteral("78"));
        onThePage();
        // The first exit is cancelled and must leave the window open; the second discards the 78,
        // so the file still holds 77 at the end.
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Cancel);
        QTest::keySequence(w.get(), QKeySequence(QString::fromLatin1(kExitKey)));
        QCOMPARE(dialogs->questions.size(), 1u);
        QVERIFY(w->isVisible());
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Discard);
        QTest::keySequence(w.get(), QKeySequence(QString::fromLatin1(kExitKey)));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 4), Encoded(Table4WithFirstLineAt(77)));
    }
    void typedTextInAnOpenEditorIsApplied()
    {
        Open(fx->exeA);
        Select(1);
        SetCurrent(5, 2);
        // The model takes the row first, so this is row 2, column 5, the cell made current above.
        const QModelIndex index = w->Monitor->model()->index(2, 5);
        const QRect cell = w->Monitor->visualRect(index);
        QTest::mouseClick(w->Monitor->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->Monitor->viewport(), Qt::LeftButton, {}, cell.center());
        QWidget* editor = w->Monitor->indexWidget(index);
        QVERIFY(editor);
        // Selects the old text so that 123 replaces it. No Enter follows: Apply has to take the
        // text from an editor that is still open.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("123"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Succes ."));
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 1)[10 + 18 + 12], std::uint8_t{123});
    }
    void aBadCellWritesNothing()
    {
        Open(fx->exeA);
        Select(3);
        const auto before = test::ReadBytes(fx->exeA);
        SetCurrent(1, 5);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);  // labels out of order
        // setText works on a disabled box too. This name is valid, so finding it in the file would
        // mean the head was written before every cell had been checked.
        w->edtMenuTableName->setText(QStringLiteral("NEWNAME"));
        w->Monitor->SetCell(3, 5, QStringLiteral("x"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1u);
        QVERIFY(dialogs->shown[0].failure);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(dialogs->shown[0].caption, FailureCaption(QCoreApplication::applicationFilePath()));
        QCOMPARE(test::ReadBytes(fx->exeA), before);
        QCOMPARE(Cell(0, 6), QStringLiteral("    String 5"));  // not relabelled
        QCOMPARE(State(), WindowState::TableShown);
    }
    void applyWithNoEntrySelectedIsRefused()
    {
        Open(fx->exeA);
        Select(0);
        // clearSelection leaves the current item in place, so this tells a save that goes by the
        // selection from one that goes by the current row.
        w->MenuTableList->clearSelection();
        const auto before = test::ReadBytes(fx->exeA);
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Can't save :\r") + Q(fx->exeA));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Failed !!!"));
        QCOMPARE(test::ReadBytes(fx->exeA), before);
    }
    void aFailedReadDisablesApplyUntilATableIsShown()
    {
        Open(fx->exeA);
        Select(0);
        const QString name = w->edtMenuTableName->text();
        const auto full = test::ReadBytes(fx->exeA);
        auto cut = full;
        // Cuts inside the last table: its 10-byte head and two 18-byte lines take 46 bytes, which
        // leaves 4 bytes of the third line.
        cut.resize(static_cast<std::size_t>(TablePosition(fx->a.MenuBase, 43)) + 50);
        test::WriteBytes(fx->exeA, cut);
        Select(43);
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("The executable has changed since it was opened; open it again."));
        QVERIFY(!w->btnSaveExe->isEnabled());
        QVERIFY(!w->Monitor->isEnabled());
        QCOMPARE(w->edtMenuTableName->text(), name);
        test::WriteBytes(fx->exeA, full);
        Select(43);  // the same entry again retries
        QCOMPARE(State(), WindowState::TableShown);
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("TAB_43"));
    }
    // Another executable of the same length copied over the open one: Apply must not write table 2
    // at the position found in the first one.
    void applyToAReplacedExecutableWritesNothing()
    {
        Open(fx->exeA);
        Select(2);
        const auto replacement = test::ReadBytes(fx->exeB);
        test::WriteBytes(fx->exeA, replacement);
        // A valid edit, so the refusal can come only from the exchanged file.
        w->Monitor->SetCell(5, 1, QStringLiteral("77"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("The executable has changed since it was opened; open it again."));
        QVERIFY(test::ReadBytes(fx->exeA) == replacement);
    }
    void upAndDownAtTheEdges()
    {
        // Row 12 holds the last line and row 1 the first, just below the headings, so a move past
        // either must change nothing.
        SetCurrent(2, 12);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 12);
        SetCurrent(2, 11);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 12);
        QCOMPARE(Cell(0, 12), QStringLiteral("    String 11"));  // before any table only labels move
        SetCurrent(2, 1);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 1);
        SetCurrent(2, 2);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 1);
        QCOMPARE(Cell(0, 1), QStringLiteral("    String 2"));
    }
    void lookUpsUseTheCurrentRow()
    {
        Open(fx->exeA);
        Select(2);
        SetCurrent(4, 4);
        // A right click elsewhere does not move the current cell.
        const QRect other = w->Monitor->visualRect(w->Monitor->model()->index(9, 2));
        QTest::mouseClick(w->Monitor->viewport(), Qt::RightButton, {}, other.center());
        QCOMPARE(w->Monitor->currentRow(), 4);
        w->N1->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value of key L2_3 :\rLine three"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Success !"));
        w->Monitor->SetCell(1, 4, QStringLiteral("5"));
        w->N2->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value 5 :\rOpen menu"));
        // 5 and 05 are the same number, yet only the text 5 has a name; the other gives an empty
        // value under the same caption.
        w->Monitor->SetCell(1, 4, QStringLiteral("05"));
        w->N2->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value 05 :\r"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Success !"));
        const auto count = dialogs->shown.size();
        w->Monitor->SetCell(2, 4, QString());
        w->N1->trigger();
        QCOMPARE(dialogs->shown.size(), count);  // an empty key shows nothing
    }
    void aFailedApplyShowsTheBadText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("headEdit");  // a head text instead of a cell
        QTest::addColumn<QString>("text");
        QTest::newRow("row 5, Unknown") << 3 << 5 << QString() << QStringLiteral("x");
        // Coord Y is a signed 16-bit number, at most 32767, so 40000 is out of range. In the same
        // way 256 is one more than a byte holds.
        QTest::newRow("row 12, Coord Y") << 6 << 12 << QString() << QStringLiteral("40000");
        QTest::newRow("row 1, GXT key") << 2 << 1 << QString() << QStringLiteral("NINECHARS");
        QTest::newRow("head key") << 0 << 0 << QStringLiteral("edtMenuTableName") << QStringLiteral("\u0416");
        QTest::newRow("head byte 2") << 0 << 0 << QStringLiteral("edtUnknownHeadByte2") << QStringLiteral("256");
    }
    void aFailedApplyShowsTheBadText()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, headEdit);
        QFETCH(QString, text);
        Open(fx->exeA);
        Select(4);
        const auto before = test::ReadBytes(fx->exeA);
        // Starts on a cell that no data row uses, so the check at the end proves that the failed
        // Apply moved the current cell.
        SetCurrent(1, 2);
        if (headEdit.isEmpty()) {
            w->Monitor->SetCell(column, row, text);
        } else {
            // A disabled box can't take the focus, so the head must be editable for the focus
            // check below to succeed.
            w->CanEditHead->setChecked(true);
            Find<QLineEdit>(headEdit.toLatin1().constData())->setText(text);
        }
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QVERIFY(dialogs->shown.back().failure);
        QVERIFY(test::ReadBytes(fx->exeA) == before);
        if (headEdit.isEmpty()) {
            QCOMPARE(w->Monitor->currentColumn(), column);
            QCOMPARE(w->Monitor->currentRow(), row);
        } else {
            QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(headEdit.toLatin1().constData()));
        }
    }
};

KELVARO_WINDOW_TEST_MAIN(TableEditTest)

#include "table_edit_test.moc"
