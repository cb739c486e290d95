// Play on the Preview page: the menus walked with the keys and the pointer as the player walks them,
// on the tables as the grid holds them; the window follows each screen the walk reaches (after the
// question on unapplied edits), the trail goes back, the game's own decisions are asked about, and
// nothing is written.
#include "tests/ui/window_fixture.h"
#include "ui/preview/preview_settings.h"

class PlayTest : public WindowFixture {
    Q_OBJECT

    void Key(int key) { QTest::keyClick(w->PreviewCanvas, static_cast<Qt::Key>(key)); }

    void StartOn(int table, MenuPlay::From start = MenuPlay::From::ThisScreen)
    {
        Select(table);
        w->Groups->setCurrentWidget(w->PreviewPage);
        w->PreviewPage->Play->Start(start);
        QVERIFY(w->PreviewPage->Play->Playing());
    }

    int Line() { return w->Monitor->currentRow() - 1; }

private slots:
    void theKeysMoveAsInTheGame()
    {
        Open(StockExe());
        StartOn(33);
        QCOMPARE(Line(), 0);
        QList<int> lines;
        for (int i = 0; i < 5; ++i) {
            Key(Qt::Key_Down);
            lines << Line();
        }
        QCOMPARE(lines, (QList<int>{1, 2, 3, 4, 0}));  // wraps after Back
        Key(Qt::Key_Up);
        QCOMPARE(Line(), 4);

        // An unapplied edit is walked as it stands: a skipped line, then a label the keys stop on.
        w->Monitor->SetCell(1, 2, QStringLiteral("20"));
        w->Monitor->SetCell(1, 3, QStringLiteral("1"));
        SetCurrent(1, 1);
        Key(Qt::Key_Down);
        QCOMPARE(Line(), 2);  // line 1 (row 2) skipped, the label on line 2 is not
    }

