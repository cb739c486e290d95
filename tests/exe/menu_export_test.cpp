/*
 * Checks the way of the menu tables from an executable into an INI file and back. The fixture
 * writes a test executable, opens a binding to it, and lets each test export or import through
 * that binding, then compares whole files byte for byte. Failing cases also check that the target
 * still holds what it held before. The later tests build their own executables, for keys that are
 * hard to store and for INI files without a usable section.
 */
#include "exe/menu_export.h"
#include "base/failure.h"
#include "exe/table_texts.h"
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/bad_executables.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::Exists;
using test::FailsWith;
using test::TempDir;

// The sections as the export writes them into an empty file.
std::string ExpectedSections(const std::vector<MenuTable>& tables)
{
    std::string out;
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const MenuTable& t = tables[n];
        // The order of these keys is part of the expectation, since the result is compared as one
        // string. The reserved byte of a line has no key, so an export cannot carry it.
        out += "[Table_" + std::to_string(n) + "]\r\nTableNameGxt=" + t.TableNameGxt +
               "\r\nUnkByte1=" + std::to_string(t.UnkByte1) + "\r\nUnkByte2=" + std::to_string(t.UnkByte2) + "\r\n";
        for (int k = 0; k < kLineCount; ++k) {
            const MenuLine& l = t.lines[static_cast<std::size_t>(k)];
            const std::string p = std::to_string(k);
            out += p + "_LineType=" + std::to_string(l.LineType) + "\r\n" + p + "_LineTextGXT=" + l.LineTextGXT +
                   "\r\n" + p + "_LineUnk=" + std::to_string(l.LineUnk) + "\r\n" + p +
                   "_LineDestMenu=" + std::to_string(l.LineDestMenu) + "\r\n" + p +
                   "_LinePosX=" + std::to_string(l.LinePosX) + "\r\n" + p + "_LinePosY=" + std::to_string(l.LinePosY) +
                   "\r\n" + p + "_LineAligment=" + std::to_string(l.LineAligment) + "\r\n";
        }
    }
    return out;
}

class MenuExport : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the tables must be complete before the executable is written, and the
        // file must exist before it is opened. 200 fits only an unsigned byte, and -32768 is the
        // lowest 16-bit value, so a wrong signedness or width would show in the text.
        layout.tables = test::GameTables();
        layout.tables[3].lines[2].LineType = 200;
        layout.tables[3].lines[2].LinePosX = -32768;
        test::GoodExecutable(layout).Write(exe);
        binding = test::OpenedBinding(exe);
    }

    // Must stay declared before exe and ini: members are initialised in declaration order, and
    // both paths are made from dir.
    TempDir dir;
    test::ExeLayout layout;
    std::string exe = dir.File("gta_sa.exe");
    std::string ini = dir.File("menu.ini");
    ExeBinding binding;
};

TEST_F(MenuExport, AFreshFileHoldsAll44SectionsInOrder)
{
    ExportMenuTables(binding, ini);
    const std::string text = test::ReadText(ini);
    EXPECT_EQ(text, ExpectedSections(layout.tables));
    // An empty name still gets its key line, with nothing after the equals sign.
    EXPECT_NE(text.find("[Table_42]\r\nTableNameGxt=\r\n"), std::string::npos);
    EXPECT_NE(text.find("2_LineType=200\r\n"), std::string::npos);
    EXPECT_NE(text.find("2_LinePosX=-32768\r\n"), std::string::npos);
    // 3 keys for the table itself and 7 for each of its 12 lines: 3 + 12 * 7 = 87.
    EXPECT_EQ(TableKeyNames().size(), 87u);
}

