// Nothing the user did is lost: edits not applied are asked about before they would be dropped, a
// table goes back to how the last Open found it, and the first write keeps a backup of the file.
#include "tests/ui/window_fixture.h"

#ifndef _WIN32
#include <unistd.h>
#endif

// Checks that pending edits, the state at Open and the original file each survive what the user
// does next. Most tests open a copy, type into the grid without applying, then do something that
// would drop the edit, with the answer to the question queued in dialogs beforehand. The outcome
// is read from the questions asked, the messages shown and the bytes in the file. The later tests
// cover reverting a table, the bold marks in the list, and the .bak copy that has to exist before
// the first write goes ahead.
class NothingLostTest : public WindowFixture {
    Q_OBJECT

    // Table 4 shown with one cell typed and not applied.
    void EditTableFour()
    {
        // Open comes first because it leaves no table selected. The cell is column 6 of row 1, the
        // Y position of the table's first line.
        Open(fx->exeA);
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("1234"));
    }

    // Reads the position from the file and not from the window. The first line begins 10 bytes
    // into the table and its Y lies 14 bytes further on, low byte first: 1234 is stored as D2 04,
    // and 0xD2 + 0x04 * 256 gives 210 + 1024. The cast to 16 bits keeps negative positions
    // negative. The base must be the one belonging to that executable.
    std::int16_t FirstLineY(const std::string& exe, std::int32_t base, int n)
    {
        const auto t = TableInFile(exe, base, n);
        return static_cast<std::int16_t>(t[10 + 14] | (t[10 + 15] << 8));
    }

    // Looks through the whole list and not just its end, because an import after an Apply shows
    // its own message after "Saved to :".
    bool ShowedMessageStarting(const QString& start)
    {
        for (const auto& s : dialogs->shown)
            if (s.text.startsWith(start))
                return true;
        return false;
    }

