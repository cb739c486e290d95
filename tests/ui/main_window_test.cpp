// The editor's windows driven through their real widgets, found by object name.
#include "base/failure.h"
#include "exe/find.h"
#include "exe/menu_export.h"
#include "ini/profile_document.h"
#include "tests/support/exe/bad_executables.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/base/temp_dir.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/failure_report.h"
#include "ui/frm_about.h"
#include "ui/frm_main.h"
#include "ui/jpeg_image.h"
#include "ui/kelvaro_application.h"

#include <QDir>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <random>

using namespace kelvaro;
using kelvaro::test::FakeDialogs;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A folder with Data/ dictionaries, two accepted executables at different positions and a rejected one.
struct Fixture {
    Fixture()
    {
        QDir().mkpath(Q(dir.File("Data")));
        // Later tests look for these values: FEP_STA names table 0 and gives the list text "0)
        // Stats", L2_3 is the key in row 4 of table 2, and type 5 is looked up as "Open menu".
        test::WriteText(dir.File("Data/GXTKeys.ini"), "[KEYS]\r\nFEP_STA=Stats\r\nL2_3=Line three\r\n");
        test::WriteText(dir.File("Data/StringTypes.ini"), "[KEYS]\r\n5=Open menu\r\n7=Seven\r\n");
        test::GoodExecutable(a).Write(exeA);
        // Other positions than in the first executable, so that reading or writing one file at the
        // other's positions shows up as wrong bytes.
        b.MenuBase = 9000;
        b.PictureBase = 30000;
        b.tables[1].TableNameGxt = "OTHER";
        test::GoodExecutable(b).Write(exeB);
        // Both signatures are put in, so the refusal comes from where the menu one stands and not
        // from a missing signature.
        test::ExeBuilder rejected(4000, 0);
        rejected.Put(100, PictureSignature).Put(5, MenuSignatureA);  // MenuBase 9: rejected
        rejected.Write(exeR);
    }
    // Declared before the paths below, whose initialisers call dir.File; members are built in the
    // order of declaration.
    test::TempDir dir;
    test::ExeLayout a;
    test::ExeLayout b;
    std::string exeA = dir.File("a_gta_sa.exe");
    std::string exeB = dir.File("b_gta_sa.exe");
    std::string exeR = dir.File("rejected.exe");
};

}  // namespace

// QtTest calls init() before and cleanup() after every test and data row, so each one starts with
// fresh executables, fresh dialogs and a window with nothing open. A test queues answers in the
// fake dialogs, clicks real widgets and then checks three places: the widgets, the boxes recorded
// in dialogs->shown and the bytes on disk. Tests may therefore damage the files freely.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> fx;
    // Both windows report to this object, so it has to outlive them; cleanup() resets it after
    // they are gone.
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<TFrmMain> w;
    std::unique_ptr<TFrmAbout> about;

    // findChild searches the descendants only, so the window's own name needs the second check.
    // The result is null when the name is unknown or the widget is not a T.
    template <class T>
    T* Find(const char* name)
    {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found && w->objectName() == QLatin1String(name))
            found = qobject_cast<T*>(w.get());
        return found;
    }

    // Queues the path as the answer of the file dialog and presses the real button. The click is
    // handled before mouseClick returns, so callers can check the result at once.
    void Open(const std::string& path)
    {
        dialogs->answers.push_back(Q(path));
        QTest::mouseClick(w->btnExecute, Qt::LeftButton);
    }

    // Item views take their mouse events on the viewport, and visualItemRect is in viewport
    // coordinates. The item must exist, so an accepted executable has to be open first.
    void Select(int n)
    {
        QListWidgetItem* item = w->MenuTableList->item(n);
        QTest::mouseClick(w->MenuTableList->viewport(), Qt::LeftButton, {},
                          w->MenuTableList->visualItemRect(item).center());
    }

    QString Cell(int c, int r) { return w->Monitor->Cell(c, r); }

    // Takes the column first, like Cell; setCurrentCell wants the row first, hence the swap.
    void SetCurrent(int c, int r) { w->Monitor->setCurrentCell(r, c); }

    // Reads the table from disk, not from the window, so a test sees what Apply really wrote. The
    // file must reach to the table's end, as the range is copied unchecked.
    std::vector<std::uint8_t> TableInFile(const std::string& path, std::int32_t base, int n)
    {
        const auto bytes = test::ReadBytes(path);
        const auto start = static_cast<std::size_t>(TablePosition(base, n));
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(start),
                                         bytes.begin() + static_cast<long>(start + kTableSize));
    }

    // The expected table as file bytes. Comparing these with TableInFile also proves that the
    // fields a test did not touch are unchanged.
    std::vector<std::uint8_t> Encoded(const MenuTable& t)
    {
        const auto b = EncodeTable(t);
        return std::vector<std::uint8_t>(b.begin(), b.end());
    }