TEST_F(MenuExport, AnExistingFileKeepsWhatTheExportDoesNotWrite)
{
    // The section is spelled table_3 in lower case, which the export must recognise as its own
    // Table_3. Table_44 lies one past the last table, number 43, and so counts as foreign text.
    const std::string before =
        "; my notes\r\n[Settings]\r\nmode = fast\r\n\r\n[table_3]\r\nMyKey=1\r\nUnkByte1=999\r\n;end\r\n"
        "[Table_44]\r\nTableNameGxt=KEEP\r\n";
    test::WriteText(ini, before);
    ExportMenuTables(binding, ini);
    const std::string after = test::ReadText(ini);
    // Table_3 updated in place, its own key kept, the new keys after its last entry.
    const std::string table3 = "[table_3]\r\nMyKey=1\r\nUnkByte1=" + std::to_string(layout.tables[3].UnkByte1) +
                               "\r\nTableNameGxt=" + layout.tables[3].TableNameGxt + "\r\nUnkByte2=";
    // rfind with position 0 can match only at the start, so this is a test for a prefix. UnkByte1
    // keeps its place after MyKey with the new value instead of 999, and the missing keys follow
    // it.
    EXPECT_EQ(after.rfind("; my notes\r\n[Settings]\r\nmode = fast\r\n\r\n" + table3, 0), 0u) << after.substr(0, 300);
    // The comment ;end stays behind the keys added to table_3, and sections that were absent, from
    // Table_0 on, go after the last existing one.
    EXPECT_NE(after.find(";end\r\n[Table_44]\r\nTableNameGxt=KEEP\r\n[Table_0]\r\n"), std::string::npos);
    const ProfileDocument doc = ProfileDocument::FromBytes(after);
    for (int n = 0; n < 44; ++n)
        EXPECT_TRUE(doc.HasSection("Table_" + std::to_string(n)));
    EXPECT_EQ(doc.Read("Table_44", "TableNameGxt"), "KEEP");

    ExportMenuTables(binding, ini);
    EXPECT_EQ(test::ReadText(ini), after);  // two exports, one result
}

TEST_F(MenuExport, NothingIsWrittenWhenTheTablesCannotBeRead)
{
    // Both failures must come before the INI file is touched: here no file may appear, and further
    // down an existing one must keep its text.
    ExeBinding unbound;
    EXPECT_THAT([&] { ExportMenuTables(unbound, ini); }, FailsWith("I/O error 102"));
    EXPECT_FALSE(Exists(ini));

    test::WriteText(ini, "[Table_0]\r\nUnkByte1=1\r\n");
    auto bytes = test::ReadBytes(exe);
    // 44 tables of 226 bytes take 9944 bytes. Cutting at 9000 leaves tables 0 to 38 whole and ends
    // inside table 39, which starts at 8814, so the read fails only after many tables could be
    // read.
    bytes.resize(static_cast<std::size_t>(layout.MenuBase) + 9000);
    test::WriteBytes(exe, bytes);
    binding.FileSize = static_cast<std::int64_t>(bytes.size());  // as though it had been opened cut
    EXPECT_THAT([&] { ExportMenuTables(binding, ini); }, FailsWith("Read beyond end of file"));
    EXPECT_EQ(test::ReadText(ini), "[Table_0]\r\nUnkByte1=1\r\n");
}

TEST_F(MenuExport, AnUnwritableTargetLeavesNothingBehind)
{
    // The folder does not exist. The export must report the full path and must not create the
    // folder on the way.
    const std::string target = dir.File("missing/menu.ini");
    EXPECT_THAT([&] { ExportMenuTables(binding, target); }, FailsWith("Unable to write to " + target));
    EXPECT_FALSE(Exists(dir.File("missing")));
}

TEST_F(MenuExport, ImportOfAnExportKeepsTheExecutable)
{
    const std::size_t base = static_cast<std::size_t>(layout.MenuBase);
    // A key of 3 characters leaves bytes after its zero, which the test fills below.
    layout.tables[1].lines[0].LineTextGXT = "ABC";
    test::GoodExecutable(layout).Write(exe);
    auto bytes = test::ReadBytes(exe);
    // 10 bytes of table header, then byte 11 of the first line.
    bytes[base + 10 + 11] = 0x5A;          // table 0 line 0 reserved byte
    // 226 skips table 0, 10 the header of table 1, and 1 the action byte. The key ABC fills places
    // 0 to 2 with its zero at 3, so place 5 is not part of the key.
    bytes[base + 226 + 10 + 1 + 5] = 'Q';  // after the zero of table 1 line 0's key
    test::WriteBytes(exe, bytes);
    ExportMenuTables(binding, ini);
    ImportMenuTables(binding, ini);
    auto expected = bytes;
    // Neither byte reaches the INI file, so the import writes both as 0. The rest of the
    // executable must come back unchanged.
    expected[base + 10 + 11] = 0;
    expected[base + 226 + 10 + 1 + 5] = 0;
    EXPECT_EQ(test::ReadBytes(exe), expected);
}

