/*
 * Runs kelvaro-cli as a separate process and pins down what a script depends on: the exit code,
 * the exact text and the stream it appears on. The locate and list tests give it synthetic
 * executables, from a few bytes up to full size. The failure and usage tests cover missing or
 * unreadable files, file permissions and wrong arguments. Exit code 1 means the file was read but
 * is not an acceptable executable, while 2 means the command could not be carried out or was
 * called wrongly.
 */
#include "tests/cli/cli_runner.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;

// Used as the size of the synthetic executable, so that the search also runs over a file with
// blocks megabytes from its start.
constexpr std::size_t kGameExeSize = 14383616;

TEST(CliLocate, PrintsBothPositionsAndTheVerdict)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const auto r = RunCli({"locate", dir.File("gta_sa.exe")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "MenuBase 4096\nPictureBase 40000\naccepted\n");
    EXPECT_EQ(r.err, "");

    test::ExeBuilder rejected(2000, 0);
    // The printed positions lie behind the start of each signature: the menu signature placed at 5
    // gives 9, the picture signature placed at 500 gives 511.
    rejected.Put(5, MenuSignatureA).Put(500, PictureSignature);
    rejected.Write(dir.File("bad.exe"));
    const auto bad = RunCli({"locate", dir.File("bad.exe")});
    EXPECT_EQ(bad.exitCode, 1);
    // For locate the positions are printed even when the file is rejected, and the verdict is part
    // of standard output. The list command reports the same verdict on standard error.
    EXPECT_EQ(bad.out, "MenuBase 9\nPictureBase 511\nInvalid gta_sa.exe !\n");
}

TEST(CliList, ListsTheGameTablesOfAFullSizeExecutable)
{
    TempDir dir;
    test::ExeLayout layout;
    // Here the picture block comes before the menu block, the reverse of the default layout with
    // 4096 and 40000, so finding them must not depend on their order.
    layout.size = kGameExeSize;
    layout.MenuBase = 0x4CE008;  // the block's place in the 1.0 executable's .data section
    layout.PictureBase = 0x1A5F00;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));

    const auto located = RunCli({"locate", dir.File("gta_sa.exe")});
    // The positions are printed in decimal: 0x4CE008 has to appear as 5038088.
    EXPECT_EQ(located.out, "MenuBase " + std::to_string(layout.MenuBase) + "\nPictureBase " +
                               std::to_string(layout.PictureBase) + "\naccepted\n");

    const auto r = RunCli({"list", dir.File("gta_sa.exe")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    // Only text that ends in a newline becomes a line, so a last line without one would be missing
    // from the count below.
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.out.substr(start, end - start));
    // This has to stop the test on failure, because the checks below index up to lines[43].
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0], "0) Stats");
    EXPECT_EQ(lines[42], "42) Special Table");
    EXPECT_EQ(lines[43], "43) Special Table");
    for (int n = 0; n < 44; ++n)
        EXPECT_EQ(lines[static_cast<std::size_t>(n)].rfind(std::to_string(n) + ") ", 0), 0u)
            << lines[static_cast<std::size_t>(n)];
}

TEST(CliList, UnknownKeysGiveAnEmptyLabel)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const auto r = RunCli({"list", dir.File("gta_sa.exe")});
    ASSERT_EQ(r.exitCode, 0);
    // The 14 characters are 9 for the first line, 4 for the second and the 2 that opens the third.
    // They show that a table with an unknown key keeps its number and its line, with nothing after
    // the space.
    EXPECT_EQ(r.out.substr(0, 14), "0) Stats\n1) \n2");
}

TEST(CliList, RejectionGoesToStandardError)
{
    TempDir dir;
    test::ExeBuilder(10, 0).Write(dir.File("ten.exe"));
    const auto r = RunCli({"list", dir.File("ten.exe")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Invalid gta_sa.exe !\n");
}

TEST(CliFailures, EachFailureIsOneLineWithItsFullStop)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    test::ExeLayout layout;
    // The size ends the file exactly where the picture block ends, so removing one byte cuts into
    // that block and nothing else.
    layout.size = static_cast<std::size_t>(layout.PictureBase) + 317;
    auto bytes = test::GoodExecutable(layout).Bytes();
    bytes.pop_back();  // the picture block one byte short
    test::WriteBytes(dir.File("short.exe"), bytes);
    // A missing file in an existing folder and a path through a missing folder have different
    // messages. A folder given as the file counts as denied access.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"locate", dir.File("missing.exe")}, "File not found.\n"},
        {{"list", dir.File("missing.exe")}, "File not found.\n"},
        {{"locate", dir.File("nofolder/gta_sa.exe")}, "Invalid filename.\n"},
        {{"list", dir.File("folder")}, "File access denied.\n"},
        {{"list", dir.File("short.exe")}, "Read beyond end of file.\n"},
    };
    for (const auto& [args, err] : cases) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_EQ(r.out, "") << args[1];
        EXPECT_EQ(r.err, args[1] + ": " + err) << args[1];  // the file named, as the user gave it
    }
}

