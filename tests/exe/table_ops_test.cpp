/*
 * Shows, edits and stores menu tables in an executable built anew for each test, through a binding
 * that holds the positions found in it. ShowTable turns a table's bytes into texts, StoreTable
 * checks texts and writes them back, and LoadTableList names the tables from a path and a block
 * position alone. Tests of a refused write compare the whole file with the bytes kept in SetUp, so
 * a partial write shows wherever it lands.
 */
#include "exe/table_ops.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::ExeLayout;
using test::FailsWith;
using test::TempDir;

class TableOps : public testing::Test {
protected:
    void SetUp() override
    {
        test::GoodExecutable(layout).Write(path);
        binding = test::OpenedBinding(path);
        original = test::ReadBytes(path);
    }

    TempDir dir;
    ExeLayout layout;
    std::string path = dir.File("gta_sa.exe");
    ExeBinding binding;
    // The file as built, kept as the reference for what must stay unchanged.
    std::vector<std::uint8_t> original;
};

TEST_F(TableOps, ShowTableGivesTheTextFormsOfTheTable)
{
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 5, t));
    EXPECT_EQ(t.name, "TAB_5");
    EXPECT_EQ(t.byte1, "5");
    EXPECT_EQ(t.byte2, "205");
    EXPECT_EQ(t.cells[0][kColGxt], "L5_0");
    EXPECT_EQ(t.cells[0][kColPosX], "-60");
    EXPECT_EQ(t.cells[11][kColDest], "244");
}

TEST_F(TableOps, StoringEditedTextsWritesOnlyThatTable)
{
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 7, t));
    // A signed hexadecimal text is accepted but comes back in decimal, so the expected text is set
    // to -16 before the final comparison.
    t.cells[2][kColPosY] = "-$10";
    t.cells[11][kColGxt] = "NEWKEY";
    std::swap(t.cells[0], t.cells[1]);
    ASSERT_TRUE(StoreTable(binding, 7, t));

    const auto after = test::ReadBytes(path);
    const auto start = static_cast<std::size_t>(TablePosition(layout.MenuBase, 7));
    // Table 7 takes the bytes from start up to, but not including, start + kTableSize; a
    // difference at any other offset means that the write went astray.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < start || i >= start + kTableSize) {
            ASSERT_EQ(after[i], original[i]) << "byte " << i << " outside table 7 changed";
        }
    }
    TableTexts back;
    ASSERT_TRUE(ShowTable(binding, 7, back));
    t.cells[2][kColPosY] = "-16";
    EXPECT_EQ(back, t);
}

TEST_F(TableOps, ABadTextAnywhereWritesNothing)
{
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 3, t));
    // A good change placed ahead of the bad cell: if fields were written while the texts were
    // still being read, this name would already be in the file.
    t.name = "CHANGED";
    t.cells[4][kColUnk] = "x";  // row 5
    EXPECT_THAT([&] { (void)StoreTable(binding, 3, t); }, FailsWith("'x' is not a valid integer value"));
    EXPECT_EQ(test::ReadBytes(path), original);

    t.cells[4][kColUnk] = "0";
    // Well formed but above 32767, the most a 16-bit field holds, so this text fails on its range
    // and not on its form.
    t.cells[11][kColPosX] = "40000";  // row 12
    EXPECT_THAT([&] { (void)StoreTable(binding, 3, t); }, FailsWith("Range check error"));
    EXPECT_EQ(test::ReadBytes(path), original);
}