TEST_F(MenuExport, ImportWritesPresentSectionsOnly)
{
    // Takes the values from the sample tables, not from the executable's own, so that the import
    // has something to change.
    test::WriteText(ini, ExpectedSections(test::SampleTables()));
    ProfileDocument doc = ProfileDocument::FromBytes(test::ReadText(ini));
    std::string only5;
    {
        // Copies the section of table 5 key by key into a new document. Dereferencing the read is
        // fine because the text above holds each of the 87 keys. The other two sections must have
        // no effect on the import.
        ProfileDocument d;
        for (const std::string& key : TableKeyNames())
            d.Write("Table_5", key, *doc.Read("Table_5", key));
        d.Write("Other", "x", "y");
        d.Write("Table_44", "UnkByte1", "1");
        only5 = d.ToBytes();
    }
    test::WriteText(ini, only5);
    const auto before = test::ReadBytes(exe);
    ImportMenuTables(binding, ini);
    const auto after = test::ReadBytes(exe);
    // Table 5 starts 5 * 226 = 1130 bytes after the first table. Bytes outside the half-open range
    // from start to start + kTableSize must stay as they were.
    const std::size_t start = static_cast<std::size_t>(layout.MenuBase) + 5 * kTableSize;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < start || i >= start + kTableSize) {
            ASSERT_EQ(after[i], before[i]) << i;
        }
    }
    const TableBytes t5 = EncodeTable(test::SampleTables()[5]);
    EXPECT_TRUE(std::equal(t5.begin(), t5.end(), after.begin() + static_cast<std::ptrdiff_t>(start)));
}

TEST_F(MenuExport, ABadImportValueWritesNothing)
{
    ExportMenuTables(binding, ini);
    const std::string good = test::ReadText(ini);
    const auto before = test::ReadBytes(exe);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const char* error;
    };
    // Each value breaks one limit: 256 is one more than a byte holds, NINECHARS has 9 characters
    // for a field of 8, and an empty number is an error, not 0. Table_43 is the last section, so a
    // fault there must still stop the whole import.
    const Case cases[] = {
        {"Table_0", "UnkByte1", "256", "Range check error"},
        {"Table_43", "11_LineAligment", "x", "'x' is not a valid integer value"},
        {"Table_20", "3_LineTextGXT", "NINECHARS", "Range check error"},
        {"Table_7", "0_LinePosY", "", "'' is not a valid integer value"},
        {"Table_1", "TableNameGxt", "TOOLONGKEY", "Range check error"},
    };
    for (const Case& c : cases) {
        // Starts again from the good text, so each case holds exactly one fault.
        ProfileDocument doc = ProfileDocument::FromBytes(good);
        doc.Write(c.section, c.key, c.value);
        test::WriteText(ini, doc.ToBytes());
        EXPECT_THAT([&] { ImportMenuTables(binding, ini); }, FailsWith(c.error)) << c.key;
        ASSERT_EQ(test::ReadBytes(exe), before) << c.key;
    }
    // A section without one of its keys names both.
    std::string lacking = good;
    const std::string line = "5_LinePosY=" + std::to_string(layout.tables[9].lines[5].LinePosY) + "\r\n";
    // The search begins at the section's heading because an earlier table may hold the same line
    // with the same number. Erasing that one would make the error name another section.
    const auto at = lacking.find(line, lacking.find("[Table_9]"));
    ASSERT_NE(at, std::string::npos);
    // Removes the line with its line break. The key is then absent, which gives another error than
    // a key with an empty value.
    lacking.erase(at, line.size());
    test::WriteText(ini, lacking);
    EXPECT_THAT([&] { ImportMenuTables(binding, ini); }, FailsWith("Section Table_9 lacks the key 5_LinePosY"));
    EXPECT_EQ(test::ReadBytes(exe), before);
}

