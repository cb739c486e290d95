// Mods in the window: the changes since Open listed and saved as a mod, a mod applied to the open copy
// or taken off after the list of its changes (nothing written with a conflict, a cancel or a mod that
// cannot be read), the tables and texts shown as they then stand, and the build beside the tabs.
#include "mod/mod_files.h"
#include "tests/support/game/gxt_writer.h"
#include "tests/ui/window_fixture.h"

// Drives the window's mod commands against a stock executable and its GXT text in a temporary game
// folder. A test opens the copy, queues the answers its dialogs will give in dialogs, triggers a
// command, then compares three things: the review the window offered, the message it showed and
// the bytes on disk. The answers must be queued before the trigger, because the command has
// finished by the time the next line checks it. The mod itself is built from the values of the
// open copy, so it has to be made before those are edited.
Q_DECLARE_METATYPE(kelvaro::ModDirection)

namespace {

// Table 33 (Options), String 3's Dest. menu as the stock tables hold it.
std::string StockDest() { return std::to_string(test::GameTables()[33].lines[2].LineDestMenu); }

}  // namespace

class ModsTest : public WindowFixture {
    Q_OBJECT

    // The stock copy in a game folder with the shipped texts, Options shown.
    std::string OpenOptions() { return OpenStockInGameFolder(33); }

    // The backup of this file is expected at the same path with ".bak" added.
    std::string Gxt() const { return fx->dir.File("text/american.gxt"); }

    // The key of Options' String 3 and its shipped text.
    QString Key() { return Cell(2, 3); }

    // A mod that leads Options' String 3 to screen 5 and rewords its text.
    Mod OptionsMod()
    {
        // Needs Options to be shown, as the key and the old text are read from the window. Both
        // changes carry the old value beside the new one. The old value is what lets the window
        // tell a change still to apply from one applied already and from a conflict.
        Mod mod;
        mod.name = "Options";
        mod.build = "1.0 US";
        mod.fields = {{{33, 3, kColDest}, StockDest(), "5"}};
        const std::string key = Key().toStdString();
        // The old text is whatever the preview shows now. Built after a rewording, the mod would
        // hold "Reworded" as both old and new text.
        mod.texts = {{"american", {key, GxtKeyHash(key)}, w->PreviewPage->GameText(Key()).toStdString(), "Reworded"}};
        return mod;
    }

    std::string WriteModNamed(const Mod& mod, const std::string& name = "options.mod")
    {
        const std::string path = fx->dir.File(name);
        WriteModFile(mod, path);
        return path;
    }

    // The mod's list for a mod file, pressing go or not.
    void AskToWrite(QAction* action, const std::string& mod, bool go)
    {
        // File choice and review are answered from separate queues. A mod that fails to be read
        // never gets to a review, so its test queues the file alone and does not come through
        // here.
        dialogs->modAnswers.push_back(Q(mod));
        dialogs->reviewAnswers.push_back(go);
        action->trigger();
    }

    // Bold marks a table that differs from its state at the last Open.
    bool Bold(int n) { return w->MenuTableList->item(n)->font().bold(); }

private slots:
    void theChangesSinceOpenAreListedAndSavedAsAMod()
    {
        OpenOptions();
        const QString key = Key();
        const QString shipped = w->PreviewPage->GameText(key);
        // Monitor cells are given as column, then row: column 4 is Dest. menu and row 3 is String
        // 3.
        w->Monitor->SetCell(4, 3, QStringLiteral("5"));
        SetCurrent(2, 3);
        dialogs->textAnswers.push_back({QStringLiteral("Reworded")});
        w->TextsOfKey->trigger();
        // Applies the typed cell before the list is asked for. The test queues no answer about
        // unapplied edits, so none may be pending when the command runs.
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);

