// What every window test program shares: a folder with dictionaries and executables, the main
// window and its About window shown with fake dialogs, and the ways a test drives and reads them.
#pragma once

#include "base/failure.h"
#include "exe/find.h"
#include "exe/menu_export.h"
#include "ini/profile_document.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/bad_executables.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/ui/fake_dialogs.h"
#include "ui/app/kelvaro_application.h"
#include "ui/common/failure_report.h"
#include "ui/common/frm_about.h"
#include "ui/common/jpeg_image.h"
#include "ui/main_window/frm_main.h"

#include <QDir>
#include <QMimeData>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <random>

namespace kelvaro {

// The window's inner state, which a user sees only through its controls.
struct WindowProbe {
    static WindowState State(const TFrmMain& w) { return w.state_; }
    static const ExeBinding& Binding(const TFrmMain& w) { return w.binding_; }
    static const MenuLayout& Layout(const MenuPreview& p) { return p.layout_; }
};

}  // namespace kelvaro

using namespace kelvaro;
using kelvaro::test::FakeDialogs;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A folder with Data/ dictionaries, two accepted executables at different positions and a rejected one.
struct Fixture {
    Fixture()
    {
        QDir().mkpath(Q(dir.File("Data")));
        test::WriteText(dir.File("Data/GXTKeys.ini"), "[KEYS]\r\nFEP_STA=Stats\r\nL2_3=Line three\r\n");
        test::WriteText(dir.File("Data/StringTypes.ini"), "[KEYS]\r\n5=Open menu\r\n7=Seven\r\n");
        test::GoodExecutable(a).Write(exeA);
        b.MenuBase = 9000;
        b.PictureBase = 30000;
        b.tables[1].TableNameGxt = "OTHER";
        test::GoodExecutable(b).Write(exeB);
        test::ExeBuilder rejected(4000, 0);
        rejected.Put(100, PictureSignature).Put(5, MenuSignatureA);  // MenuBase 9: rejected
        rejected.Write(exeR);
    }
    test::TempDir dir;
    test::ExeLayout a;
    test::ExeLayout b;
    std::string exeA = dir.File("a_gta_sa.exe");
    std::string exeB = dir.File("b_gta_sa.exe");
    std::string exeR = dir.File("rejected.exe");
};

// The base of every window test class: before each test function a fresh folder and window, after it
// nothing left. A class that needs more in init() defines its own and calls SetUpWindow first.
class WindowFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<TFrmMain> w;
    std::unique_ptr<TFrmAbout> about;

    template <class T>
    T* Find(const char* name)
    {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found && w->objectName() == QLatin1String(name))
            found = qobject_cast<T*>(w.get());
        return found;
    }

    void Open(const std::string& path)
    {
        dialogs->answers.push_back(Q(path));
        QTest::mouseClick(w->btnExecute, Qt::LeftButton);
    }

    void Select(int n)
    {
        QListWidgetItem* item = w->MenuTableList->item(n);
        QTest::mouseClick(w->MenuTableList->viewport(), Qt::LeftButton, {},
                          w->MenuTableList->visualItemRect(item).center());
    }

    QString Cell(int c, int r) { return w->Monitor->Cell(c, r); }

    void SetCurrent(int c, int r) { w->Monitor->setCurrentCell(r, c); }

    std::vector<std::uint8_t> TableInFile(const std::string& path, std::int32_t base, int n)
    {
        const auto bytes = test::ReadBytes(path);
        const auto start = static_cast<std::size_t>(TablePosition(base, n));
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(start),
                                         bytes.begin() + static_cast<long>(start + kTableSize));
    }

    // An executable with the game's stock tables, gta_sa.exe in the fixture's folder.
    std::string StockExe()
    {
        test::ExeLayout layout;
        layout.tables = test::GameTables();
        test::GoodExecutable(layout).Write(fx->dir.File("gta_sa.exe"));
        return fx->dir.File("gta_sa.exe");
    }

    // The fixture's folder as a game folder with the shipped texts in each language, a small font
    // and small pictures; then the stock executable opened there with table n shown.
    std::string OpenStockInGameFolder(int n, const std::vector<std::string>& languages = {"american"})
    {
        for (const std::string& language : languages) {
            test::GameFolderPlan plan;
            plan.language = language;
            plan.atlasSize = 128;
            plan.pictureSize = 16;
            plan.texts = test::ShippedKeyTexts();
            test::WriteGameFolder(fx->dir.Path(), plan);
        }
        const std::string exe = StockExe();
        Open(exe);
        Select(n);
        return exe;
    }

    std::vector<std::uint8_t> Encoded(const MenuTable& t)
    {
        const auto b = EncodeTable(t);
        return std::vector<std::uint8_t>(b.begin(), b.end());
    }

    void SetUpWindow()
    {
        fx = std::make_unique<Fixture>();
        qputenv("HOME", QByteArray::fromStdString(fx->dir.Path()));
        // The preview's remembered choices go to this test's own folder, never the user's.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(fx->dir.File("config")));
        dialogs = std::make_unique<FakeDialogs>();
        SetFailureDialogs(dialogs.get());
        w = std::make_unique<TFrmMain>(*dialogs, fx->dir.Path() + "/");
        about = std::make_unique<TFrmAbout>(w.get(), *dialogs);
        w->SetAbout(about.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void TearDownWindow()
    {
        about.reset();
        w.reset();
        SetFailureDialogs(nullptr);
        dialogs.reset();
        fx.reset();
    }

    // A write's message when it was the first write to exe: the backup sentence follows.
    static QString WithBackupNote(const QString& message, const std::string& exe)
    {
        return message + QStringLiteral("\rA backup was saved as ") +
               QString::fromStdString(std::filesystem::u8path(exe).filename().u8string()) + QStringLiteral(".bak.");
    }

    static bool HasBackup(const std::string& exe) { return QFile::exists(Q(exe + ".bak")); }

    WindowState State() const { return WindowProbe::State(*w); }
    const ExeBinding& Binding() const { return WindowProbe::Binding(*w); }
    const MenuLayout& PreviewLayout() const { return WindowProbe::Layout(*w->PreviewCanvas); }

private slots:
    void init() { SetUpWindow(); }
    void cleanup() { TearDownWindow(); }
};

// The main function of a window test program: the program's application object, 96 dpi.
#define KELVARO_WINDOW_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv)                            \
    {                                                          \
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); \
        KelvaroApplication app(argc, argv);                    \
        TestClass tc;                                          \
        return QTest::qExec(&tc, argc, argv);                  \
    }
