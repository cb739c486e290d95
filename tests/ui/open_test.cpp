// Opening executables: chosen, dropped, rejected or failing, and never mixing files and positions.
#include "tests/ui/window_fixture.h"
#include "ui/app/editor_windows.h"

// Tries the ways an executable reaches the window (the dialog, a drop, the command line) and
// checks what each outcome leaves behind. An accepted file replaces the path, the positions, the
// table list and the picture values together. A rejected or failing one leaves the path and
// positions as they were, so later reads and writes still go to the file opened before. The last
// tests hold this rule over a long random run and over a set of bad files.
class OpenTest : public WindowFixture {
    Q_OBJECT

private slots:
    void openCancelledChangesNothing()
    {
        // A null string is what a cancelled file dialog gives back.
        dialogs->answers.push_back(QString());
        QTest::mouseClick(w->btnExecute, Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(State(), WindowState::NoExecutable);
        QVERIFY(!Binding().ExeFile);
    }
    void openAcceptedListsTablesAndPictures()
    {
        Open(fx->exeA);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(State(), WindowState::TablesListed);
        QCOMPARE(w->MenuTableList->count(), 44);
        QCOMPARE(w->MenuTableList->item(0)->text(), QStringLiteral("0) Stats"));
        // Table 1 has no name, so just the number and its bracket are listed.
        QCOMPARE(w->MenuTableList->item(1)->text(), QStringLiteral("1) "));
        // Listing the tables selects none, which is why the grid and the save button are still
        // disabled below.
        QVERIFY(w->MenuTableList->selectedItems().isEmpty());
        QCOMPARE(w->PicEdit[0]->text(), QStringLiteral("640"));
        // The value is a 32-bit float nearest to 1.1, shown with 15 significant digits, so its
        // rounding error can be seen.
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1.10000002384186"));
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QCOMPARE(Binding().MenuBase, fx->a.MenuBase);
    }
    void pictureValuesUseTheLocalesDecimalSeparator()
    {
        // A default-constructed QLocale copies the current default. It is put back before the
        // comparisons, since a failing QCOMPARE leaves the function and would otherwise leave the
        // German locale to the tests after it.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Open(fx->exeA);
        QLocale::setDefault(saved);
        QCOMPARE(w->PicEdit[1]->text(), QStringLiteral("0,5"));
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1,10000002384186"));
        QCOMPARE(w->PicEdit[0]->text(), QStringLiteral("640"));
        // Typed text stays until the next accepted Open, also through a rejected one.
        w->PicEdit[2]->setText(QStringLiteral("typed"));
        Open(fx->exeR);
        QCOMPARE(w->PicEdit[2]->text(), QStringLiteral("typed"));
        Open(fx->exeB);
        // The typed text has given way to the second file's value, now with a point because the
        // locale was restored before this Open.
        QCOMPARE(w->PicEdit[2]->text(), QStringLiteral("-12.25"));
        QVERIFY(!w->btnSavePictures->isEnabled());
    }
    void rejectedOpenKeepsTheOpenExecutable()
    {
        Open(fx->exeA);
        Select(6);
        Open(fx->exeR);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Invalid gta_sa.exe !"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Error !!!"));
        // A rejected file is reported as an error but not marked as a failure, unlike a missing
        // file.
        QVERIFY(!dialogs->shown.back().failure);
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QCOMPARE(w->MenuTableList->count(), 44);
        QCOMPARE(Binding().ExeFile.value_or(""), fx->exeA);
        QCOMPARE(Binding().MenuBase, fx->a.MenuBase);
        // The listed file is still the one read and written, at its own positions.
        const auto rejectedBefore = test::ReadBytes(fx->exeR);
        // A real click on table 6, which was selected before the rejected Open. The item's
        // rectangle is in viewport coordinates, so the click goes to the viewport.
        QTest::mouseClick(w->MenuTableList->viewport(), Qt::LeftButton, {},
                          w->MenuTableList->visualItemRect(w->MenuTableList->item(6)).center());
        QCOMPARE(State(), WindowState::TableShown);
        w->Monitor->SetCell(1, 1, QStringLiteral("7"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, WithBackupNote(QStringLiteral("Saved to :\r") + Q(fx->exeA), fx->exeA));
        // Column 1 is the first byte of a line, and the first line starts 10 bytes into the table.
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 6)[10], std::uint8_t{7});
        QCOMPARE(test::ReadBytes(fx->exeR), rejectedBefore);
    }
    void openFailureChangesNothing()
    {
        Open(fx->exeA);
        Select(1);
        const QString name = w->edtMenuTableName->text();
        Open(fx->dir.File("missing.exe"));
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("File not found."));
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(State(), WindowState::TableShown);
        QCOMPARE(Binding().ExeFile.value_or(""), fx->exeA);
        QCOMPARE(w->edtMenuTableName->text(), name);
        // A file whose pictures lie past its end fails after both searches: still nothing changes.
        auto bytes = test::ReadBytes(fx->exeB);
        // Cuts the file 100 bytes into its pictures, so that their position is found but reading
        // them runs past the end.
        bytes.resize(static_cast<std::size_t>(fx->b.PictureBase) + 100);
        test::WriteBytes(fx->dir.File("short.exe"), bytes);
        Open(fx->dir.File("short.exe"));
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Read beyond end of file."));
        // By then the short file's own positions were known, and they must not have replaced those
        // of the open one.
        QCOMPARE(Binding().MenuBase, fx->a.MenuBase);
        QCOMPARE(w->MenuTableList->item(0)->text(), QStringLiteral("0) Stats"));
    }
    void aDroppedFileIsOpened()
    {
        // QVERIFY returns from the enclosing function, so in here a failure ends the lambda and
        // not the test. That also requires the lambda to return nothing.
        const auto drop = [this](const std::string& path) {
            // The events keep just a pointer to this object, so it has to outlive both.
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(Q(path))});
            QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &dropped);
        };
        drop(fx->exeA);
        QCOMPARE(State(), WindowState::TablesListed);
        // The path has been through a URL and comes back with the platform's separators, so the
        // expected one is converted too.
        QCOMPARE(Q(Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        QCOMPARE(dialogs->asked, 0);  // no dialog: the drop names the file
        drop(fx->exeR);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Invalid gta_sa.exe !"));
        QCOMPARE(Q(Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        drop(fx->dir.File("missing.exe"));
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("File not found."));
        QCOMPARE(Q(Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        QCOMPARE(w->MenuTableList->count(), 44);
    }
    // `kelvaro PATH`: the file is opened as Open opens it, a Unicode name included; a missing one shows
    // the same box as the dialog would and leaves the window empty.
    void aFileNamedOnTheCommandLineIsOpened()
    {
        // Spelled as UTF-8 bytes, so the name does not depend on the encoding of the source.
        const std::string unicode = fx->dir.File("\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0 \xC3\xA9t\xC3\xA9.exe");
        test::WriteBytes(unicode, test::ReadBytes(fx->exeA));
        auto fresh = std::make_unique<TFrmMain>(*dialogs, fx->dir.Path());
        // The first argument is the program itself; the file is the second.
        OpenFromArguments(*fresh, {QStringLiteral("kelvaro"), Q(fx->dir.File("missing.exe"))});
        // The opening may still be waiting in the event loop when the call returns, so the checks
        // poll for its result.
        QTRY_VERIFY(!dialogs->shown.empty());
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("File not found."));
        QCOMPARE(fresh->MenuTableList->count(), 0);
        OpenFromArguments(*fresh, {QStringLiteral("kelvaro"), Q(unicode)});
        QTRY_COMPARE(fresh->MenuTableList->count(), 44);
        QCOMPARE(Q(WindowProbe::Binding(*fresh).ExeFile.value_or("")), Q(unicode));
    }
    // Whatever happens in between, a table is only ever read and written in the executable whose
    // positions the window holds.
    void sequencesNeverMixFilesAndPositions()
    {
        // A fixed seed gives the same sequence on each run, so a failing step can be repeated.
        std::mt19937 rng(99);
        const std::string files[] = {fx->exeA, fx->exeB, fx->exeR, fx->dir.File("missing.exe")};
        // Changed just when one of the two acceptable files is opened. Rejected and missing files
        // must leave the window agreeing with the old values.
        std::string current;  // the accepted file, as a model
        std::int32_t base = 0;
        for (int step = 0; step < 120; ++step) {
            const int op = static_cast<int>(rng() % 4);
            if (op == 0) {
                const std::string& f = files[rng() % 4];
                Open(f);
                if (f == fx->exeA || f == fx->exeB) {
                    current = f;
                    base = f == fx->exeA ? fx->a.MenuBase : fx->b.MenuBase;
                }
            } else if (op == 1 && w->MenuTableList->count() == 44) {
                Select(static_cast<int>(rng() % 44));
            } else if (op == 2 && w->btnSaveExe->isEnabled()) {
                // The save button is enabled just while a table is shown, so the selection is not
                // empty here.
                const int n = w->MenuTableList->row(w->MenuTableList->selectedItems().constFirst());
                const QString y = QString::number(static_cast<int>(rng() % 1000));
                w->Monitor->SetCell(6, 1, y);
                const auto otherFile = current == fx->exeA ? fx->exeB : fx->exeA;
                const auto otherBefore = test::ReadBytes(otherFile);
                // Asked before the click, because the save itself makes the backup and the
                // expected message depends on whether there was one.
                const bool first = !HasBackup(current);
                QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
                const QString saved = QStringLiteral("Saved to :\r") + Q(current);
                QCOMPARE(dialogs->shown.back().text, first ? WithBackupNote(saved, current) : saved);
                const auto table = TableInFile(current, base, n);
                // Y is at bytes 24 and 25 of the table, low byte first: 999 is E7 03, which is 231
                // + 3 * 256. Values below 1000 fit the field.
                QCOMPARE(static_cast<int>(table[10 + 14] | (table[10 + 15] << 8)), y.toInt());
                QCOMPARE(test::ReadBytes(otherFile), otherBefore);
            } else if (op == 3) {
                // Tried in whatever state the window is in. With a table shown it can leave an
                // edit unapplied, which the following steps then meet.
                QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
            }
            // Before the first accepted file the model has nothing to compare with.
            if (!current.empty()) {
                QCOMPARE(Binding().ExeFile.value_or(""), current);
                QCOMPARE(Binding().MenuBase, base);
            }
        }
    }
    void badExecutablesChangeNothing()
    {
        Open(fx->exeA);
        Select(3);
        const QString name = w->edtMenuTableName->text();
        test::BadExecutables bad;
        for (const test::BadCase& c : bad.Cases()) {
            if (c.unprivileged)
                continue;  // the window runs as the test's user; the tool's tests cover this one
            // Taken again for each case, as the bad file must come through the attempt unchanged
            // as well.
            const auto before = test::Snapshot(c.path);
            Open(c.path);
            const test::Shown& shown = dialogs->shown.back();
            // A rejection is shown word for word, while a failure gets a full stop after its text.
            QCOMPARE(shown.text, Q(c.rejected ? c.text : c.text + "."));
            QCOMPARE(shown.failure, !c.rejected);
            QCOMPARE(shown.caption, c.rejected ? QStringLiteral("Error !!!")
                                               : FailureCaption(QCoreApplication::applicationFilePath()));
            QCOMPARE(test::Snapshot(c.path), before);
            QCOMPARE(Binding().ExeFile.value_or(""), fx->exeA);
            QCOMPARE(Binding().MenuBase, fx->a.MenuBase);
            QCOMPARE(w->MenuTableList->count(), 44);
            // The name box still shows table 3 of the first file, so a bad file does not clear it
            // even when rejected.
            QCOMPARE(w->edtMenuTableName->text(), name);
        }
    }
};

KELVARO_WINDOW_TEST_MAIN(OpenTest)

#include "open_test.moc"