        const std::string file = fx->dir.File("mine.mod");
        // The review offers the saving, and the file name is then taken from this answer. The
        // mod's name comes from it too: mine.mod gives "mine".
        dialogs->modAnswers.push_back(Q(file));
        dialogs->reviewAnswers.push_back(true);  // "Save as mod…"
        w->ChangesSinceOpen->trigger();
        QCOMPARE(dialogs->reviews.size(), std::size_t(1));
        const ModReview& review = dialogs->reviews[0];
        QCOMPARE(review.changes.size(), std::size_t(2));
        // The old value comes first, then the new one, in the same order as in the mod's own
        // fields.
        QCOMPARE(review.changes[0].line, QStringLiteral("Table 33, String 3, Dest. menu: %1 -> 5").arg(Q(StockDest())));
        QCOMPARE(review.changes[1].line, QStringLiteral("Text american, %1: \"%2\" -> \"Reworded\"").arg(key, shipped));
        QVERIFY(review.canGo);

        const Mod saved = ReadModFile(file);
        QCOMPARE(saved.name, std::string("mine"));
        // The stock copy is not recognised as a known build, and the mod records just that.
        QCOMPARE(saved.build, std::string("unknown build"));
        QCOMPARE(saved.fields.size(), std::size_t(1));
        QCOMPARE(saved.texts.size(), std::size_t(1));
        QCOMPARE(saved.texts[0].key.name, key.toStdString());  // named: a key the tables use
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Succes ."));
        QVERIFY(dialogs->shown.back().text.startsWith(QStringLiteral("1 field and 1 text saved as a mod to :")));
    }

    void nothingChangedSavesNoMod()
    {
        OpenOptions();
        w->ChangesSinceOpen->trigger();
        QCOMPARE(dialogs->reviews.back().summary, QStringLiteral("Nothing has changed since Open."));
        QVERIFY(!dialogs->reviews.back().canGo);
        // The count before the command is kept, so that an unwanted file dialog shows up as a
        // difference even if its answer is empty.
        const int asked = dialogs->asked;
        w->SaveChangesAsMod->trigger();
        QCOMPARE(dialogs->asked, asked);  // no file asked for
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("Nothing has changed since Open: there is no mod to save."));
    }

    void unappliedEditsAreAskedAboutBeforeSaving_data()
    {
        QTest::addColumn<UnappliedAnswer>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("fields");
        // The fields column is compared just for the row that saves, since the other two leave no
        // file to read.
        QTest::newRow("apply") << UnappliedAnswer::Apply << true << 1;
        QTest::newRow("discard") << UnappliedAnswer::Discard << false << 0;  // nothing changed: no mod
        QTest::newRow("cancel") << UnappliedAnswer::Cancel << false << 0;
    }

    void unappliedEditsAreAskedAboutBeforeSaving()
    {
        QFETCH(UnappliedAnswer, answer);
        QFETCH(bool, saved);
        QFETCH(int, fields);
        OpenOptions();
        // Typed and left unapplied on purpose: this pending edit is what the question is about.
        w->Monitor->SetCell(4, 3, QStringLiteral("5"));
        const std::string file = fx->dir.File("mine.mod");
        dialogs->unappliedAnswers.push_back(answer);
        // Queued for each row, though just the Apply row may leave a file at this path.
        dialogs->modAnswers.push_back(Q(file));
        w->SaveChangesAsMod->trigger();
        QCOMPARE(dialogs->questions.size(), std::size_t(1));
        QCOMPARE(QFileInfo::exists(Q(file)), saved);
        if (saved)
            QCOMPARE(static_cast<int>(ReadModFile(file).fields.size()), fields);
    }

    void aModIsAppliedAfterItsListAndTakenOffAgain()
    {
        const std::string exe = OpenOptions();
        // Taken before anything is written, so that taking the mod off can be checked against the
        // whole file and not just the one field.
        const auto stock = test::ReadBytes(exe);
        const std::string gxtBefore = test::ReadText(Gxt());
        const QString shipped = w->PreviewPage->GameText(Key());
        // Written while the table and text are still as shipped, which makes their present values
        // the mod's old values.
        const std::string mod = WriteModNamed(OptionsMod());

        AskToWrite(w->ApplyModFrom, mod, true);
        const ModReview& review = dialogs->reviews.back();
        QCOMPARE(review.title, QStringLiteral("Apply mod"));
        QCOMPARE(review.changes.size(), std::size_t(2));
        QCOMPARE(review.changes[0].state, QStringLiteral("to apply"));
        QCOMPARE(review.changes[1].state, QStringLiteral("to apply"));
        // A differing build is mentioned in the review but does not block it: canGo stays true.
        QVERIFY(review.about.contains(QStringLiteral("Made from 1.0 US; the open copy is an unknown build")));
        QVERIFY(review.canGo);
        QCOMPARE(Cell(4, 3), QStringLiteral("5"));  // the shown table as it now stands
        QCOMPARE(w->PreviewPage->GameText(Key()), QStringLiteral("Reworded"));
        // Just the table the mod touched is marked. Table 4 stands for those left alone.
        QVERIFY(Bold(33));
        QVERIFY(!Bold(4));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Succes ."));
        QVERIFY(dialogs->shown.back().text.startsWith(QStringLiteral("Applied 2 changes of :\r") + Q(mod)));
        QVERIFY(HasBackup(exe));
        // The text file gets its own backup, holding the text from before the mod.
        QCOMPARE(test::ReadText(Gxt() + ".bak"), gxtBefore);

        // The same file is used in the other direction: the field goes from 5 back to its stock
        // value and the text from "Reworded" back to the shipped one.
        AskToWrite(w->RemoveModFrom, mod, true);
        // review still refers to the list shown for applying, so the new list is fetched from the
        // back.
        QCOMPARE(dialogs->reviews.back().changes[0].state, QStringLiteral("to take off"));
        QCOMPARE(test::ReadBytes(exe), stock);
        QCOMPARE(w->PreviewPage->GameText(Key()), shipped);  // the GXT is written anew, with the text it had
        QCOMPARE(Cell(4, 3), Q(StockDest()));
        // The mark follows the comparison with the state at Open, so it goes once the bytes are
        // equal again, although the file has been written twice.
        QVERIFY(!Bold(33));
    }

    void nothingIsWrittenWithoutAClearGo_data()
    {
        // "stock" leaves the copy untouched and "applied" enters the mod's own values by hand.
        // Anything else is typed into Dest. menu as it stands.
        QTest::addColumn<QString>("copy");  // what the open copy holds before
        QTest::addColumn<bool>("go");
        QTest::addColumn<QString>("state");  // of the field change
        QTest::addColumn<QString>("summary");
        QTest::newRow("cancelled") << "stock" << false << "to apply"
                                   << "2 changes to apply. Each file is first copied to FILE.bak when that does not "
                                      "exist.";
        // The user agrees in this row and the next, so it is the state of the changes, not the
        // answer, that keeps the files unwritten.
        QTest::newRow("applied already") << "applied" << true << "applied already"
                                         << "The mod is applied already: nothing to write.";
        // 36 is neither the mod's old value nor its new 5, so the field conflicts. The text still
        // has its old wording and adds no conflict, hence the count of 1.
        QTest::newRow("a conflict") << "36" << true << "conflict"
                                    << "1 conflict: nothing can be written.";
    }

    void nothingIsWrittenWithoutAClearGo()
    {
        QFETCH(QString, copy);
        QFETCH(bool, go);
        QFETCH(QString, state);
        QFETCH(QString, summary);
        const std::string exe = OpenOptions();
        // Built before the edits below, so that its old values stay the stock ones whatever the
        // copy is changed to.
        const Mod mod = OptionsMod();
        const std::string file = WriteModNamed(mod);
        if (copy != QLatin1String("stock")) {
            w->Monitor->SetCell(4, 3, copy == QLatin1String("applied") ? QStringLiteral("5") : copy);
            // The text has to be changed as well: with the field alone at 5, one change would
            // still be left to apply.
            if (copy == QLatin1String("applied")) {
                SetCurrent(2, 3);
                dialogs->textAnswers.push_back({QStringLiteral("Reworded")});
                w->TextsOfKey->trigger();
            }
            QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        }
        // Read after the preparing edits have been saved, since these change the files themselves.
        // The message count is taken here for the same reason.
        const auto exeBefore = test::ReadBytes(exe);
        const std::string gxtBefore = test::ReadText(Gxt());
        const std::size_t shown = dialogs->shown.size();

        AskToWrite(w->ApplyModFrom, file, go);
        const ModReview& review = dialogs->reviews.back();
        QCOMPARE(review.changes[0].state, state);
        QCOMPARE(review.changes[0].conflict, state == QLatin1String("conflict"));
        QCOMPARE(review.summary, summary);
        QCOMPARE(review.conflicts.isEmpty(), state != QLatin1String("conflict"));
        QCOMPARE(test::ReadBytes(exe), exeBefore);
        QCOMPARE(test::ReadText(Gxt()), gxtBefore);
        QCOMPARE(dialogs->shown.size(), shown);  // no message: the list said it all
    }

    void aModThatCannotBeReadNamesItsLine()
    {
        const std::string exe = OpenOptions();
        const auto before = test::ReadBytes(exe);
        const std::string file = fx->dir.File("bad.mod");
        test::WriteText(file, "Kelvaro mod 1\nTable 33, String 3, Colour: 1 -> 2\n");
        dialogs->modAnswers.push_back(Q(file));
        w->ApplyModFrom->trigger();
        // The reading fails before any list is offered.
        QVERIFY(dialogs->reviews.empty());
        QVERIFY(dialogs->shown.back().failure);
        QVERIFY(dialogs->shown.back().text.contains(Q(file + ": line 2: ")));
        QVERIFY(dialogs->shown.back().text.contains(QStringLiteral("nothing was used")));
        QCOMPARE(test::ReadBytes(exe), before);
    }

    void theModsCommandsWaitForAnExecutable()
    {
        // Checked before and after Open, so that the test shows the commands being switched on and
        // not merely being on.
        for (QAction* action : {w->SaveChangesAsMod, w->ApplyModFrom, w->RemoveModFrom, w->ChangesSinceOpen})
            QVERIFY(!action->isEnabled());
        QVERIFY(w->BuildLabel->isHidden());
        OpenOptions();
        for (QAction* action : {w->SaveChangesAsMod, w->ApplyModFrom, w->RemoveModFrom, w->ChangesSinceOpen})
            QVERIFY(action->isEnabled());
    }

    void theBuildIsShownBesideTheTabs()
    {
        const std::string exe = OpenOptions();
        QVERIFY(w->BuildLabel->isVisible());
        QCOMPARE(w->BuildLabel->text(), QStringLiteral("unknown build (!)"));  // no PE header, no airstrip
        QVERIFY(w->BuildLabel->toolTip().contains(QStringLiteral("airstrip")));
        // The 1.0 builds' airstrip table right after the block: no warning.
        const std::uint8_t airstrip[] = {0x00, 0xC0, 0xDA, 0x44, 0x00, 0xE0, 0x1B, 0xC5};
        auto bytes = test::ReadBytes(exe);
        // The offset of the first byte after the menu block, which starts at MenuBase and is
        // kBlockSize long.
        const auto at = static_cast<std::size_t>(Binding().MenuBase) + kBlockSize;
        std::copy(std::begin(airstrip), std::end(airstrip), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        test::WriteBytes(exe, bytes);
        // The build is judged when a file is opened, so the changed bytes count only after another
        // Open.
        Open(exe);
        QCOMPARE(w->BuildLabel->text(), QStringLiteral("unknown build"));
        QVERIFY(!w->BuildLabel->toolTip().contains(QStringLiteral("airstrip")));
        // The label must be wide enough for its text, or it would be cut off.
        QVERIFY(w->BuildLabel->width() >= w->BuildLabel->fontMetrics().horizontalAdvance(w->BuildLabel->text()));
        // It gives way to the unapplied mark while that shows, and comes back after.
        Select(33);
        w->Groups->setCurrentWidget(w->PreviewPage);
        // An unapplied edit brings up the mark. Its own Apply button then clears it, which must
        // bring the build back.
        w->Monitor->SetCell(4, 3, QStringLiteral("7"));
        QVERIFY(!w->PagesUnapplied->isHidden());
        QVERIFY(w->BuildLabel->isHidden());
        QTest::mouseClick(w->PagesUnapplied->ApplyButton, Qt::LeftButton);
        QVERIFY(w->PagesUnapplied->isHidden());
        QVERIFY(w->BuildLabel->isVisible());
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after it, as done
// below.
KELVARO_WINDOW_TEST_MAIN(ModsTest)
#include "mods_test.moc"
