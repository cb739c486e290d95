/*
 * Runs kelvaro-cli as a separate process on synthetic executables and checks its exit code, its
 * two output streams and the bytes it leaves on disk. The pictures tests look at how numbers are
 * printed. The export and import tests follow the menu tables out to an INI file, change a value
 * there and carry it back into the executable. The executable's bytes are read before an import,
 * because only a comparison with them shows exactly what was written, or that nothing was. An
 * executable that is not recognised gives exit code 1, the other failures here give 2.
 */
#include "exe/menu_export.h"
#include "ini/profile_document.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/bad_executables.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

using test::RunCli;
using test::TempDir;

// The default picture block as printed in a locale with a decimal point. The values are
// single-precision floats shown with up to 15 significant digits, so the float nearest 1.1 appears
// as 1.10000002384186 and the one nearest 0.1 as 0.100000001490116.
const char* const kPictureLines = "640\n0.5\n-12.25\n1.10000002384186\n0.100000001490116\n448\n1\n2\n3\n4\n5\n";

TEST(CliPictures, PrintsTheElevenValuesInTheLocalesForm)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    // LC_ALL is set for the child alone, so the expected decimal point does not depend on the
    // locale of the machine running the tests.
    const auto r = RunCli({"pictures", dir.File("gta_sa.exe")}, {"LC_ALL=C"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kPictureLines);

#ifdef _WIN32
    // The skip returns from the test here, after the checks in the C locale have run.
    GTEST_SKIP() << "a comma locale cannot be chosen for one program under Wine";
#endif
    // A comma locale, built for this test only.
    const auto made = test::RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", dir.File("de_DE.UTF-8")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // LOCPATH makes the C library look for locales in the temporary folder, and LC_ALL has to
    // match the name the locale was built under there.
    const auto comma = RunCli({"pictures", dir.File("gta_sa.exe")}, {"LOCPATH=" + dir.Path(), "LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(comma.out, "640\n0,5\n-12,25\n1,10000002384186\n0,100000001490116\n448\n1\n2\n3\n4\n5\n");
}

TEST(CliPictures, ASignallingNotANumberShowsNan)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.pictures[3] = std::nanf("");
    auto b = test::GoodExecutable(layout);
    // The bytes are 0x7F800001 in little-endian order: exponent bits all set, a fraction of 1 and
    // the quiet bit clear, which is a signalling NaN. They are put in raw because passing such a
    // value through a float can turn it into a quiet one.
    b.Put(static_cast<std::size_t>(layout.PictureBase + 116), std::vector<std::uint8_t>{0x01, 0x00, 0x80, 0x7F});
    b.Write(dir.File("gta_sa.exe"));
    const auto r = RunCli({"pictures", dir.File("gta_sa.exe")}, {"LC_ALL=C"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "640\n0.5\n-12.25\nNAN\n0.100000001490116\n448\n1\n2\n3\n4\n5\n");
}

TEST(CliExportImport, RoundTripThroughTheProgram)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    test::GoodExecutable(layout).Write(dir.File("gta_sa.exe"));
    const auto before = test::ReadBytes(dir.File("gta_sa.exe"));

    const auto exported = RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out + exported.err, "");
    std::string ini = test::ReadText(dir.File("menu.ini"));
    // rfind with position 0 tests for a prefix, so the export has to begin with this section,
    // without a byte order mark or blank line, and end its lines with CRLF.
    EXPECT_EQ(ini.rfind("[Table_0]\r\nTableNameGxt=FEP_STA\r\nUnkByte1=42\r\n", 0), 0u);

    // Edit one value in the INI and bring it back.
    const std::string from = "[Table_2]\r\nTableNameGxt=" + layout.tables[2].TableNameGxt + "\r\n";
    // The section header is part of the searched text, so only table 2 can match. If the export's
    // wording changed, find would give npos and replace would throw, so an unedited INI never gets
    // as far as the import.
    ini.replace(ini.find(from), from.size(), "[Table_2]\r\nTableNameGxt=NEWNAME\r\n");
    test::WriteText(dir.File("menu.ini"), ini);
    const auto imported = RunCli({"import", dir.File("menu.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // The first write keeps a copy of the file as it was, and says so.
    EXPECT_EQ(imported.out + imported.err,
              "A backup was saved as gta_sa.exe.bak.\nImported 44 tables into " + dir.File("gta_sa.exe") + ".\n");
    EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe.bak")), before);
    auto expected = before;
    // The name is the first field of a table, so table 2's name starts two whole tables after
    // MenuBase.
    const std::size_t name = static_cast<std::size_t>(layout.MenuBase) + 2 * kTableSize;
    const std::string newName = "NEWNAME";
    std::copy(newName.begin(), newName.end(), expected.begin() + static_cast<std::ptrdiff_t>(name));
    // NEWNAME fills offsets 0 to 6 and the terminator takes offset 7. Comparing the whole file
    // then proves that the import kept every other byte.
    expected[name + 7] = 0;
    EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe")), expected);

    // A later run keeps the first backup as it is.
    const auto again = RunCli({"import", dir.File("menu.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out + again.err, "Imported 44 tables into " + dir.File("gta_sa.exe") + ".\n");
    // The executable already holds NEWNAME by now, so a backup made again would differ from the
    // first bytes.
    EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe.bak")), before);
}

TEST(CliExportImport, ABackupCanBeSkipped)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const auto before = test::ReadBytes(dir.File("gta_sa.exe"));
    ASSERT_EQ(RunCli({"export", dir.File("gta_sa.exe"), dir.File("menu.ini")}).exitCode, 0);
    ProfileDocument ini = ProfileDocument::FromBytes(test::ReadText(dir.File("menu.ini")));
    // The value has to differ from the exported one, or the last check could not tell a written
    // file from an untouched one.
    ini.Write("Table_3", "1_LinePosX", "123");
    test::WriteText(dir.File("menu.ini"), ini.ToBytes());

    const auto skipped = RunCli({"import", "--no-backup", dir.File("menu.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
    EXPECT_EQ(skipped.out + skipped.err, "Imported 44 tables into " + dir.File("gta_sa.exe") + ".\n");
    EXPECT_FALSE(test::Exists(dir.File("gta_sa.exe.bak")));
    EXPECT_NE(test::ReadBytes(dir.File("gta_sa.exe")), before);
}

#ifndef _WIN32
// The executable may be written but its folder takes no new file: no backup, so no change.
TEST(CliExportImport, AnExecutableWhoseBackupCannotBeMadeIsNotWritten)
{
    TempDir dir;
    const std::string folder = dir.File("game");
    std::filesystem::create_directory(folder);
    test::GoodExecutable().Write(folder + "/gta_sa.exe");
    const auto before = test::ReadBytes(folder + "/gta_sa.exe");
    ASSERT_EQ(RunCli({"export", folder + "/gta_sa.exe", dir.File("menu.ini")}).exitCode, 0);
    // With an unchanged value the executable would stay the same even if it were written, and the
    // comparison below would prove nothing.
    ProfileDocument ini = ProfileDocument::FromBytes(test::ReadText(dir.File("menu.ini")));
    ini.Write("Table_3", "1_LinePosX", "123");
    test::WriteText(dir.File("menu.ini"), ini.ToBytes());
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(dir.File("menu.ini").c_str(), 0644);
    ::chmod((folder + "/gta_sa.exe").c_str(), 0666);
    ::chmod(folder.c_str(), 0555);

    // Root ignores permission bits, so the command runs as another user. That user can read the
    // INI (0644) and write the executable (0666), but 0555 on the folder stops the .bak from being
    // created. Write permission returns before the checks, since files cannot be removed from a
    // folder without it.
    const auto r = test::RunCliUnprivileged({"import", dir.File("menu.ini"), folder + "/gta_sa.exe"});
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Unable to write the backup " + folder + "/gta_sa.exe.bak; nothing was written.\n");
    EXPECT_EQ(test::ReadBytes(folder + "/gta_sa.exe"), before);
    EXPECT_FALSE(test::Exists(folder + "/gta_sa.exe.bak"));
}
#endif

TEST(CliExportImport, FailuresAndRejections)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    test::ExeBuilder(100, 0).Write(dir.File("bad.exe"));
    // The folder none was never created, so the INI cannot be opened for writing.
    const auto unwritable = RunCli({"export", dir.File("gta_sa.exe"), dir.File("none/menu.ini")});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_EQ(unwritable.err, "Unable to write to " + dir.File("none/menu.ini") + ".\n");
    EXPECT_EQ(unwritable.out, "");

    // A value that does not convert is named by its file, section and key, its bytes shown as they are.
    ASSERT_EQ(RunCli({"export", dir.File("gta_sa.exe"), dir.File("values.ini")}).exitCode, 0);
    const std::string exported = test::ReadText(dir.File("values.ini"));
    // Each value just breaks its rule or plainly exceeds it: 256 is one above a byte, 40000 is
    // above a signed 16-bit number, NINECHARS has nine characters. The text with a zero byte needs
    // its length of 3, or the string would end after the 1, and its literal is split so that the 2
    // is not read as part of the octal escape.
    const std::pair<std::pair<const char*, std::string>, std::string> values[] = {
        {{"UnkByte1", "256"}, "Table_3, UnkByte1: 256 is not 0..255"},
        {{"4_LinePosX", "40000"}, "Table_3, 4_LinePosX: 40000 is not -32768..32767"},
        {{"4_LinePosY", std::string("1\0"
                                    "2",
                                    3)},
         "Table_3, 4_LinePosY: '1\\x002' is not a whole number"},
        {{"2_LineTextGXT", "NINECHARS"}, "Table_3, 2_LineTextGXT: 'NINECHARS' is longer than 8 characters"},
    };
    for (const auto& [value, located] : values) {
        // Every round starts from the untouched export, so an INI never carries two bad values and
        // the message can only name the one under test.
        ProfileDocument doc = ProfileDocument::FromBytes(exported);
        doc.Write("Table_3", value.first, value.second);
        test::WriteText(dir.File("values.ini"), doc.ToBytes());
        const auto r = RunCli({"import", "--no-backup", dir.File("values.ini"), dir.File("gta_sa.exe")});
        EXPECT_EQ(r.exitCode, 2) << value.first;
        EXPECT_EQ(r.err, dir.File("values.ini") + ": " + located + "; nothing was written.\n") << value.first;
    }

    test::WriteText(dir.File("bad.ini"), "[Table_0]\r\nUnkByte1=1\r\n");
    const auto before = test::ReadBytes(dir.File("gta_sa.exe"));
    const auto lacking = RunCli({"import", dir.File("bad.ini"), dir.File("gta_sa.exe")});
    EXPECT_EQ(lacking.exitCode, 2);
    EXPECT_EQ(lacking.err, "Section Table_0 lacks the key TableNameGxt.\n");
    EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe")), before);

    // The import pairs a faulty INI with a faulty executable, and the message about the executable
    // has to win.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", dir.File("bad.exe"), dir.File("x.ini")},
          {"import", dir.File("bad.ini"), dir.File("bad.exe")},
          {"pictures", dir.File("bad.exe")}}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_EQ(r.err, "Invalid gta_sa.exe !\n") << args[0];
        EXPECT_EQ(r.out, "");
    }
    // A rejected export leaves no INI behind, not even an empty one.
    EXPECT_FALSE(test::Exists(dir.File("x.ini")));
}

}  // namespace
}  // namespace kelvaro
