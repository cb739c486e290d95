// The game's texts edited on the Preview page: a line's text changed in place (double click or F2),
// drawn at once and shown in the key's tooltip, asked about as an unapplied edit, written into the
// GXT (its backup first) before the table on Apply, dropped by Escape and by Discard; a refused text
// keeps the editor open, and a GXT that cannot be written leaves both files as they were.
#include "game/gxt_file.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/ui/window_fixture.h"
#include "ui/common/texts_dialog.h"
#include "ui/preview/in_place_text_editor.h"
#include "ui/preview/preview_settings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTimer>

class TextsTest : public WindowFixture {
    Q_OBJECT

    std::string Gxt(const std::string& language = "american") { return fx->dir.File("text/" + language + ".gxt"); }

    // The executable with the stock tables in a game folder with the shipped texts, table n shown.
    std::string OpenOnTable(int n, const std::vector<std::string>& languages = {"american"})
    {
        const std::string exe = OpenStockInGameFolder(n, languages);
        w->Groups->setCurrentWidget(w->PreviewPage);
        [&] { QTRY_VERIFY(w->PreviewCanvas->HasLayout()); }();
        return exe;
    }

    // The editor over the frame, while it is open.
    InPlaceTextEditor* Editor()
    {
        for (InPlaceTextEditor* e : w->PreviewCanvas->findChildren<InPlaceTextEditor*>())
            if (!e->isHidden())  // a closed one is hidden until it is deleted
                return e;
        return nullptr;
    }

    void EditLine(int line, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(line).isEmpty());
        QTest::mouseDClick(w->PreviewCanvas, Qt::LeftButton, {}, w->PreviewCanvas->LineRect(line).center().toPoint());
        InPlaceTextEditor* editor = Editor();
        QVERIFY(editor);
        editor->clear();
        editor->insert(text);
        QTest::keyClick(editor, end);
    }

    static QString Text(const std::string& gxt, const QString& key)
    {
        return Q(GxtTexts::FromFile(gxt).Text(key.toStdString()).value_or("(none)"));
    }