// Table 0's name begins with the letters the menu signature covers: every writer refuses to change
// them, before its backup, since the next Open would not find the tables; the rest of the name may change.
TEST_F(TableOps, TheSignedLettersOfTableZerosNameAreNeverWritten)
{
    ASSERT_EQ(binding.MenuMarkLength, 4);
    const std::string refusal =
        "Table 0's name must begin with FEP_STA: Kelvaro finds the tables by these letters, and would not find "
        "them again; nothing was written";
    TableTexts texts;
    ASSERT_TRUE(ShowTable(binding, 0, texts));
    texts.name = "FEP_STB";
    // Handed to all three writers; made must still be false after their refusals.
    BackupStep backup;
    EXPECT_THAT([&] { (void)StoreTable(binding, 0, texts, &backup); }, FailsWith(refusal));
    TableBytes bytes = EncodeTable(TableFromTexts(texts));
    EXPECT_THAT([&] { WriteTableBytes(binding, 0, bytes, &backup); }, FailsWith(refusal));
    std::vector<std::uint8_t> block = ReadBlockBytes(binding);
    // Table 0 opens the block, so byte 3 is the fourth letter of its name, the underscore in
    // FEP_STA.
    block[3] = 'X';
    EXPECT_THAT([&] { WriteBlockBytes(binding, block, &backup); }, FailsWith(refusal));
    EXPECT_EQ(test::ReadBytes(path), original);
    EXPECT_FALSE(backup.made);

    texts.name = "FEP_STAX";  // the eighth letter is the table's own
    ASSERT_TRUE(StoreTable(binding, 0, texts, nullptr));
    ASSERT_TRUE(ShowTable(binding, 0, texts));
    EXPECT_EQ(texts.name, "FEP_STAX");
}

TEST_F(TableOps, IndexesOutsideTheBlockAreRefusedBeforeAnythingIsOpened)
{
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 0, t));
    const TableTexts before = t;
    ExeBinding unbound;  // would fail at the open if it were reached
    for (int n : {-1, 44, 1000}) {
        EXPECT_FALSE(ShowTable(unbound, n, t));
        EXPECT_FALSE(StoreTable(unbound, n, t));
        // The good binding is tried too, to show that the index alone is enough for a refusal.
        EXPECT_FALSE(StoreTable(binding, n, t));
    }
    EXPECT_EQ(t, before);
    EXPECT_EQ(test::ReadBytes(path), original);
}

TEST_F(TableOps, AnUnboundExecutableFailsWithIoError102)
{
    ExeBinding unbound;
    TableTexts t;
    t.name = "UNCHANGED";
    EXPECT_THAT([&] { ShowTable(unbound, 0, t); }, FailsWith("I/O error 102"));
    EXPECT_EQ(t.name, "UNCHANGED");
    EXPECT_THAT([&] { (void)StoreTable(unbound, 0, t); }, FailsWith("I/O error 102"));
}

TEST_F(TableOps, AFailedReadChangesNoText)
{
    // The block's last table runs past the end of a truncated copy.
    auto cut = original;
    // Leaves 100 bytes of table 43: the tables before it are whole, and only the read of the last
    // one runs out partway.
    cut.resize(static_cast<std::size_t>(TablePosition(layout.MenuBase, 43)) + 100);
    test::WriteBytes(path, cut);
    // With the old size the binding would refuse the file as changed, and the read past the end
    // would never be reached.
    binding.FileSize = static_cast<std::int64_t>(cut.size());  // as though it had been opened cut
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 0, t));
    const TableTexts before = t;
    EXPECT_THAT([&] { ShowTable(binding, 43, t); }, FailsWith("Read beyond end of file"));
    EXPECT_EQ(t, before);
}

TEST_F(TableOps, TheListNamesEachTableFromTheDictionary)
{
    // An empty name is listed as Special Table, while a name that the lookup does not know leaves
    // the label after the number empty.
    layout.tables[5].TableNameGxt = "";
    layout.tables[6].TableNameGxt = "UNKNOWN";
    test::GoodExecutable(layout).Write(path);
    const auto lookup = [](const std::string& key) {
        return key == "FEP_STA" ? std::string("Statistics") : std::string();
    };
    const auto list = LoadTableList(path, layout.MenuBase, lookup);
    ASSERT_EQ(list.size(), 44u);
    EXPECT_EQ(list[0], "0) Statistics");
    EXPECT_EQ(list[5], "5) Special Table");
    EXPECT_EQ(list[6], "6) ");
}

TEST_F(TableOps, AListOfABlockPastTheEndFails)
{
    auto cut = original;
    // Four bytes of table 43 remain, fewer than its name takes, so the list cannot be completed
    // even from the names alone.
    cut.resize(static_cast<std::size_t>(TablePosition(layout.MenuBase, 43)) + 4);
    test::WriteBytes(path, cut);
    EXPECT_THROW(LoadTableList(path, layout.MenuBase, [](const std::string&) { return std::string(); }), Failure);
}

}  // namespace
}  // namespace kelvaro