    void enterAndBackWalkFromTheMainMenuToDisplayAndBack()
    {
        const std::string exe = StockExe();
        Open(exe);
        const auto before = test::ReadBytes(exe);
        StartOn(4, MenuPlay::From::MainMenu);
        QCOMPARE(w->MenuTableList->currentRow(), 34);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);  // Options
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QCOMPARE(Line(), 0);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);  // Display Setup, on the line the game opens it on
        QCOMPARE(w->MenuTableList->currentRow(), 4);
        QCOMPARE(Line(), 0);
        QVERIFY(w->PreviewPage->Play->PlayTrail->text().contains(QStringLiteral("\u203a")));
        QCOMPARE(w->PreviewPage->Play->PlayTrail->text().count(QStringLiteral("<a ")), 2);

        Key(Qt::Key_Escape);  // Back highlights String 3 of Options, from the second head byte
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QCOMPARE(Line(), 2);
        Key(Qt::Key_Escape);  // to the main menu before a game, on Options
        QCOMPARE(w->MenuTableList->currentRow(), 34);
        QCOMPARE(Line(), 1);
        QCOMPARE(test::ReadBytes(exe), before);
        QCOMPARE(dialogs->questions, std::vector<QString>{});
    }

    void theTrailGoesBackToAStep()
    {
        Open(StockExe());
        StartOn(34, MenuPlay::From::MainMenu);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        QCOMPARE(w->MenuTableList->currentRow(), 4);
        emit w->PreviewPage->Play->PlayTrail->linkActivated(QStringLiteral("0"));  // "Main Menu"
        QCOMPARE(w->MenuTableList->currentRow(), 34);
        QVERIFY(!w->PreviewPage->Play->PlayTrail->text().contains(QStringLiteral("<a ")));
    }

    void aStepAsksAboutUnappliedEditsAndCancelStays()
    {
        const std::string exe = StockExe();
        Open(exe);
        const auto before = test::ReadBytes(exe);
        StartOn(33);
        w->Monitor->SetCell(6, 5, QStringLiteral("300"));  // an unapplied Y on Back
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Cancel);
        Key(Qt::Key_Return);
        QCOMPARE(dialogs->questions.size(), std::size_t(1));
        QCOMPARE(w->MenuTableList->currentRow(), 33);
        QCOMPARE(Line(), 2);
        QCOMPARE(Cell(6, 5), QStringLiteral("300"));
        QCOMPARE(test::ReadBytes(exe), before);
        QVERIFY(w->PreviewPage->Play->Playing());

        dialogs->unappliedAnswers.push_back(UnappliedAnswer::Discard);
        Key(Qt::Key_Return);
        QCOMPARE(w->MenuTableList->currentRow(), 4);
        QCOMPARE(test::ReadBytes(exe), before);
    }

    void theGamesOwnDecisionsAreAskedAndTheEndsNoted()
    {
        Open(StockExe());
        StartOn(34, MenuPlay::From::MainMenu);
        Key(Qt::Key_Return);  // Start Game
        QCOMPARE(w->MenuTableList->currentRow(), 1);
        dialogs->choices.push_back(0);  // no mission pack
        Key(Qt::Key_Return);            // New Game
        QCOMPARE(dialogs->choiceQuestions.size(), std::size_t(1));
        QVERIFY(dialogs->choiceQuestions[0].contains(QStringLiteral("mission pack")));
        QCOMPARE(w->MenuTableList->currentRow(), 1);  // before a game, it starts at once
        QVERIFY(w->PreviewPage->Play->PlayNote->text().contains(QStringLiteral("new game starts")));

        StartOn(41, MenuPlay::From::PauseMenu);
        Key(Qt::Key_Escape);  // Esc on the pause menu resumes the game; the walk stays
        QCOMPARE(w->MenuTableList->currentRow(), 41);
        QVERIFY(w->PreviewPage->Play->PlayNote->text().contains(QStringLiteral("menu closes")));
    }

    void thePointerMakesALineCurrentAndAClickActs()
    {
        Open(StockExe());
        StartOn(34, MenuPlay::From::MainMenu);
        QTRY_VERIFY(!w->PreviewCanvas->LineRect(1).isEmpty());
        const QRectF options = w->PreviewCanvas->LineRect(1);
        // A move event of its own: QTest's moves the system's pointer, which Windows reports later.
        const QPoint at = options.center().toPoint();
        QMouseEvent move(QEvent::MouseMove, at, w->PreviewCanvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->PreviewCanvas, &move);
        QCOMPARE(Line(), 1);
        QTest::mouseClick(w->PreviewCanvas, Qt::LeftButton, {}, options.center().toPoint());
        QCOMPARE(w->MenuTableList->currentRow(), 33);
    }

    void leftRightAndTheWheelShowAnotherSettingAndWriteNothing()
    {
        const std::string exe = StockExe();
        Open(exe);
        const auto before = test::ReadBytes(exe);
        StartOn(4);  // Display Setup: the brightness slider, then value lines
        const auto line = [this](int i) { return WindowProbe::Layout(*w->PreviewCanvas).lines[std::size_t(i)]; };
        const auto lit = [&line] {
            const std::vector<SliderBar> bars = line(0).bars;
            return int(std::count_if(bars.begin(), bars.end(), [](const SliderBar& b) { return b.lit; }));
        };
        QTRY_COMPARE(lit(), 11);  // a fresh install's brightness, drawn once the events at hand are done
        Key(Qt::Key_Right);
        QCOMPARE(lit(), 12);
        Key(Qt::Key_Left);
        Key(Qt::Key_Left);
        QCOMPARE(lit(), 10);

        Key(Qt::Key_Down);  // the legend: off in a fresh install, flipped whichever way
        QCOMPARE(line(1).valueKey, std::string("FEM_OFF"));
        Key(Qt::Key_Left);
        QCOMPARE(line(1).valueKey, std::string("FEM_ON"));
        const QPointF at = w->PreviewCanvas->rect().center();
        QWheelEvent up(at, w->PreviewCanvas->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->PreviewCanvas, &up);
        QCOMPARE(line(1).valueKey, std::string("FEM_OFF"));
        QCOMPARE(lit(), 10);  // each setting keeps its own
        Key(Qt::Key_Down);    // the radar mode steps forward, Left as Right
        Key(Qt::Key_Left);
        QCOMPARE(line(2).valueKey, std::string("FED_RDB"));

        QCOMPARE(test::ReadBytes(exe), before);
        QCOMPARE(Cell(1, 1), QStringLiteral("27"));  // the slider line as it was
        QCOMPARE(dialogs->questions, std::vector<QString>{});
    }

    // Outside Play the page draws the screens in a game unless the box beside Play says before one; the
    // choice is remembered, and Play's start decides while it plays.
    void theModeBesidePlayDecidesDimLinesAndIsRemembered()
    {
        Open(StockExe());
        Select(27);  // Display Setup's advanced page: mip mapping on line 4
        w->Groups->setCurrentWidget(w->PreviewPage);
        const auto mip = [this] { return WindowProbe::Layout(*w->PreviewCanvas).lines[4]; };
        QTRY_COMPARE(mip().key, std::string("FED_MIP"));
        QVERIFY(mip().dimmed);
        QComboBox* box = w->PreviewPage->ModeBox;
        QCOMPARE(box->currentText(), QStringLiteral("In a game"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);  // "Main menu"
        QCOMPARE(box->currentText(), QStringLiteral("Main menu"));
        QTRY_VERIFY(!mip().dimmed);
        QCOMPARE(LoadPreviewSettings().mode, FrontEndMode::MainMenu);

        w->PreviewPage->Play->Start(MenuPlay::From::PauseMenu);  // in a game: dim again
        QVERIFY(!box->isEnabled());
        Select(27);
        QTRY_VERIFY(mip().dimmed);
        w->PreviewPage->Play->Stop();
        QVERIFY(box->isEnabled());
        QTRY_VERIFY(!mip().dimmed);
    }

    // On the map Z shows the whole map while it is held, as in the game.
    void holdingZOnTheMapShowsTheOverview()
    {
        Open(StockExe());
        StartOn(5);
        const auto titleDrawn = [this] { return WindowProbe::Layout(*w->PreviewCanvas).title.drawn; };
        QTRY_VERIFY(!titleDrawn());
        QTest::keyPress(w->PreviewCanvas, Qt::Key_Z);
        QVERIFY(titleDrawn());
        QVERIFY(w->PreviewPage->Play->State(FrontEndMode::InGame).mapOverview);
        QTest::keyRelease(w->PreviewCanvas, Qt::Key_Z);
        QVERIFY(!titleDrawn());
    }

    // In Play the arrow keys walk; after F5 they place the current line again, as on the page.
    void f5LeavesPlayAndTheFrameEditsAgain()
    {
        Open(StockExe());
        StartOn(33);
        const QString x = Cell(5, 1);  // Options' first line, current
        Key(Qt::Key_Right);            // a menu line: nothing to change, nothing placed
        QCOMPARE(Cell(5, 1), x);
        QVERIFY(w->PreviewPage->Warnings->isHidden());
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F5);
        QVERIFY(!w->PreviewPage->Play->Playing());
        QVERIFY(!w->PreviewPage->Play->PlayButton->isChecked());
        QVERIFY(!w->PreviewPage->Warnings->isHidden());
        QVERIFY(w->PreviewPage->Play->PlayTrail->isHidden());
        QCOMPARE(Line(), 0);
        Key(Qt::Key_Right);
        QCOMPARE(Cell(5, 1), QString::number(x.toInt() + 1));
        QTest::keyClick(w->PreviewCanvas, Qt::Key_F5);
        QVERIFY(w->PreviewPage->Play->Playing());
    }
};

KELVARO_WINDOW_TEST_MAIN(PlayTest)
#include "play_test.moc"