private slots:
    void aTextIsEditedInPlaceAndAppliedIntoTheGxtFirst()
    {
        const std::string exe = OpenOnTable(33);
        const QString key = Cell(2, 1);
        const std::string before = test::ReadText(Gxt());
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(0).isEmpty());
        QTest::mouseDClick(w->PreviewCanvas, Qt::LeftButton, {}, w->PreviewCanvas->LineRect(0).center().toPoint());
        QVERIFY(Editor());
        QCOMPARE(Editor()->text(), Text(Gxt(), key));  // the text as the GXT holds it
        Editor()->clear();
        Editor()->insert(QStringLiteral("Caf\u00e9 ~n~ two"));  // QTest types ASCII only
        QTest::keyClick(Editor(), Qt::Key_Return);
        QVERIFY(!Editor());

        const QString edited = QStringLiteral("Caf\u00e9 ~n~ two");
        QCOMPARE(w->PreviewPage->GameText(key), edited);  // drawn and shown at once
        QCOMPARE(w->Monitor->item(1, 2)->toolTip(), edited);
        QCOMPARE(test::ReadText(Gxt()), before);  // nothing written yet

        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(Text(Gxt(), key), edited);
        QCOMPARE(test::ReadText(Gxt() + ".bak"), before);
        QVERIFY(!dialogs->shown.empty());
        QVERIFY(dialogs->shown.back().text.contains(QStringLiteral("american.gxt.bak")));
        QVERIFY(dialogs->shown.back().text.contains(QStringLiteral("Texts saved to :\r") +
                                                    QDir::toNativeSeparators(Q(Gxt()))));
        QVERIFY(!w->PreviewPage->HasTextEdits());
        QCOMPARE(w->PreviewPage->GameText(key), edited);  // the file read again
    }

    void escapeDropsTheTypingAndDiscardTheEdits()
    {
        OpenOnTable(33);
        const QString key = Cell(2, 2);
        const QString original = w->PreviewPage->GameText(key);
        EditLine(1, QStringLiteral("Never kept"), Qt::Key_Escape);
        QVERIFY(!Editor());
        QCOMPARE(w->PreviewPage->GameText(key), original);
        QVERIFY(!w->PreviewPage->HasTextEdits());

        // F2 edits the current line's text.
        SetCurrent(1, 2);
        w->PreviewCanvas->setFocus();
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F2);
        QVERIFY(Editor());
        Editor()->clear();
        QTest::keyClicks(Editor(), QStringLiteral("Kept"));
        QTest::keyClick(Editor(), Qt::Key_Return);
        QCOMPARE(w->PreviewPage->GameText(key), QStringLiteral("Kept"));

        // Another table: the question comes first; Cancel stays, Discard drops the text.
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Cancel);
        Select(4);
        QCOMPARE(dialogs->questions.size(), std::size_t(1));
        QVERIFY(dialogs->questions[0].endsWith(QStringLiteral("Edited texts of the game's GXT are among them.")));
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QVERIFY(w->PreviewPage->HasTextEdits());
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Discard);
        Select(4);
        QCOMPARE(w->MenuTableList->currentRow(), 4);
        QVERIFY(!w->PreviewPage->HasTextEdits());
        QCOMPARE(w->PreviewPage->GameText(key), original);
        QVERIFY(!QFileInfo::exists(Q(Gxt() + ".bak")));
    }

    // Before a game the code draws other questions on line 0 of these screens: F2 there, and the line's
    // "Texts of" command, take the key whose text is drawn, not the table's own.
    void f2EditsTheTextTheFrameDraws_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("drawnKey");
        QTest::newRow("quit") << 35 << "FEQ_SRW";
        QTest::newRow("new game") << 6 << "FESZ_QQ";
        QTest::newRow("load") << 11 << "FES_LCG";
    }
    void f2EditsTheTextTheFrameDraws()
    {
        QFETCH(int, table);
        QFETCH(QString, drawnKey);
        test::GameFolderPlan plan;
        plan.atlasSize = 128;
        plan.pictureSize = 16;
        plan.texts = test::ShippedKeyTexts();
        plan.texts.push_back({"FESZ_QQ", "Start a new game?"});
        plan.texts.push_back({"FES_LCG", "Load this game?"});
        test::WriteGameFolder(fx->dir.Path(), plan);
        Open(StockExe());
        Select(table);
        w->Groups->setCurrentWidget(w->PreviewPage);
        w->PreviewPage->ModeBox->setFocus();
        QTest::keyClick(w->PreviewPage->ModeBox, Qt::Key_Down);  // "Main menu", as a user picks it
        QCOMPARE(w->PreviewPage->ModeBox->currentText(), QStringLiteral("Main menu"));
        QTRY_COMPARE(WindowProbe::Layout(*w->PreviewCanvas).lines[0].shownKey, drawnKey.toStdString());
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(0).isEmpty());
        const QString drawn = Text(Gxt(), drawnKey);
        QVERIFY(drawn != Text(Gxt(), Cell(2, 1)));  // the table's own key says something else

        SetCurrent(1, 1);
        w->PreviewCanvas->setFocus();
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F2);
        QVERIFY(Editor());
        QCOMPARE(Editor()->text(), drawn);
        QTest::keyClick(Editor(), Qt::Key_Escape);
    }

    // The line's own menu offers the texts of the key the frame draws there: the controller setup's
    // control method line draws the method's name in place of its own key.
    void aLinesMenuOffersTheTextsOfTheDrawnKey()
    {
        OpenOnTable(36);
        const auto drawn = [this] { return WindowProbe::Layout(*w->PreviewCanvas).lines[2].shownKey; };
        QTRY_COMPARE(drawn(), std::string("FEC_MOU"));
        QCOMPARE(Cell(2, 3), QStringLiteral("FEC_CFG"));
        QStringList offered;
        QTimer::singleShot(0, this, [&offered] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) {
                    for (QAction* a : menu->actions())
                        offered << a->text();
                    menu->close();
                }
        });
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(2).isEmpty());
        const QPoint at = w->PreviewCanvas->LineRect(2).center().toPoint();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->PreviewCanvas->mapToGlobal(at));
        QApplication::sendEvent(w->PreviewCanvas, &event);
        QVERIFY2(offered.contains(QStringLiteral("Texts of FEC_MOU...")), qPrintable(offered.join('|')));
    }

    void aRefusedTextKeepsTheEditorOpen()
    {
        OpenOnTable(33);
        EditLine(0, QStringLiteral("5 \u20ac"));
        QVERIFY(!dialogs->shown.empty());
        QVERIFY(dialogs->shown.back().failure);
        QVERIFY(dialogs->shown.back().text.contains(QStringLiteral("cannot show")));
        QVERIFY(Editor());
        QCOMPARE(Editor()->text(), QStringLiteral("5 \u20ac"));
        QTest::keyClick(Editor(), Qt::Key_Escape);
        QVERIFY(!w->PreviewPage->HasTextEdits());
    }

    void aNewKeyGetsItsTextAndBothFilesAreWritten()
    {
        const std::string exe = OpenOnTable(33);
        w->Monitor->SetCell(2, 1, QStringLiteral("FEO_NEW"));  // a key the GXT lacks: not drawn
        SetCurrent(1, 1);
        w->PreviewCanvas->setFocus();
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F2);
        QVERIFY(Editor());
        QCOMPARE(Editor()->text(), QString());
        QTest::keyClicks(Editor(), QStringLiteral("Brand new"));
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(0).isEmpty());  // drawn at once

        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(Text(Gxt(), QStringLiteral("FEO_NEW")), QStringLiteral("Brand new"));
        const auto bytes = TableInFile(exe, fx->a.MenuBase, 33);
        TableBytes table{};
        std::copy(bytes.begin(), bytes.end(), table.begin());
        QCOMPARE(DecodeTable(table).lines[0].LineTextGXT, std::string("FEO_NEW"));
    }

    void whenTheGxtCannotBeWrittenNothingIs()
    {
        const std::string exe = OpenOnTable(33);
        EditLine(0, QStringLiteral("Lost file"));
        w->Monitor->SetCell(6, 1, QStringLiteral("300"));  // an edit of the table too
        const auto exeBefore = test::ReadBytes(exe);
        QVERIFY(QFile::remove(Q(Gxt())));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QVERIFY(dialogs->shown.back().failure);
        QVERIFY(dialogs->shown.back().text.contains(QStringLiteral("text/american.gxt is not in the game folder")));
        QCOMPARE(test::ReadBytes(exe), exeBefore);
        QVERIFY(!QFileInfo::exists(Q(exe + ".bak")));
        QVERIFY(w->PreviewPage->HasTextEdits());  // still there to apply or discard
    }

    void theTextsOfAKeyInEveryLanguageAtOnce()
    {
        OpenOnTable(33, {"american", "french", "german"});
        SetCurrent(2, 1);
        const QString key = Cell(2, 1);
        const std::string frenchBefore = test::ReadText(Gxt("french"));
        dialogs->textAnswers.push_back(
            {QStringLiteral("Options \u20ac"), QStringLiteral("x")});  // refused: asked again
        dialogs->textAnswers.push_back({QStringLiteral("Settings"), QStringLiteral("R\u00e9glages")});
        w->TextsOfKey->trigger();
        QCOMPARE(dialogs->textsAsked.size(), std::size_t(2));
        const auto& [askedKey, asked] = dialogs->textsAsked[0];
        QCOMPARE(askedKey, key);
        QCOMPARE(asked.size(), std::size_t(3));  // the languages the folder holds
        QCOMPARE(asked[0].language, QStringLiteral("american"));
        QCOMPARE(asked[1].language, QStringLiteral("french"));
        QCOMPARE(asked[0].text, Text(Gxt(), key));
        QVERIFY(dialogs->shown.back().failure);
        QVERIFY(dialogs->shown.back().text.startsWith(QStringLiteral("In american: ")));
        QCOMPARE(dialogs->textsAsked[1].second[0].text, QStringLiteral("Options \u20ac"));  // what was typed
        QCOMPARE(w->PreviewPage->GameText(key), QStringLiteral("Settings"));                // the shown language

        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(Text(Gxt(), key), QStringLiteral("Settings"));
        QCOMPARE(Text(Gxt("french"), key), QStringLiteral("R\u00e9glages"));
        QCOMPARE(test::ReadText(Gxt("french") + ".bak"), frenchBefore);
        QVERIFY(!QFileInfo::exists(Q(Gxt("german") + ".bak")));  // unchanged, not written
    }

    void theDialogShowsEachLanguagesText()
    {
        TextsDialog dialog(QStringLiteral("FEM_OK"), {{QStringLiteral("american"), QStringLiteral("OK")},
                                                      {QStringLiteral("french"), QStringLiteral("D'accord")}});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Texts of FEM_OK"));
        QCOMPARE(dialog.Edits.size(), std::size_t(2));
        QCOMPARE(dialog.Edits[1]->text(), QStringLiteral("D'accord"));
        dialog.Edits[1]->setText(QStringLiteral("Bien"));
        QCOMPARE(dialog.Texts()[1].text, QStringLiteral("Bien"));
        QCOMPARE(dialog.Texts()[1].language, QStringLiteral("french"));
        QCOMPARE(dialog.Texts()[0].text, QStringLiteral("OK"));
    }

    // The Russian edition's folder: every text in its bytes ("Новая игра"), read as Cyrillic through
    // the Russian table chosen beside the language, Russian typed in place and written in its bytes;
    // with the standard table a suggestion under the frame, and Cyrillic refused.
    void theRussianEditionsTextsThroughItsTable()
    {
        test::GameFolderPlan plan;
        plan.atlasSize = 128;
        plan.pictureSize = 16;
        plan.texts = test::ShippedKeyTexts();
        for (test::GxtEntry& entry : plan.texts)
            entry.text =
                "\x8D"
                "o\xA2"
                "a\xAE \x9D\x9F"
                "pa";
        test::WriteGameFolder(fx->dir.Path(), plan);
        Open(StockExe());
        Select(33);
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        const QString key = Cell(2, 1);
        const QString read = QStringLiteral("\u041Do\u0432a\u044F \u0438\u0433pa");  // Новая игра, Latin o a p
        const auto suggested = [this] {
            for (int i = 0; i < w->PreviewWarnings->count(); ++i)
                if (w->PreviewWarnings->item(i)->text().contains(QStringLiteral("looks written for the Russian")))
                    return true;
            return false;
        };
        QVERIFY(suggested());
        QCOMPARE(w->PreviewPage->GameText(key), QStringLiteral("\u00CFo\u00EDa\u00F1 \u00E8\u00EApa"));

        w->PreviewPage->CharsetBox->setFocus();
        QTest::keyClick(w->PreviewPage->CharsetBox, Qt::Key_Down);  // Standard, then Russian
        QCOMPARE(w->PreviewPage->CharsetBox->currentData().toString(), QStringLiteral("russian"));
        QCOMPARE(LoadPreviewSettings().charset, QStringLiteral("russian"));  // remembered
        QCOMPARE(w->PreviewPage->GameText(key), read);
        QCOMPARE(w->Monitor->item(1, 2)->toolTip(), read);
        QTRY_VERIFY(!suggested());

        EditLine(0, QStringLiteral("\u0417\u0430\u0433\u0440\u0443\u0437\u0438\u0442\u044C"));  // Загрузить
        QVERIFY(!Editor());
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(GxtTexts::FromFile(Gxt()).Raw(key.toStdString()), std::optional<std::string>("\x85"
                                                                                              "a\x9Fpy\x9C\x9Dt\xAC"));

        QTest::keyClick(w->PreviewPage->CharsetBox, Qt::Key_Up);  // back to the standard table
        const std::size_t failures = dialogs->shown.size();
        EditLine(0, QStringLiteral("\u0416"));  // Ж
        QCOMPARE(dialogs->shown.size(), failures + 1);
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("The text of %1 holds \"\u0416\", which the game's font cannot show.").arg(key));
        QVERIFY(Editor());  // still open with what was typed
    }
};

KELVARO_WINDOW_TEST_MAIN(TextsTest)
#include "texts_test.moc"
