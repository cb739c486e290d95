// Export and import of all tables, to the fixed file and to a chosen one.
#include "tests/ui/window_fixture.h"

// Sends all 44 tables of an executable out as ini text and back in, through a button that uses the
// fixed place and two actions that ask for a file. The tests edit the exported text with
// ProfileDocument, import it again and compare the whole executable with the expected bytes, so a
// stray write anywhere fails too. File answers are queued in the fake dialogs before the action
// that asks for them, and the boxes shown are read back from the same object.
class RoundTripTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init()
    {
        SetUpWindow();
        QFile::remove(TFrmMain::ExportTarget());  // a fixed place on Windows: left from an earlier test
    }

    void exportBeforeAnyOpenFails()
    {
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("I/O error 102."));
        QVERIFY(!QFile::exists(TFrmMain::ExportTarget()));
        Open(fx->exeA);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // Still the one box of the refused export: a successful export to the fixed place shows
        // none.
        QCOMPARE(dialogs->shown.size(), 1u);
        // With the search position at 0, rfind can match only at the start, so this tests the
        // first bytes of the file, CRLF line ends included.
        QVERIFY(
            test::ReadText(TFrmMain::ExportTarget().toStdString()).rfind("[Table_0]\r\nTableNameGxt=FEP_STA\r\n", 0) ==
            0);
    }
    void roundTripActionsNeedAnExecutable()
    {
        QVERIFY(!w->ExportTablesTo->isEnabled());
        QVERIFY(!w->ImportTablesFrom->isEnabled());
        QCOMPARE(w->ExportTablesTo->text(), QStringLiteral("Export all tables to\u2026"));
        QCOMPARE(w->ImportTablesFrom->text(), QStringLiteral("Import tables from\u2026"));
        Open(fx->exeR);  // rejected: still nothing to export
        QVERIFY(!w->ExportTablesTo->isEnabled());
        Open(fx->exeA);
        QVERIFY(w->ExportTablesTo->isEnabled());
        QVERIFY(w->ImportTablesFrom->isEnabled());
        Select(3);
        QVERIFY(w->ExportTablesTo->isEnabled());
        QVERIFY(w->ImportTablesFrom->isEnabled());
    }
    // Export to a chosen file, edit it by hand, import it back: exactly the edited bytes change, and
    // the list and the shown table are read again.
    void exportEditImportChangesWhatWasEdited()
    {
        Open(fx->exeA);
        Select(2);
        const QString ini = Q(fx->dir.File("chosen/round.ini"));
        QDir().mkpath(Q(fx->dir.File("chosen")));
        dialogs->iniAnswers.push_back(ini);
        w->ExportTablesTo->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("All 44 tables exported to :\r") + ini);
        QVERIFY(!dialogs->shown.back().failure);
        const auto before = test::ReadBytes(fx->exeA);

        ProfileDocument doc = ProfileDocument::FromBytes(test::ReadText(ini.toStdString()));
        doc.Write("Table_2", "3_LinePosY", "-7");
        doc.Write("Table_0", "TableNameGxt", "L2_3");
        test::WriteText(ini.toStdString(), doc.ToBytes());
        dialogs->iniAnswers.push_back(ini);
        w->ImportTablesFrom->trigger();
        QCOMPARE(dialogs->shown.back().text,
                 WithBackupNote(QStringLiteral("44 of 44 tables written from :\r") + ini, fx->exeA));

        auto expected = before;
        const auto y = static_cast<std::size_t>(TablePosition(fx->a.MenuBase, 2)) + kHeadSize + 3 * kLineSize + 14;
        expected[y] = 0xF9;  // -7, little-endian
        expected[y + 1] = 0xFF;
        const auto name = static_cast<std::size_t>(fx->a.MenuBase);
        // Table 0's name starts at MenuBase itself and takes 8 bytes. They are cleared first
        // because FEP_STA overwritten by four letters alone would read L2_3STA.
        std::fill(expected.begin() + static_cast<long>(name), expected.begin() + static_cast<long>(name) + 8, 0);
        std::copy_n("L2_3", 4, expected.begin() + static_cast<long>(name));
        QVERIFY(test::ReadBytes(fx->exeA) == expected);
        QCOMPARE(w->MenuTableList->item(0)->text(), QStringLiteral("0) Line three"));
        QCOMPARE(Cell(6, 4), QStringLiteral("-7"));
    }
    void anImportWithABadValueWritesNothing()
    {
        Open(fx->exeA);
        const QString ini = Q(fx->dir.File("bad.ini"));
        dialogs->iniAnswers.push_back(ini);
        w->ExportTablesTo->trigger();
        ProfileDocument doc = ProfileDocument::FromBytes(test::ReadText(ini.toStdString()));
        doc.Write("Table_5", "2_LineType", "-1");
        // A good value in an earlier table than the bad one: an import that wrote each table as
        // soon as it was checked would leave this 12 in the file.
        doc.Write("Table_1", "0_LinePosX", "12");
        test::WriteText(ini.toStdString(), doc.ToBytes());
        const auto before = test::ReadBytes(fx->exeA);
        dialogs->iniAnswers.push_back(ini);
        w->ImportTablesFrom->trigger();
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Range check error."));
        QVERIFY(test::ReadBytes(fx->exeA) == before);
        dialogs->iniAnswers.push_back(QString());  // cancelled: nothing happens
        const auto shown = dialogs->shown.size();
        w->ImportTablesFrom->trigger();
        QCOMPARE(dialogs->shown.size(), shown);
    }
    void theListOpensItsMenuFromTheKeyboard()
    {
        Open(fx->exeA);
        Select(1);
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), w->MenuTableList->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w->MenuTableList, &byKey);
        QTRY_VERIFY(w->TableListPopupMenu->isVisible());
        // An open popup takes the mouse and keyboard input, so it is closed before the test ends.
        w->TableListPopupMenu->hide();
    }
};

KELVARO_WINDOW_TEST_MAIN(RoundTripTest)

#include "round_trip_test.moc"
