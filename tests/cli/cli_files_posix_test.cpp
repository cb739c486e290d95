// The command line on what POSIX systems have around a game's files: folders, devices and named pipes
// given as files, a program's output read through a pipe, a dictionary that is no file, the block on
// the disk before import says it is done, and a file's other hard links.
#include "ini/profile_document.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"
#include "tests/support/game/gxt_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;

std::string Gxt(const std::string& key, const std::string& text)
{
    test::GxtContents contents;
    contents.main = {{key, text}};
    return test::GxtBytes(contents);
}

struct FileCase {
    std::vector<std::string> args;
    std::string err;
};

// Each is refused at once, by name, with nothing written; a pipe nobody writes into never blocks.
TEST(CliFiles, FoldersDevicesAndEmptyPipesAreRefusedByName)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const auto exeBefore = test::ReadBytes(dir.File("gta_sa.exe"));
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const FileCase cases[] = {
        {{"text", folder, "FEP_STA"}, folder + " is a folder.\n"},
        {{"text", "/dev/zero", "FEP_STA"}, "/dev/zero is not a file.\n"},
        {{"text", fifo, "FEP_STA"}, fifo + " is not a San Andreas PC GXT file.\n"},
        {{"text", "--set", fifo, "FEP_STA", "x"}, "Unable to write " + fifo + "; nothing was written.\n"},
        {{"import", folder, dir.File("gta_sa.exe")}, folder + " is a folder.\n"},
        {{"import", "/dev/zero", dir.File("gta_sa.exe")}, "/dev/zero is not a file.\n"},
        {{"import", fifo, dir.File("gta_sa.exe")},
         fifo + " holds no Table_0 .. Table_43 section; nothing was written.\n"},
        {{"export", dir.File("gta_sa.exe"), folder}, "Unable to write to " + folder + ".\n"},
    };
    for (const FileCase& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
    }
    EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe")), exeBefore);
    EXPECT_EQ(test::FileNamesIn(dir.Path()), (std::vector<std::string>{"folder", "gta_sa.exe", "pipe"}));
}

// A shell's process substitution hands a pipe that a program writes into: it is read to its end.
TEST(CliFiles, AProgramsOutputIsReadThroughAPipe)
{
    TempDir dir;
    test::WriteText(dir.File("american.gxt"), Gxt("FEP_STA", "Stats"));
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    ASSERT_EQ(RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    const std::string cli = KELVARO_CLI_PATH;
    const auto text =
        test::RunProgram({"/bin/bash", "-c", "\"$0\" text <(cat \"$1\") FEP_STA", cli, dir.File("american.gxt")});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, "Stats\n");
    const auto import = test::RunProgram({"/bin/bash", "-c", "\"$0\" import --no-backup <(cat \"$1\") \"$2\"", cli,
                                          dir.File("menu.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out, "Imported 44 tables into " + dir.File("gta_sa.exe") + ".\n");
}

// The program's own Data/GXTKeys.ini turned into a folder: no names for the keys, and no abort.
TEST(CliFiles, ADictionaryThatIsAFolderIsAnEmptyOne)
{
    TempDir dir;
    const std::string copy = dir.File("kelvaro-cli");
    std::filesystem::copy_file(KELVARO_CLI_PATH, copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(dir.File("Data/GXTKeys.ini"));
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const auto r = test::RunProgram({copy, "list", dir.File("gta_sa.exe")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "0) ");  // a key without a name
}

// Import writes the block and has it on the disk (fdatasync) before it exits saying so.
TEST(CliFiles, TheBlockIsOnTheDiskBeforeImportSaysItIsDone)
{
    if (::access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is not installed";
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    ASSERT_EQ(RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    const auto traced = test::RunProgram(
        {"/usr/bin/strace", "-f", "-e", "trace=pwrite64,fdatasync,fsync,exit_group", "-o", dir.File("trace"),
         KELVARO_CLI_PATH, "import", "--no-backup", dir.File("menu.ini"), dir.File("gta_sa.exe")},
        {"ASAN_OPTIONS=detect_leaks=0"});  // the leak checker cannot run traced
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    std::ifstream in(dir.File("trace"));
    std::string line;
    std::string blockFd;
    bool flushed = false;
    const std::regex write(R"(pwrite64\((\d+), .*, 9944, \d+\) += 9944)");
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, write)) {
            blockFd = m[1];
        } else if (!blockFd.empty() && line.find("fdatasync(" + blockFd + ")") != std::string::npos &&
                   line.find("= 0") != std::string::npos) {
            flushed = true;
        } else if (line.find("exit_group") != std::string::npos) {
            EXPECT_TRUE(flushed) << "the program ended before the block was flushed";
        }
    }
    EXPECT_FALSE(blockFd.empty()) << "no write of the 9,944-byte block";
    EXPECT_TRUE(flushed);
}

TEST(CliFiles, ATextWriteSaysWhenOtherHardLinksKeepTheOldBytes)
{
    TempDir dir;
    test::WriteText(dir.File("american.gxt"), Gxt("FEP_STA", "Stats"));
    ASSERT_EQ(::link(dir.File("american.gxt").c_str(), dir.File("copy.gxt").c_str()), 0);
    const auto r = RunCli({"text", "--set", "--no-backup", dir.File("american.gxt"), "FEP_STA", "New"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "american.gxt had other hard links; they still hold the old bytes.\n");
    EXPECT_EQ(RunCli({"text", dir.File("copy.gxt"), "FEP_STA"}).out, "Stats\n");
    EXPECT_EQ(RunCli({"text", dir.File("american.gxt"), "FEP_STA"}).out, "New\n");
}

}  // namespace
}  // namespace kelvaro