private slots:
    void init()
    {
        fx = std::make_unique<Fixture>();
        // Must come before ExportTarget is used: outside Windows the target lies in the home
        // folder, so the removal below would otherwise hit the real user's menu.ini.
        qputenv("HOME", QByteArray::fromStdString(fx->dir.Path()));
        QFile::remove(TFrmMain::ExportTarget());  // a fixed place on Windows: left from an earlier test
        dialogs = std::make_unique<FakeDialogs>();
        // Failures that escape an event handler land in the same record as the window's own
        // messages.
        SetFailureDialogs(dialogs.get());
        w = std::make_unique<TFrmMain>(*dialogs, fx->dir.Path() + "/");
        about = std::make_unique<TFrmAbout>(w.get(), *dialogs);
        // The two windows need each other: about is built on w, so w can be told of it only
        // afterwards.
        w->SetAbout(about.get());
        w->show();
        // The tests send clicks, move the focus and grab pixels, which need a window that is
        // really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void cleanup()
    {
        // The reverse of init(): about was built on w and goes first, then the window, and the
        // dialogs follow once nothing can report to them. The failure dialogs are unset before the
        // object behind the pointer is destroyed.
        about.reset();
        w.reset();
        SetFailureDialogs(nullptr);
        dialogs.reset();
        fx.reset();
    }

    // Rectangles are relative to the named parent, as geometry() gives them, so moving a group box
    // does not disturb the rows of the controls inside it.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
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
        // One caption holds bytes outside ASCII written as UTF-8, so captions go through fromUtf8;
        // the object names are plain ASCII.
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
        QWidget* c = w->findChild<QWidget*>(name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(c->parentWidget()->objectName(), parent);
        QCOMPARE(c->geometry(), rect);
        // QWidget has no common text property, so each kind is asked in its own way. For the list,
        // the grid and other kinds the text stays null, which QCOMPARE treats as equal to the
        // empty caption in their rows.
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
        // Equal limits mean that the user cannot resize the window, which the fixed rectangles of
        // layout_data rely on.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->Groups->tabText(0), QStringLiteral("General"));
        QCOMPARE(w->Groups->tabText(1), QStringLiteral("Pictures"));
        QCOMPARE(w->Groups->currentIndex(), 0);
        QCOMPARE(w->State(), WindowState::NoExecutable);
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QVERIFY(!w->btnSavePictures->isEnabled());
        QVERIFY(!w->edtMenuTableName->isEnabled());
        QVERIFY(!w->CanEditHead->isChecked());
        QCOMPARE(w->MenuTableList->count(), 0);
        // The key field in the file is 8 bytes long.
        QCOMPARE(w->edtMenuTableName->maxLength(), 8);
        const char* headings[] = {"     11 \\ 7", " String type", "   GXT key",   "   Unknown",
                                  " Dest. menu ", "   Coord  X ", "   Coord  Y ", "   Unknown"};
        // Row 0 holds the headings and column 0 the labels, so 12 lines need 13 rows, and line n
        // of a table stands in row n + 1.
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
        QCOMPARE(TFrmMain::ExportTarget(), QDir::homePath() + QStringLiteral("/menu.ini"));
#endif
        QVERIFY(w->Button1->toolTip().contains(TFrmMain::ExportTarget()));
        // Button1 lies over the list and takes the clicks there.
        QCOMPARE(w->childAt(QPoint(40, 430)), static_cast<QWidget*>(w->Button1));
    }

    void openCancelledChangesNothing()
    {
        // An empty answer stands for a cancelled dialog. The count of 1 below shows that the
        // dialog did open, so the unchanged window is due to the cancel.
        dialogs->answers.push_back(QString());
        QTest::mouseClick(w->btnExecute, Qt::LeftButton);
        QCOMPARE(dialogs->asked, 1);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(w->State(), WindowState::NoExecutable);
        QVERIFY(!w->Binding().ExeFile);
    }

    void openAcceptedListsTablesAndPictures()
    {
        Open(fx->exeA);
        QVERIFY(dialogs->shown.empty());
        QCOMPARE(w->State(), WindowState::TablesListed);
        QCOMPARE(w->MenuTableList->count(), 44);
        QCOMPARE(w->MenuTableList->item(0)->text(), QStringLiteral("0) Stats"));
        // TAB_1, the key of table 1, is not in GXTKeys.ini, so nothing follows the number.
        QCOMPARE(w->MenuTableList->item(1)->text(), QStringLiteral("1) "));
        QVERIFY(w->MenuTableList->selectedItems().isEmpty());
        QCOMPARE(w->PicEdit[0]->text(), QStringLiteral("640"));
        // The stored value is the 32-bit float nearest to 1.1, about 1.1000000238418579, shown
        // with 15 significant digits.
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1.10000002384186"));
        // An accepted file only fills the list; the grid and Apply wait until a table is picked.
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QCOMPARE(w->Binding().MenuBase, fx->a.MenuBase);
    }

    void pictureValuesUseTheLocalesDecimalSeparator()
    {
        // A default-constructed QLocale takes the current default, which makes this the copy to go
        // back to.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Open(fx->exeA);
        // Put back before the first check: a failing QCOMPARE leaves the method at once, and the
        // German locale would then stay set for the tests that follow.
        QLocale::setDefault(saved);
        QCOMPARE(w->PicEdit[1]->text(), QStringLiteral("0,5"));
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1,10000002384186"));
        QCOMPARE(w->PicEdit[0]->text(), QStringLiteral("640"));
        // Typed text stays until the next accepted Open, also through a rejected one.
        w->PicEdit[2]->setText(QStringLiteral("typed"));
        Open(fx->exeR);
        QCOMPARE(w->PicEdit[2]->text(), QStringLiteral("typed"));
        Open(fx->exeB);
        QCOMPARE(w->PicEdit[2]->text(), QStringLiteral("-12.25"));
        QVERIFY(!w->btnSavePictures->isEnabled());
    }

    void selectShowsTheTable()
    {
        Open(fx->exeA);
        Select(2);
        QCOMPARE(w->State(), WindowState::TableShown);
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
        // The point lies on the box at the left edge. Without it the click would go to the middle
        // of the 185-pixel-wide control, which may be beyond the end of its short caption.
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
        // The label travels with its line, so row 2 now reads "String 3", and the current cell
        // follows the line while staying in column 3.
        QCOMPARE(Cell(0, 2), QStringLiteral("    String 3"));
        QCOMPARE(w->Monitor->currentRow(), 2);
        QCOMPARE(w->Monitor->currentColumn(), 3);
        // Numbers may be typed in hexadecimal with a dollar sign: -$10 is -16, the value expected
        // below.
        w->Monitor->SetCell(6, 1, QStringLiteral("-$10"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Saved to :\r") + Q(fx->exeA));
        QCOMPARE(dialogs->shown[0].caption, QStringLiteral("Succes ."));
        // A successful Apply numbers the labels afresh, since the new order is now the one in the
        // file.
        QCOMPARE(Cell(0, 2), QStringLiteral("    String 2"));
        MenuTable expected = fx->a.tables[4];
        std::swap(expected.lines[1], expected.lines[2]);
        expected.lines[0].LinePosY = -16;
        QCOMPARE(TableInFile(fx->exeA, fx->a.MenuBase, 4), Encoded(expected));
    }

    void typedTextInAnOpenEditorIsApplied()
    {
        Open(fx->exeA);
        Select(1);
        SetCurrent(5, 2);
        // The model takes the row first: this is row 2, column 5, the cell made current above.
        const QModelIndex index = w->Monitor->model()->index(2, 5);
        const QRect cell = w->Monitor->visualRect(index);
        QTest::mouseClick(w->Monitor->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->Monitor->viewport(), Qt::LeftButton, {}, cell.center());
        QWidget* editor = w->Monitor->indexWidget(index);
        QVERIFY(editor);
        // Selects the old text so that the typing replaces it. No Enter follows: the editor is
        // still open when Apply is pressed, and Apply has to take its text.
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
        // A valid change made along with the bad cell: if Apply wrote the head before it checked
        // the lines, the file comparison below would fail.
        w->edtMenuTableName->setText(QStringLiteral("NEWNAME"));
        w->Monitor->SetCell(3, 5, QStringLiteral("x"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.size(), 1u);
        QVERIFY(dialogs->shown[0].failure);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(dialogs->shown[0].caption, FailureCaption(QCoreApplication::applicationFilePath()));
        QCOMPARE(test::ReadBytes(fx->exeA), before);
        // Row 5 was moved to row 6 and keeps its old label, as renumbering belongs to a successful
        // Apply.
        QCOMPARE(Cell(0, 6), QStringLiteral("    String 5"));  // not relabelled
        QCOMPARE(w->State(), WindowState::TableShown);
    }

    void applyWithNoEntrySelectedIsRefused()
    {
        Open(fx->exeA);
        Select(0);
        // Showing the table enabled Apply; clearing the selection leaves the button enabled with
        // no entry to say which table to write. The window answers with a message of its own.
        w->MenuTableList->clearSelection();
        const auto before = test::ReadBytes(fx->exeA);
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Can't save :\r") + Q(fx->exeA));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Failed !!!"));
        QCOMPARE(test::ReadBytes(fx->exeA), before);
    }

    void rejectedOpenKeepsTheOpenExecutable()
    {
        Open(fx->exeA);
        Select(6);
        Open(fx->exeR);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Invalid gta_sa.exe !"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Error !!!"));
        // A rejected file is reported as an ordinary message, unlike a file that cannot be read,
        // which is a failure.
        QVERIFY(!dialogs->shown.back().failure);
        // The grid and Apply are switched off although the old list and binding stay, so a table
        // has to be picked again before anything can be written.
        QVERIFY(!w->Monitor->isEnabled());
        QVERIFY(!w->btnSaveExe->isEnabled());
        QCOMPARE(w->MenuTableList->count(), 44);
        QCOMPARE(w->Binding().ExeFile.value_or(""), fx->exeA);
        QCOMPARE(w->Binding().MenuBase, fx->a.MenuBase);
        // The listed file is still the one read and written, at its own positions.
        const auto rejectedBefore = test::ReadBytes(fx->exeR);
        // Entry 6 was already picked before the rejected Open, so a click on the same entry must
        // load its table again.
        QTest::mouseClick(w->MenuTableList->viewport(), Qt::LeftButton, {},
                          w->MenuTableList->visualItemRect(w->MenuTableList->item(6)).center());
        QCOMPARE(w->State(), WindowState::TableShown);
        w->Monitor->SetCell(1, 1, QStringLiteral("7"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Saved to :\r") + Q(fx->exeA));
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
        // Unlike after a rejected file, the table stays shown and can still be edited.
        QCOMPARE(w->State(), WindowState::TableShown);
        QCOMPARE(w->Binding().ExeFile.value_or(""), fx->exeA);
        QCOMPARE(w->edtMenuTableName->text(), name);
        // A file whose pictures lie past its end fails after both searches: still nothing changes.
        auto bytes = test::ReadBytes(fx->exeB);
        // Ends the file 100 bytes after the start of the pictures, so the position is found but
        // the values cannot all be read.
        bytes.resize(static_cast<std::size_t>(fx->b.PictureBase) + 100);
        test::WriteBytes(fx->dir.File("short.exe"), bytes);
        Open(fx->dir.File("short.exe"));
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Read beyond end of file."));
        QCOMPARE(w->Binding().MenuBase, fx->a.MenuBase);
        QCOMPARE(w->MenuTableList->item(0)->text(), QStringLiteral("0) Stats"));
    }

    void aFailedReadDisablesApplyUntilATableIsShown()
    {
        Open(fx->exeA);
        Select(0);
        const QString name = w->edtMenuTableName->text();
        const auto full = test::ReadBytes(fx->exeA);
        auto cut = full;
        // Ends the file 50 bytes into table 43, the last one, so the tables before it are still
        // whole and just this read fails.
        cut.resize(static_cast<std::size_t>(TablePosition(fx->a.MenuBase, 43)) + 50);
        test::WriteBytes(fx->exeA, cut);
        Select(43);
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("The executable has changed since it was opened; open it again."));
        QVERIFY(!w->btnSaveExe->isEnabled());
        QVERIFY(!w->Monitor->isEnabled());
        // The old table's name stays in the edit, which is why Apply has to be disabled: it would
        // pair the shown values with another entry.
        QCOMPARE(w->edtMenuTableName->text(), name);
        test::WriteBytes(fx->exeA, full);
        Select(43);  // the same entry again retries
        QCOMPARE(w->State(), WindowState::TableShown);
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
        // A valid number, so the exchanged file is the one thing that can make Apply refuse.
        w->Monitor->SetCell(5, 1, QStringLiteral("77"));
        QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text,
                 QStringLiteral("The executable has changed since it was opened; open it again."));
        QVERIFY(test::ReadBytes(fx->exeA) == replacement);
    }

    void upAndDownAtTheEdges()
    {
        // No file is open in this test: the move buttons work on the rows even while the grid is
        // disabled. Row 12 is the last, so Down leaves it in place.
        SetCurrent(2, 12);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 12);
        SetCurrent(2, 11);
        QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
        QCOMPARE(w->Monitor->currentRow(), 12);
        QCOMPARE(Cell(0, 12), QStringLiteral("    String 11"));  // before any table only labels move
        SetCurrent(2, 1);
        // Row 1 is the upper limit; moving further would exchange a line with the headings in row
        // 0.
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
        // The context menu opens with a right click, and the look-ups use the current row, so a
        // click on row 9 must not change which key is looked up.
        QTest::mouseClick(w->Monitor->viewport(), Qt::RightButton, {}, other.center());
        QCOMPARE(w->Monitor->currentRow(), 4);
        w->N1->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value of key L2_3 :\rLine three"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Success !"));
        w->Monitor->SetCell(1, 4, QStringLiteral("5"));
        w->N2->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value 5 :\rOpen menu"));
        // Keys are compared as text, so "05" does not find the entry "5". A value that is not
        // found is shown as empty, still under the success caption.
        w->Monitor->SetCell(1, 4, QStringLiteral("05"));
        w->N2->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Value 05 :\r"));
        QCOMPARE(dialogs->shown.back().caption, QStringLiteral("Success !"));
        const auto count = dialogs->shown.size();
        w->Monitor->SetCell(2, 4, QString());
        w->N1->trigger();
        QCOMPARE(dialogs->shown.size(), count);  // an empty key shows nothing
    }

    void exportBeforeAnyOpenFails()
    {
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("I/O error 102."));
        // The failed export must not leave an empty file behind.
        QVERIFY(!QFile::exists(TFrmMain::ExportTarget()));
        Open(fx->exeA);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // The one box is still the failure from before: neither the Open nor the successful export
        // shows a message.
        QCOMPARE(dialogs->shown.size(), 1u);
        // rfind with position 0 can match only at the very start, so this tests that the file
        // begins with table 0.
        QVERIFY(
            test::ReadText(TFrmMain::ExportTarget().toStdString()).rfind("[Table_0]\r\nTableNameGxt=FEP_STA\r\n", 0) ==
            0);
    }

    void aboutDisablesTheMainWindowUntilClosed()
    {
        QTest::mouseClick(w->btnAbout, Qt::LeftButton);
        QVERIFY(about->isVisible());
        QVERIFY(!w->isEnabled());
        // Opening and closing beep once each, so the two rounds below end at 4.
        QCOMPARE(dialogs->beeps, 1);
        QCOMPARE(about->btnClose->text(), QStringLiteral("Apply"));
        QCOMPARE(about->size(), QSize(445, 357));
        QCOMPARE(about->btnClose->geometry(), QRect(312, 328, 75, 25));
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        // The key goes to the About window itself, as the main window is disabled and takes no
        // input until About has closed.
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
        QCOMPARE(w->State(), WindowState::NoExecutable);
    }

    // The About window is a dialog owned by the main window: the window manager keeps it above its
    // owner, and disabling the owner does not disable it.
    void aboutStaysAboveTheMainWindowAndGivesTheFocusBack()
    {
        Open(fx->exeA);
        Select(1);
        // A focus position that is neither the first control nor the logo, so that finding it
        // again at the end proves it was remembered.
        w->MoveRowDown->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->MoveRowDown));
        QTest::mouseClick(w->imgLogo, Qt::LeftButton, {}, QPoint(10, 10));  // the logo takes no focus
        QCOMPARE(about->windowType(), Qt::Dialog);
        // A widget has a native handle only once its window has been created; the next line uses
        // it without a further check.
        QVERIFY(about->windowHandle());
        QCOMPARE(about->windowHandle()->transientParent(), w->windowHandle());
        QVERIFY(!w->isEnabled());
        QVERIFY(about->isEnabled());
        QTest::keyClick(about.get(), Qt::Key_Escape);
        QVERIFY(w->isEnabled());
        // The focus comes back through the window system's events, so the check is repeated for a
        // while instead of made once.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->MoveRowDown));
    }

    void pictureEditsShowTheBeginningOfLongValues()
    {
        fx->a.pictures[3] = 1.1f;
        // This value is 2 to the power of -14, which a float holds exactly, so it is shown without
        // the rounding digits that 1.1 gets. It also covers the form with an exponent.
        fx->a.pictures[10] = 6.103515625E-5f;
        // Written again because init() saved the file with the earlier picture values; it must
        // happen before Open reads them.
        test::GoodExecutable(fx->a).Write(fx->exeA);
        Open(fx->exeA);
        QCOMPARE(w->PicEdit[3]->text(), QStringLiteral("1.10000002384186"));
        QCOMPARE(w->PicEdit[10]->text(), QStringLiteral("6.103515625E-5"));
        // A line edit scrolls to keep its cursor in view, so a cursor at 0 shows the first digits
        // and not the end.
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
        SetCurrent(2, 3);
        // Starting from column 2, row 3, Right leads to column 3 and Down to row 4; the Tab that
        // follows must leave both as they are.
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
        w->MenuTableList->setFocus();
        // Nothing is selected after Open, so the first Down has to stop at entry 0 and not pass
        // over it to entry 1.
        QTest::keyClick(w->MenuTableList, Qt::Key_Down);
        QCOMPARE(w->MenuTableList->currentRow(), 0);
        QCOMPARE(w->State(), WindowState::TableShown);
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("FEP_STA"));
        QTest::keyClick(w->MenuTableList, Qt::Key_Down);
        QCOMPARE(w->MenuTableList->currentRow(), 1);
        QCOMPARE(w->edtMenuTableName->text(), QStringLiteral("TAB_1"));
    }

    // A row names either a grid cell or, when headEdit is not empty, one of the head's edits;
    // column and row are then unused zeros.
    void aFailedApplyShowsTheBadText_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("headEdit");  // a head text instead of a cell
        QTest::addColumn<QString>("text");
        QTest::newRow("row 5, Unknown") << 3 << 5 << QString() << QStringLiteral("x");
        // The coordinate takes 2 bytes and is signed, so 32767 is the largest value and 40000 is
        // out of range.
        QTest::newRow("row 12, Coord Y") << 6 << 12 << QString() << QStringLiteral("40000");
        // Nine characters, one more than the key field holds.
        QTest::newRow("row 1, GXT key") << 2 << 1 << QString() << QStringLiteral("NINECHARS");
        QTest::newRow("head key") << 0 << 0 << QStringLiteral("edtMenuTableName") << QStringLiteral("\u0416");
        // The head byte takes at most 255, so 256 is the first value refused.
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
        // None of the data rows uses this cell, so finding the bad cell current later proves that
        // the failed Apply moved there.
        SetCurrent(1, 2);
        if (headEdit.isEmpty()) {
            w->Monitor->SetCell(column, row, text);
        } else {
            // The head's edits are disabled until the box is checked, and a disabled widget cannot
            // receive the focus that is checked below.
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

    // A disabled grid paints all its cells alike: no cell looks current.
    void aDisabledGridShowsNoCurrentCell()
    {
        // Renders the grid and reads one pixel near the cell's top left corner, where the
        // background shows whether the cell is painted as current.
        const auto cellColour = [this](int c, int r) {
            const QImage image = w->Monitor->grab().toImage();
            return image.pixelColor(w->Monitor->visualItemRect(w->Monitor->item(r, c)).topLeft() + QPoint(5, 5));
        };
        QVERIFY(!w->Monitor->isEnabled());
        QCOMPARE(cellColour(1, 1), cellColour(2, 2));
        Open(fx->exeA);
        QCOMPARE(cellColour(1, 1), cellColour(2, 2));
        Select(0);
        QVERIFY(w->Monitor->isEnabled());
        // The counter-check: without it the two comparisons above would also pass if the chosen
        // pixel never showed the highlight.
        QVERIFY(cellColour(1, 1) != cellColour(2, 2));  // enabled, the current cell shows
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
        // Both actions cover the whole file, so they stay enabled whether or not a table is shown.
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
        // The export is given a path in this folder, so the folder is made before the action runs.
        QDir().mkpath(Q(fx->dir.File("chosen")));
        dialogs->iniAnswers.push_back(ini);
        w->ExportTablesTo->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("All 44 tables exported to :\r") + ini);
        QVERIFY(!dialogs->shown.back().failure);
        // Taken after the export, so the comparison at the end covers the import alone.
        const auto before = test::ReadBytes(fx->exeA);

        ProfileDocument doc = ProfileDocument::FromBytes(test::ReadText(ini.toStdString()));
        // Lines are numbered from 0 in the file: 3_LinePosY is Coord Y in row 4 of the grid, as
        // the last check reads it.
        doc.Write("Table_2", "3_LinePosY", "-7");
        doc.Write("Table_0", "TableNameGxt", "L2_3");
        test::WriteText(ini.toStdString(), doc.ToBytes());
        dialogs->iniAnswers.push_back(ini);
        w->ImportTablesFrom->trigger();
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("44 of 44 tables written from :\r") + ini);

        auto expected = before;
        const auto y = static_cast<std::size_t>(TablePosition(fx->a.MenuBase, 2)) + kHeadSize + 3 * kLineSize + 14;
        expected[y] = 0xF9;  // -7, little-endian
        expected[y + 1] = 0xFF;
        const auto name = static_cast<std::size_t>(fx->a.MenuBase);
        // The whole 8-byte name is cleared first: L2_3 is shorter than the old FEP_STA, whose last
        // letters "STA" would otherwise remain behind it.
        std::fill(expected.begin() + static_cast<long>(name), expected.begin() + static_cast<long>(name) + 8, 0);
        std::copy_n("L2_3", 4, expected.begin() + static_cast<long>(name));
        QVERIFY(test::ReadBytes(fx->exeA) == expected);
        // Table 0 now has the key L2_3, whose text in GXTKeys.ini is "Line three"; the list can
        // show it only if it was read again after the import.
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
        // A valid change in a table before the bad one: an import that wrote table by table would
        // have stored it before reaching table 5.
        doc.Write("Table_1", "0_LinePosX", "12");
        test::WriteText(ini.toStdString(), doc.ToBytes());
        const auto before = test::ReadBytes(fx->exeA);
        dialogs->iniAnswers.push_back(ini);
        w->ImportTablesFrom->trigger();
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Range check error."));
        QVERIFY(test::ReadBytes(fx->exeA) == before);
        dialogs->iniAnswers.push_back(QString());  // cancelled: nothing happens
        // The number of boxes before the cancelled import; a cancel must add neither a message nor
        // a failure.
        const auto shown = dialogs->shown.size();
        w->ImportTablesFrom->trigger();
        QCOMPARE(dialogs->shown.size(), shown);
    }

    void theListOpensItsMenuFromTheKeyboard()
    {
        Open(fx->exeA);
        Select(1);
        // Built with the reason Keyboard, as the menu key would send it, so the menu must not
        // depend on a right click.
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), w->MenuTableList->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w->MenuTableList, &byKey);
        QTRY_VERIFY(w->TableListPopupMenu->isVisible());
        // An open popup takes the mouse and keyboard input, so it is closed before cleanup()
        // destroys the window.
        w->TableListPopupMenu->hide();
    }

    void aDroppedFileIsOpened()
    {
        // Sends the two events of a real drop in their order: the window has to accept the
        // entering file before the drop counts. A failing QVERIFY leaves just this lambda, but the
        // test is still recorded as failed.
        const auto drop = [this](const std::string& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(Q(path))});
            QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &dropped);
        };
        drop(fx->exeA);
        QCOMPARE(w->State(), WindowState::TablesListed);
        // A dropped path arrives with the platform's own separators, so the expected path is
        // converted before the comparison.
        QCOMPARE(Q(w->Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        QCOMPARE(dialogs->asked, 0);  // no dialog: the drop names the file
        drop(fx->exeR);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("Invalid gta_sa.exe !"));
        QCOMPARE(Q(w->Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        drop(fx->dir.File("missing.exe"));
        QVERIFY(dialogs->shown.back().failure);
        QCOMPARE(dialogs->shown.back().text, QStringLiteral("File not found."));
        QCOMPARE(Q(w->Binding().ExeFile.value_or("")), QDir::toNativeSeparators(Q(fx->exeA)));
        QCOMPARE(w->MenuTableList->count(), 44);
    }

    // The preview follows the grid before anything is applied, and writes nothing.
    void previewFollowsEditsLiveWithoutWriting()
    {
        QVERIFY(!w->PreviewCanvas->HasLayout());  // no table yet: only the hint
        Open(fx->exeA);
        QVERIFY(!w->PreviewCanvas->HasLayout());
        Select(2);
        // The preview may be drawn a little after the edit, so these checks wait for it instead of
        // testing at once.
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        QCOMPARE(w->PreviewCanvas->Layout().screen, 2);
        const auto before = test::ReadBytes(fx->exeA);
        w->Groups->setCurrentWidget(w->PreviewPage);
        // Kept to compare later: a larger Coord Y must move the line down on the canvas, not just
        // in the layout's numbers.
        const QRectF was = w->PreviewCanvas->LineRect(3);
        QVERIFY(!was.isEmpty());

        w->Monitor->SetCell(6, 4, QStringLiteral("300"));  // row 4 = line 3, Coord Y
        QTRY_COMPARE(w->PreviewCanvas->Layout().lines[3].y, 300);
        QVERIFY(w->PreviewCanvas->LineRect(3).top() > was.top());

        // Row first here: this is the string type cell of row 4, the line that was just given Y
        // 300.
        w->Monitor->setCurrentCell(4, 1);
        QTest::mouseClick(w->MoveRowUp, Qt::LeftButton);  // the line moves up with its row
        QTRY_COMPARE(w->PreviewCanvas->Layout().lines[2].y, 300);

        w->Monitor->SetCell(6, 3, QStringLiteral("abc"));  // not a number: warned, still drawn
        QTRY_VERIFY(w->PreviewWarnings->count() > 0 &&
                    w->PreviewWarnings->item(0)->text().startsWith(QStringLiteral("Row 3: 'abc'")));
        QVERIFY(test::ReadBytes(fx->exeA) == before);

        Select(5);  // another table redraws at once
        QTRY_COMPARE(w->PreviewCanvas->Layout().screen, 5);
        QVERIFY(test::ReadBytes(fx->exeA) == before);
    }

    void clickingAPreviewLineMakesItsRowCurrent()
    {
        Open(fx->exeA);
        Select(7);
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
        int line = -1;
        for (int i = kLineCount - 1; i > 0 && line < 0; --i)
            if (!w->PreviewCanvas->LineRect(i).isEmpty())
                line = i;
        QVERIFY(line > 0);
        QTest::mouseClick(w->PreviewCanvas, Qt::LeftButton, {}, w->PreviewCanvas->LineRect(line).center().toPoint());
        QCOMPARE(w->Monitor->currentRow(), line + 1);
    }

    // Whatever happens in between, a table is only ever read and written in the executable whose
    // positions the window holds.
    void sequencesNeverMixFilesAndPositions()
    {
        // A fixed seed repeats the same 120 steps on every run, so a failure can be reproduced.
        std::mt19937 rng(99);
        const std::string files[] = {fx->exeA, fx->exeB, fx->exeR, fx->dir.File("missing.exe")};
        // What the window should be bound to. It changes below only for the two acceptable files;
        // a rejected or missing one must leave it alone.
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
                const int n = w->MenuTableList->row(w->MenuTableList->selectedItems().constFirst());
                const QString y = QString::number(static_cast<int>(rng() % 1000));
                w->Monitor->SetCell(6, 1, y);
                const auto otherFile = current == fx->exeA ? fx->exeB : fx->exeA;
                // The other executable is compared as well: a write to the wrong file would not
                // show in the table read from the current one.
                const auto otherBefore = test::ReadBytes(otherFile);
                QTest::mouseClick(w->btnSaveExe, Qt::LeftButton);
                QCOMPARE(dialogs->shown.back().text, QStringLiteral("Saved to :\r") + Q(current));
                const auto table = TableInFile(current, base, n);
                QCOMPARE(static_cast<int>(table[10 + 14] | (table[10 + 15] << 8)), y.toInt());
                QCOMPARE(test::ReadBytes(otherFile), otherBefore);
            } else if (op == 3) {
                // Leaves rows out of order for later steps, so some of the Applies may write moved
                // lines.
                QTest::mouseClick(w->MoveRowDown, Qt::LeftButton);
            }
            if (!current.empty()) {
                QCOMPARE(w->Binding().ExeFile.value_or(""), current);
                QCOMPARE(w->Binding().MenuBase, base);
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
            // The snapshot is taken before the window touches the file, to show that an
            // unsuccessful Open does not alter it.
            const auto before = test::Snapshot(c.path);
            Open(c.path);
            const test::Shown& shown = dialogs->shown.back();
            // A rejected file's text is shown as it stands; a failure's text gets a full stop
            // added, as with "Disk full" below.
            QCOMPARE(shown.text, Q(c.rejected ? c.text : c.text + "."));
            QCOMPARE(shown.failure, !c.rejected);
            QCOMPARE(shown.caption, c.rejected ? QStringLiteral("Error !!!")
                                               : FailureCaption(QCoreApplication::applicationFilePath()));
            QCOMPARE(test::Snapshot(c.path), before);
            // Checked after each bad file in turn: the first executable stays bound through the
            // whole series, not just after one failure.
            QCOMPARE(w->Binding().ExeFile.value_or(""), fx->exeA);
            QCOMPARE(w->Binding().MenuBase, fx->a.MenuBase);
            QCOMPARE(w->MenuTableList->count(), 44);
            QCOMPARE(w->edtMenuTableName->text(), name);
        }
    }

    void failureCaptionRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "/usr/lib/kelvaro/kelvaro"
                               << "kelvaro";
        QTest::newRow("dots") << "/opt/Project1.exe"
                              << "Project1";
        // Two rules in one row: everything from the first dot on is dropped, and a name all in
        // capitals is turned into "Menu". The lower-case name above stays as it is.
        QTest::newRow("upper") << "C:/Tools/MENU.ED.EXE"
                               << "Menu";
    }

    void failureCaptionRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(FailureCaption(path), caption);
    }

    void aFailureEscapingAnEventIsShown()
    {
        // Queued with a delay of 0, so it throws while QTRY_COMPARE runs the event loop. The
        // failure has to be caught around the event handler, shown in a box and leave the window
        // usable.
        QTimer::singleShot(0, [] { throw Failure("Disk full"); });
        QTRY_COMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Disk full."));
        QVERIFY(dialogs->shown[0].failure);
        QVERIFY(w->isEnabled());
    }

    void jpegDecoding()
    {
        QFile logo(QStringLiteral(":/img/logo.jpg"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QByteArray data = logo.readAll();
        QCOMPARE(DecodeJpeg(data).size(), QSize(63, 63));
        // The first half of a real JPEG has a valid beginning, so this tests that a file cut short
        // is refused and not shown in part.
        QVERIFY(DecodeJpeg(data.left(data.size() / 2)).isNull());
        QVERIFY(DecodeJpeg(QByteArray("GIF89a not a jpeg")).isNull());
        QVERIFY(DecodeJpeg(QByteArray()).isNull());
    }
};

int main(int argc, char** argv)
{
    // Has to be set before the application object exists. It fixes font scaling at 96 dots per
    // inch, so the sizes compared in the layout tests do not depend on the screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    KelvaroApplication app(argc, argv);
    // Created after the application, which widgets need for their whole life, and destroyed before
    // it.
    MainWindowTest tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "main_window_test.moc"