// A game installed where only an administrator writes: read by every reading command, and refused
// by import, which writes it.
TEST(CliFailures, AReadOnlyFileIsReadButNotWritten)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine runs as the machine's user, and root may write a read-only file";
#else
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    // The export has to come before the file is made read-only, and it gives the import below a
    // valid INI, so that only the executable can be the cause of its failure.
    ASSERT_EQ(RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    ASSERT_EQ(::chmod(dir.File("gta_sa.exe").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.File("menu.ini").c_str(), 0644), 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"locate", dir.File("gta_sa.exe")},
                                                 {"list", dir.File("gta_sa.exe")},
                                                 {"pictures", dir.File("gta_sa.exe")},
                                                 {"map", dir.File("gta_sa.exe")},
                                                 {"layout", dir.File("gta_sa.exe"), "4"},
                                                 {"scene", dir.File("gta_sa.exe"), "4"}}) {
        // Root could open the file for writing despite mode 0444, so the commands run as an
        // ordinary user. A command that asked for write access just to read would fail here.
        const auto r = test::RunCliUnprivileged(args);
        EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.err;
        EXPECT_NE(r.out, "") << args[0];
    }
    // Without a backup step the refusal can only come from opening the executable itself.
    const auto import =
        test::RunCliUnprivileged({"import", "--no-backup", dir.File("menu.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(import.exitCode, 2);
    EXPECT_EQ(import.err, dir.File("gta_sa.exe") + ": File access denied.\n");
#endif
}

TEST(CliUsage, HelpAndWrongUsage)
{
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("locate EXE"), std::string::npos);
    // The cases are no command, a missing argument, an unknown command and one argument too many.
    // The first element names its type because the list's type cannot be deduced from bare braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"locate"}, {"bogus", "x"}, {"list", "a", "b"}}) {
        // The checks below print no args[0] on failure, since the first case has no arguments at
        // all.
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: kelvaro-cli"), std::string::npos);
    }
}

// A wrong use says what is wrong first, then a short usage; no command is run.
TEST(CliUsage, TheReasonComesBeforeAShortUsage)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const std::string exe = dir.File("gta_sa.exe");
    // The numbers are the first ones out of range: rows end at 12 and tables at 43. The file a.gxt
    // is never created, so the text cases also show that the arguments are judged before the file
    // is opened.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "No command given."},
        {{"bogus", "x"}, "bogus is not a command."},
        {{"list", "a", "b"}, "list takes EXE."},
        {{"scene", exe, "4", "--current", "13"}, "13 is not a row (1..12)"},
        {{"scene", exe, "4", "--language", "klingon"},
         "klingon is not a language (american, french, german, italian, spanish)"},
        {{"scene", exe, "4", "--colour", "red"}, "--colour is not an option of scene."},
        {{"scene", exe, "4", "--game"}, "--game needs a value."},
        {{"scene", exe, "44"}, "44 is not a table number (0..43)"},
        {{"text", "--set", dir.File("a.gxt"), "FEP_STA"},
         "text --set takes a GXT file and at least one KEY TEXT pair."},
        {{"text", "--set", dir.File("a.gxt"), "FEP_STA", "x", "FEP_OPT"}, "text --set: the key FEP_OPT has no text."},
    };
    for (const auto& [args, reason] : cases) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << reason;
        EXPECT_EQ(r.out, "") << reason;
        // Comparing the whole of standard error proves that the reason comes first and that the
        // full command list is not printed.
        EXPECT_EQ(r.err, reason + "\nUsage: kelvaro-cli COMMAND ARGUMENTS (kelvaro-cli --help lists the commands)\n");
    }
}

}  // namespace
}  // namespace kelvaro