private slots:
    void theQuestionBeforeEditsAreDropped_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        // Four actions by three answers give twelve rows, with names such as "open, cancel". The
        // answer travels as an int and is cast back in the test.
        for (const char* action : {"select", "open", "import", "close"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, apply").arg(QLatin1String(action))))
                << QString::fromLatin1(action) << static_cast<int>(UnappliedAnswer::Apply);
            QTest::newRow(qPrintable(QStringLiteral("%1, discard").arg(QLatin1String(action))))
                << QString::fromLatin1(action) << static_cast<int>(UnappliedAnswer::Discard);
            QTest::newRow(qPrintable(QStringLiteral("%1, cancel").arg(QLatin1String(action))))
                << QString::fromLatin1(action) << static_cast<int>(UnappliedAnswer::Cancel);
        }
    }

    void theQuestionBeforeEditsAreDropped()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        const std::string ini = fx->dir.File("tables.ini");
        // Exported before the edit, so the file's table 4 holds the old position. An import after
        // an Apply therefore puts that old value back.
        ExportMenuTables(test::OpenedBinding(fx->exeA), ini);
        const std::int16_t yBefore = FirstLineY(fx->exeA, fx->a.MenuBase, 4);
        EditTableFour();
        // Has to be queued before the action, which asks its question at once.
        dialogs->unappliedAnswers.push_back(static_cast<UnappliedAnswer>(answer));

        if (action == QLatin1String("select")) {
            Select(5);
        } else if (action == QLatin1String("open")) {
            dialogs->answers.push_back(Q(fx->exeB));
            QTest::mouseClick(w->btnExecute, Qt::LeftButton);
        } else if (action == QLatin1String("import")) {
            dialogs->iniAnswers.push_back(Q(ini));
            w->ImportTablesFrom->trigger();
        } else {
            w->close();
        }

        // Comparing the whole vector also proves that the question came just once.
        QCOMPARE(dialogs->questions, std::vector<QString>{QStringLiteral("Table 4 has changes that are not applied.")});
        const auto a = static_cast<UnappliedAnswer>(answer);
        QCOMPARE(ShowedMessageStarting(QStringLiteral("Saved to :")), a == UnappliedAnswer::Apply);
        if (a == UnappliedAnswer::Cancel) {
            // Back to the table as it was: the list selection, the typed cell, the open file.
            QCOMPARE(w->MenuTableList->currentRow(), 4);
            // A list's current row and its selection are separate in Qt, and a cancelled change
            // could restore one and not the other, so both are checked.
            QCOMPARE(w->MenuTableList->selectedItems().size(), 1);
            QCOMPARE(w->MenuTableList->row(w->MenuTableList->selectedItems().constFirst()), 4);
            QCOMPARE(Cell(6, 1), QStringLiteral("1234"));
            QCOMPARE(Binding().ExeFile.value_or(""), fx->exeA);
            QVERIFY(w->isVisible());
            // Cancel keeps the edit in the window and must not write it either.
            QCOMPARE(FirstLineY(fx->exeA, fx->a.MenuBase, 4), yBefore);
            return;
        }
        // The value is read from the first executable at its own base, also when the second one is
        // open by now.
        if (action != QLatin1String("import"))  // an import writes its own table 4 after the Apply
            QCOMPARE(FirstLineY(fx->exeA, fx->a.MenuBase, 4),
                     a == UnappliedAnswer::Apply ? std::int16_t{1234} : yBefore);
        if (action == QLatin1String("select"))
            QCOMPARE(w->MenuTableList->currentRow(), 5);
        else if (action == QLatin1String("open"))
            QCOMPARE(Binding().ExeFile.value_or(""), fx->exeB);
        else if (action == QLatin1String("import"))
            QVERIFY(ShowedMessageStarting(QStringLiteral("44 of 44 tables written from :")));
        else
            QVERIFY(!w->isVisible());
    }

    // A failed Apply shows its failure and keeps the user on the table and its bad cell.
    void aFailedApplyInTheQuestionStaysOnTheTable()
    {
        Open(fx->exeA);
        Select(4);
        // Not a number, so the Apply chosen in the question cannot succeed and Select(5) must not
        // go through.
        w->Monitor->SetCell(6, 2, QStringLiteral("x"));
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Apply);
        Select(5);
        QCOMPARE(dialogs->questions.size(), 1u);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(w->MenuTableList->currentRow(), 4);
        // The cursor is put on the cell that failed, row 2 and column 6, and the cell keeps its
        // text for the user to correct.
        QCOMPARE(w->Monitor->currentRow(), 2);
        QCOMPARE(w->Monitor->currentColumn(), 6);
        QCOMPARE(Cell(6, 2), QStringLiteral("x"));
    }

    void nothingIsAskedWhenNothingChanged()
    {
        Open(fx->exeA);
        Select(4);
        Select(5);
        // A real edit that is applied before the window moves on. Without it the test would just
        // show that untouched tables raise no question.
        w->Monitor->SetCell(6, 1, QStringLiteral("99"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);  // applied: nothing left to ask about
        Select(6);
        dialogs->answers.push_back(Q(fx->exeB));
        QTest::mouseClick(w->btnExecute, Qt::LeftButton);
        Select(3);
        // Closing is the last chance for a question, so the empty list is checked after it.
        w->close();
        QVERIFY(dialogs->questions.empty());
        QVERIFY(!w->isVisible());
    }

    // Moving lines and editing the head are edits too.
    void movesAndHeadEditsAreAskedAbout()
    {
        Open(fx->exeA);
        Select(4);
        SetCurrent(2, 1);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
        // Cancel keeps table 4 shown with the moved line, which the next step needs to move it
        // back.
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Cancel);
        Select(5);
        QCOMPARE(dialogs->questions.size(), 1u);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);  // moved back: as it was shown
        Select(5);
        // Still one question: the table is compared with how it was shown, so a move and its
        // reverse leave nothing to ask about.
        QCOMPARE(dialogs->questions.size(), 1u);
        // The head is opened for editing first, then its name is changed. No line is touched, so
        // the second question is due to the head alone.
        w->CanEditHead->setChecked(true);
        w->edtMenuTableName->setText(QStringLiteral("NEWHEAD"));
        Select(6);
        QCOMPARE(dialogs->questions.size(), 2u);
    }

    // Revert writes back the bytes of the last Open; the list shows the tables changed since in bold.
    void revertAndTheChangedMarks()
    {
        const auto before = test::ReadBytes(fx->exeA);
        Open(fx->exeA);
        Select(4);
        const auto bold = [this](int n) { return w->MenuTableList->item(n)->font().bold(); };
        QVERIFY(!bold(4));
        // Qt sends this signal just before a menu opens. Emitting it by hand brings the Revert
        // entry up to date without a popup on the screen, and it is repeated before each check of
        // that entry.
        emit w->TableListPopupMenu->aboutToShow();
        QVERIFY(!w->RevertTable->isEnabled());  // nothing to go back to yet

        w->Monitor->SetCell(6, 1, QStringLiteral("321"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QVERIFY(bold(4));
        QVERIFY(!bold(5));
        emit w->TableListPopupMenu->aboutToShow();
        QVERIFY(w->RevertTable->isEnabled());
        QCOMPARE(w->RevertTable->text(), QStringLiteral("Revert table 4 to its state at Open"));

        w->RevertTable->trigger();
        // The whole file is compared, so a revert that disturbed anything outside table 4 would
        // show.
        QCOMPARE(test::ReadBytes(fx->exeA), before);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Table 4 reverted to its state at Open."));
        QVERIFY(!bold(4));
        QCOMPARE(Cell(6, 1), QString::number(fx->a.tables[4].lines[0].LinePosY));  // shown again
        emit w->TableListPopupMenu->aboutToShow();
        QVERIFY(!w->RevertTable->isEnabled());

        // An import marks what it changed.
        const std::string ini = fx->dir.File("tables.ini");
        // Exported after the revert, so the file agrees with the executable until the next lines
        // change one value in table 7.
        ExportMenuTables(test::OpenedBinding(fx->exeA), ini);
        ProfileDocument doc = ProfileDocument::FromBytes(test::ReadText(ini));
        doc.Write("Table_7", "2_LinePosX", "17");
        test::WriteText(ini, doc.ToBytes());
        dialogs->iniAnswers.push_back(Q(ini));
        w->ImportTablesFrom->trigger();
        // The import covers all the tables, yet just table 7 may be bold: the mark depends on
        // different content, not on having been written.
        for (int n = 0; n < 44; ++n)
            QCOMPARE(bold(n), n == 7);
    }

    // The first write keeps the file as it was beside it; later writes and later runs keep that copy.
    void theFirstWriteKeepsABackup()
    {
        const auto before = test::ReadBytes(fx->exeA);
        Open(fx->exeA);
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("11"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        // Just the first save tells of the backup. The second one's message is the plain "Saved to
        // :".
        QCOMPARE(dialogs->shown.back().text, WithBackupNote(QStringLiteral("Saved to :\r") + Q(fx->exeA), fx->exeA));
        QCOMPARE(test::ReadBytes(fx->exeA + ".bak"), before);
        w->Monitor->SetCell(6, 1, QStringLiteral("22"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Saved to :\r") + Q(fx->exeA));
        // A copy made anew by the second save would hold the 11 from the first one and fail here.
        QCOMPARE(test::ReadBytes(fx->exeA + ".bak"), before);

        // A second run of the program on the same folder.
        about.reset();
        // The new window has no memory of the earlier saves, so it has to find the .bak on disk to
        // know that a backup exists.
        w = std::make_unique<TFrmMain>(*dialogs, fx->dir.Path() + "/");
        w->show();
        Open(fx->exeA);
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("33"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Saved to :\r") + Q(fx->exeA));
        QCOMPARE(test::ReadBytes(fx->exeA + ".bak"), before);
    }

    void aBackupThatCannotBeMadeWritesNothing()
    {
#ifdef _WIN32
        QSKIP("the backup's name is taken here by a dangling symbolic link, which Wine does not make");
#else
        // The link leads nowhere, so its target cannot be found and yet its name is in use. The
        // backup fails without any change to the folder's permissions.
        QVERIFY(::symlink("nowhere/at/all", (fx->exeA + ".bak").c_str()) == 0);  // the name is taken
        const auto before = test::ReadBytes(fx->exeA);
        Open(fx->exeA);
        Select(4);
        w->Monitor->SetCell(6, 1, QStringLiteral("44"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        // The backup is made before the executable is touched, so its failure stops the save with
        // the file still as it was.
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Unable to write the backup ") + Q(fx->exeA) +
                                                 QStringLiteral(".bak; nothing was written."));
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(test::ReadBytes(fx->exeA), before);
#endif
    }
};

KELVARO_WINDOW_TEST_MAIN(NothingLostTest)

#include "nothing_lost_test.moc"