// Keys the profile reader would trim or unquote are written inside quotes and come back as they were;
// a key with a line break, which no INI file holds, refuses the export and names where it stands.
TEST(MenuExportKeys, EveryKeyAnIniCanHoldComesBackExactly)
{
    TempDir dir;
    test::ExeLayout layout;
    layout.tables = test::GameTables();
    // Each key fits the 8-byte field, so what is tested is the INI form: blanks and a tab at the
    // ends, paired and single quotes, and the characters = and ; inside.
    const std::string keys[] = {" LEAD", "TRAIL ", "\"QUOTE\"", "'Q'", "\tTAB", "\"LONE", "IN\"SIDE", "A=B;C"};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        layout.tables[5].lines[i].LineTextGXT = keys[i];
    layout.tables[6].TableNameGxt = " NAME ";
    const std::string exe = dir.File("gta_sa.exe");
    const std::string ini = dir.File("menu.ini");
    test::GoodExecutable(layout).Write(exe);
    const auto before = test::ReadBytes(exe);
    const ExeBinding binding = test::OpenedBinding(exe);
    ExportMenuTables(binding, ini);
    // Read back through another executable whose tables all differ.
    test::ExeLayout other;
    test::GoodExecutable(other).Write(dir.File("other.exe"));
    // The import returns the number of tables it wrote. The two executables differ only in their
    // tables, so afterwards the whole files must be equal.
    EXPECT_EQ(ImportMenuTables(test::OpenedBinding(dir.File("other.exe")), ini), 44);
    EXPECT_EQ(test::ReadBytes(dir.File("other.exe")), before);

    // Known text in the target shows whether a refused export has already opened or emptied it.
    test::WriteText(ini, "kept");
    for (const char* broken : {"CR\rKEY", "LF\nKEY"}) {
        layout.tables[9].lines[4].LineTextGXT = broken;
        // The changed layout has to be written and opened again, as the export reads the file and
        // not the layout.
        test::GoodExecutable(layout).Write(exe);
        EXPECT_THAT([&] { ExportMenuTables(test::OpenedBinding(exe), ini); },
                    FailsWith("Table_9, 4_LineTextGXT: the key holds a line break, which an INI file cannot hold; "
                              "nothing was written"));
        EXPECT_EQ(test::ReadText(ini), "kept");
    }
}

// An import that would import nothing is refused before anything is written or backed up.
TEST(MenuExportKeys, AFileWithNoTableSectionImportsNothing)
{
    TempDir dir;
    test::GoodExecutable().Write(dir.File("gta_sa.exe"));
    const auto before = test::ReadBytes(dir.File("gta_sa.exe"));
    // Here Table_0 is a key inside [Menus]. Only a section heading of that name counts.
    const std::string utf16 = test::Utf16LeFile(u"[Menus]\r\nTable_0=X\r\n");
    for (const std::string& text : {std::string(), std::string("[Other]\r\nk=v\r\n"), utf16}) {
        test::WriteText(dir.File("menu.ini"), text);
        // Passed in so that a backup could be made; the check for the .bak file shows that the
        // refusal comes first.
        BackupStep backup;
        EXPECT_THAT(
            [&] { ImportMenuTables(test::OpenedBinding(dir.File("gta_sa.exe")), dir.File("menu.ini"), &backup); },
            FailsWith(dir.File("menu.ini") + " holds no Table_0 .. Table_43 section; nothing was written"));
        EXPECT_EQ(test::ReadBytes(dir.File("gta_sa.exe")), before);
        EXPECT_FALSE(Exists(dir.File("gta_sa.exe.bak")));
    }
    // The executable itself, given as the INI file.
    EXPECT_THAT([&] { ImportMenuTables(test::OpenedBinding(dir.File("gta_sa.exe")), dir.File("gta_sa.exe")); },
                FailsWith(dir.File("gta_sa.exe") + " holds no Table_0 .. Table_43 section; nothing was written"));
}

}  // namespace
}  // namespace kelvaro
