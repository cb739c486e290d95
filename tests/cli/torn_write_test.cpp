// The real program killed at random moments while it writes: afterwards every file holds either
// its old or its new bytes, never a mixture.
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace kelvaro {
namespace {

using test::TempDir;

constexpr int kKills = 60;

// Runs the command, kills it after a random delay within about twice its usual run time.
void RunAndKill(const std::vector<std::string>& args, std::mt19937& rng, int usualMicros)
{
    std::vector<std::string> argv{KELVARO_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const int pid = test::StartProgram(argv);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned>(2 * usualMicros + 1)));
    ::kill(pid, SIGKILL);
    test::WaitProgram(pid);
}

int UsualMicros(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::RunCli(args).exitCode, 0);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

TEST(TornWrites, AKilledExportLeavesTheOldOrTheNewFile)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const std::string oldIni = "; mine\r\n[Table_3]\r\nExtra=1\r\nUnkByte1=77\r\n[Other]\r\nx=y\r\n";
    test::WriteText(dir.File("menu.ini"), oldIni);
    const std::vector<std::string> args{"export", dir.File("gta_sa.exe"), dir.File("menu.ini")};
    const int usual = UsualMicros(args);
    const std::string newIni = test::ReadText(dir.File("menu.ini"));
    ASSERT_NE(newIni, oldIni);

    std::mt19937 rng(5);
    int sawOld = 0;
    int sawNew = 0;
    for (int i = 0; i < kKills; ++i) {
        test::WriteText(dir.File("menu.ini"), oldIni);
        RunAndKill(args, rng, usual);
        const std::string now = test::ReadText(dir.File("menu.ini"));
        ASSERT_TRUE(now == oldIni || now == newIni) << "kill " << i << " left a mixture";
        (now == oldIni ? sawOld : sawNew)++;
    }
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
}

TEST(TornWrites, AKilledImportLeavesTheOldOrTheNewTables)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const auto oldExe = test::ReadBytes(dir.File("gta_sa.exe"));
    ASSERT_EQ(test::RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    // Change a value in every table, so that a partial write would show.
    ProfileDocument ini = ProfileDocument::FromBytes(test::ReadText(dir.File("menu.ini")));
    for (int n = 0; n < 44; ++n)
        ini.Write("Table_" + std::to_string(n), "11_LinePosY", std::to_string(1000 + n));
    test::WriteText(dir.File("menu.ini"), ini.ToBytes());

    const std::vector<std::string> args{"import", dir.File("menu.ini"), dir.File("gta_sa.exe")};
    const int usual = UsualMicros(args);
    const auto newExe = test::ReadBytes(dir.File("gta_sa.exe"));
    ASSERT_NE(newExe, oldExe);

    std::mt19937 rng(6);
    for (int i = 0; i < kKills; ++i) {
        test::WriteBytes(dir.File("gta_sa.exe"), oldExe);
        RunAndKill(args, rng, usual);
        const auto now = test::ReadBytes(dir.File("gta_sa.exe"));
        ASSERT_TRUE(now == oldExe || now == newExe) << "kill " << i << " left a mixture";
    }
}

}  // namespace
}  // namespace kelvaro
