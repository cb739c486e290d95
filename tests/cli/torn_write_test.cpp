// The real program killed at random moments while it writes: afterwards every file holds either
// its old or its new bytes, never a mixture, a backup is whole or absent, and nothing else is left
// beside them. KELVARO_KILLS sets how many interruptions each case of the long loop makes (a few by
// default; the CTest entry labelled "long" makes over 300 in all).
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

namespace kelvaro {
namespace {

using test::TempDir;

constexpr int kKills = 60;

// Runs the command, stops it with the signal after a random delay within about twice its usual run
// time.
void RunAndKill(const std::vector<std::string>& args, std::mt19937& rng, int usualMicros, int signal = SIGKILL)
{
    std::vector<std::string> argv{KELVARO_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    const int pid = test::StartProgram(argv);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % static_cast<unsigned>(2 * usualMicros + 1)));
    ::kill(pid, signal);
    test::WaitProgram(pid);
}

int KillsPerCase()
{
    const char* set = std::getenv("KELVARO_KILLS");
    return set && std::atoi(set) > 0 ? std::atoi(set) : 4;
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

struct Interruption {
    const char* what;
    int signal;
    bool backupThere;  // a .bak exists already, or the run makes it first
};

constexpr Interruption kInterruptions[] = {
    {"killed, making its backup", SIGKILL, false},
    {"killed, the backup there", SIGKILL, true},
    {"Ctrl+C, making its backup", SIGINT, false},
    {"terminated, making its backup", SIGTERM, false},
};

// A write to one file of a folder, interrupted again and again.
struct WriteUnderTest {
    std::string file;                 // the name of the file written, in the folder
    std::vector<std::string> args;    // the command, with the folder's paths
    std::vector<std::string> others;  // other files the folder holds throughout
    std::string oldBytes;
    const char* stopPoint;  // where the one placed stop lands inside the write (base/test_stop.h)
};

// What the interruptions met: the file old, new, and how many of the old ones were stopped inside
// the write (a temporary file or a backup made, the file not yet replaced).
struct Outcomes {
    int old = 0;
    int fresh = 0;
    int inside = 0;
};

// The write run once with the stop placed inside it, so that the loop meets that moment for sure.
void StopInside(const WriteUnderTest& write)
{
    ::setenv("KELVARO_STOP_AT", write.stopPoint, 1);
    const int exitCode = test::RunCli(write.args).exitCode;
    ::unsetenv("KELVARO_STOP_AT");
    EXPECT_EQ(exitCode, 137) << "the stop " << write.stopPoint << " was not met";
}

// After each interruption: the file old or new, its backup whole or absent, no other file but those
// of the folder and, after a SIGKILL, a temporary file of Kelvaro's own that the next write removes.
void InterruptAgainAndAgain(const TempDir& dir, const WriteUnderTest& write, std::mt19937& rng)
{
    const std::string path = dir.File(write.file);
    const std::string backup = path + ".bak";
    test::WriteText(path, write.oldBytes);
    std::filesystem::remove(std::filesystem::u8path(backup));
    const int usual = UsualMicros(write.args);
    const std::string newBytes = test::ReadText(path);
    ASSERT_NE(newBytes, write.oldBytes);
    const std::regex temporary("\\." + std::regex_replace(write.file, std::regex(R"(\.)"), R"(\.)") +
                               R"((\.bak)?\.kelvaro-\d+-[0-9a-f]+)");  // the file's or its backup's
    // One run's state after its interruption: checked, and counted.
    Outcomes outcomes;
    const auto check = [&](const Interruption& i, int n) {
        const std::string now = test::ReadText(path);
        ASSERT_TRUE(now == write.oldBytes || now == newBytes) << i.what << " " << n << ": a mixture";
        const bool backedUp = std::filesystem::exists(std::filesystem::u8path(backup));
        if (backedUp) {
            ASSERT_EQ(test::ReadText(backup), write.oldBytes) << i.what << " " << n << ": a cut backup";
        }
        bool temporaryLeft = false;
        for (const std::string& name : test::FileNamesIn(dir.Path())) {
            if (name == write.file || name == write.file + ".bak" ||
                std::find(write.others.begin(), write.others.end(), name) != write.others.end())
                continue;
            const bool leftByAKill = i.signal == SIGKILL && std::regex_match(name, temporary);
            ASSERT_TRUE(leftByAKill) << i.what << " " << n << " left " << name;
            temporaryLeft = true;
        }
        if (now == newBytes)
            ++outcomes.fresh;
        else if (++outcomes.old; temporaryLeft || (backedUp && !i.backupThere))
            ++outcomes.inside;
    };
    const auto fresh = [&](const Interruption& i) {
        test::WriteText(path, write.oldBytes);
        std::filesystem::remove(std::filesystem::u8path(backup));
        if (i.backupThere)
            test::WriteText(backup, write.oldBytes);
    };
    fresh(kInterruptions[0]);
    StopInside(write);
    check(kInterruptions[0], -1);
    for (const Interruption& i : kInterruptions) {
        for (int n = 0; n < KillsPerCase(); ++n) {
            fresh(i);
            RunAndKill(write.args, rng, usual, i.signal);
            check(i, n);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
    // A loop whose kills all fell before or after the write would prove nothing.
    EXPECT_GT(outcomes.inside, 0) << "no interruption landed inside the write";
    std::printf("%s: %d old (%d inside the write), %d new\n", write.file.c_str(), outcomes.old, outcomes.inside,
                outcomes.fresh);
    // A whole run cleans up what the kills left.
    ASSERT_EQ(test::RunCli(write.args).exitCode, 0);
    std::vector<std::string> expected = write.others;
    expected.push_back(write.file);
    expected.push_back(write.file + ".bak");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::FileNamesIn(dir.Path()), expected);
}

TEST(TornWrites, InterruptedTextWritesLeaveTheOldOrTheNewTextAndNothingElse)
{
    TempDir dir;
    test::GxtContents contents;
    for (int k = 0; k < 3000; ++k)  // a file of some size, so that the kills land inside the write
        contents.main.push_back({"K" + std::to_string(k), "A text of the game, number " + std::to_string(k)});
    WriteUnderTest write{"american.gxt",
                         {"text", "--set", dir.File("american.gxt"), "FEP_STA", "Statistics", "NEWKEY", "A new text"},
                         {},
                         test::GxtBytes(contents),
                         "before-rename"};
    std::mt19937 rng(7);
    InterruptAgainAndAgain(dir, write, rng);
}

TEST(TornWrites, InterruptedImportsLeaveTheOldOrTheNewTablesAndNothingElse)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const std::string oldExe = test::ReadText(dir.File("gta_sa.exe"));
    ASSERT_EQ(test::RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    ProfileDocument ini = ProfileDocument::FromBytes(test::ReadText(dir.File("menu.ini")));
    for (int n = 0; n < 44; ++n)
        ini.Write("Table_" + std::to_string(n), "11_LinePosY", std::to_string(2000 + n));
    test::WriteText(dir.File("menu.ini"), ini.ToBytes());
    WriteUnderTest write{
        "gta_sa.exe", {"import", dir.File("menu.ini"), dir.File("gta_sa.exe")}, {"menu.ini"}, oldExe, "after-backup"};
    std::mt19937 rng(8);
    InterruptAgainAndAgain(dir, write, rng);
}

}  // namespace
}  // namespace kelvaro
