/*
 * Checks the forms a menu table takes: its 226 bytes in the executable, the decoded MenuTable, and
 * the texts shown for editing. Tests decode bytes, turn the table into texts and back, encode it
 * again and compare, which shows the bytes that are not kept: the reserved one of each line and
 * those after a key's zero. The rest covers texts that cannot be stored, either thrown as the
 * first failure or collected in a list.
 */
#include "exe/menu_table.h"
#include "exe/table_texts.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::FailsWith;

// Fills the table with the letters A to Z over and over. No byte is zero, so a key ends early only
// where a test puts a zero itself.
TableBytes PatternBytes()
{
    TableBytes b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(0x41 + i % 26);
    return b;
}

TEST(MenuTable, FieldsSitAtTheirOffsetsLittleEndian)
{
    // A table is a 10-byte header, with 8 bytes of name and two single bytes, followed by lines of
    // 18 bytes. In a line the action is at 0, the key at 1 to 8, type at 9, target at 10, the
    // reserved byte at 11, then x, y and alignment with two bytes each.
    TableBytes b{};
    const char name[] = "FEP_STA";
    // Copies the 7 letters without their final zero; the eighth byte is already 0 from the
    // initialiser.
    std::copy(name, name + 7, b.begin());
    b[8] = 42;
    b[9] = 3;
    // Uses the second line, so that a wrong header size or line size would show as well.
    std::uint8_t* line1 = b.data() + 10 + 18;
    line1[0] = 200;
    std::copy(name, name + 7, line1 + 1);
    line1[9] = 12;
    line1[10] = 255;
    line1[11] = 0x77;  // reserved
    line1[12] = 0x39;
    line1[13] = 0x00;  // 57
    line1[14] = 0x00;
    line1[15] = 0x80;  // -32768
    line1[16] = 0xFF;
    line1[17] = 0xFF;  // -1
    const MenuTable t = DecodeTable(b);
    EXPECT_EQ(t.TableNameGxt, "FEP_STA");
    EXPECT_EQ(t.UnkByte1, 42);
    EXPECT_EQ(t.UnkByte2, 3);
    const MenuLine& l = t.lines[1];
    EXPECT_EQ(l.LineType, 200);
    EXPECT_EQ(l.LineTextGXT, "FEP_STA");
    EXPECT_EQ(l.LineUnk, 12);
    EXPECT_EQ(l.LineDestMenu, 255);
    EXPECT_EQ(l.LineReserved, 0x77);
    EXPECT_EQ(l.LinePosX, 57);
    EXPECT_EQ(l.LinePosY, -32768);
    EXPECT_EQ(l.LineAligment, -1);

    TableBytes expected = b;
    expected[10 + 18 + 11] = 0;  // reserved is written as 0
    EXPECT_EQ(EncodeTable(t), expected);
}

TEST(MenuTable, KeyFieldsReadToTheFirstZeroAndWriteZeroFilled)
{
    TableBytes b = PatternBytes();
    // The letters E to H behind the zero are not part of the key, and encoding replaces them with
    // zeros.
    b[3] = 0;  // name "ABC", then zero, then other characters
    const MenuTable t = DecodeTable(b);
    EXPECT_EQ(t.TableNameGxt, "ABC");
    const TableBytes again = EncodeTable(t);
    EXPECT_EQ(std::vector<std::uint8_t>(again.begin(), again.begin() + 8),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 0, 0, 0, 0, 0}));

    const TableBytes full = PatternBytes();  // no zero: all 8 bytes are the key
    EXPECT_EQ(DecodeTable(full).TableNameGxt, "ABCDEFGH");
    // A key of 8 characters fills its field and has no closing zero. Code that reads the field
    // must stop at 8 bytes by itself.
    EXPECT_EQ(EncodeTable(DecodeTable(full))[7], 'H');

    MenuTable empty;
    const TableBytes e = EncodeTable(empty);
    EXPECT_TRUE(std::all_of(e.begin(), e.begin() + 8, [](std::uint8_t c) { return c == 0; }));
}

TEST(MenuTable, ShowingAndStoringWithoutEditsKeepsEveryByteButReservedAndBytesAfterAZero)
{
    TableBytes b = PatternBytes();
    b[10 + 18 * 4 + 1 + 5] = 0;  // line 4's key ends after 5 characters
    const TableBytes again = EncodeTable(TableFromTexts(TextsFromTable(DecodeTable(b))));
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The test for i >= 10 has to come first: i is unsigned, and i - 10 would wrap round for
        // the header bytes. The first reserved byte is 21.
        const bool reserved = i >= 10 && (i - 10) % 18 == 11;
        // Covers bytes 88 to 90: the zero itself and the two key bytes behind it.
        const bool afterZero = i >= 10 + 18 * 4 + 1 + 5 && i < 10 + 18 * 4 + 9;
        if (reserved || afterZero)
            EXPECT_EQ(again[i], 0) << i;
        else
            EXPECT_EQ(again[i], b[i]) << i;
    }
}

TEST(MenuTable, TheGameTablesSurviveTheirTextForms)
{
    for (const MenuTable& t : test::GameTables()) {
        // These bytes come from EncodeTable, so reserved bytes and key ends are already 0 and the
        // round trip can be exact.
        const TableBytes b = EncodeTable(t);
        EXPECT_EQ(EncodeTable(TableFromTexts(TextsFromTable(DecodeTable(b)))), b) << t.TableNameGxt;
    }
}

TEST(KeyText, LongTextsAndCharactersWithoutASingleByteFormAreRefused)
{
    // Eight characters are the longest key allowed; the nine further down are refused, not cut.
    EXPECT_EQ(KeyTextToRaw("FEP_STA1"), "FEP_STA1");
    // The input is UTF-8, so 5 bytes shrink to 3.
    EXPECT_EQ(KeyTextToRaw("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");  // Latin-1 letters stay one byte each
    EXPECT_EQ(KeyTextToRaw("\xE2\x82\xAC"), "\x80");            // the euro sign is a byte of the ANSI code page
    EXPECT_THAT([] { KeyTextToRaw("ABCDEFGHI"); }, FailsWith("Range check error"));
    EXPECT_THAT([] { KeyTextToRaw("\xD0\xB5x\xD0\xB5"); },  // Cyrillic
                FailsWith("The key text '\xD0\xB5x\xD0\xB5' holds a character that has no single-byte form"));
}

TEST(TableTexts, FirstBadTextInFieldOrderRaisesItsErrorAndNamesItsField)
{
    const TableTexts good = TextsFromTable(test::SampleTables()[5]);
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*edit)(TableTexts&);
        const char* error;
        TextField field;
    };
    // The descriptions count rows from 1 and the cell indices from 0, so row 5 is cells[4]. 32768
    // is one more than a signed 16-bit field holds. In the last case x and y of one row are both
    // bad, and x is reported because it comes first.
    const Case cases[] = {
        {"name too long", [](TableTexts& t) { t.name = "NINECHARS"; }, "Range check error", {TextField::kName}},
        {"byte1 256", [](TableTexts& t) { t.byte1 = "256"; }, "Range check error", {TextField::kByte1}},
        {"byte2 empty", [](TableTexts& t) { t.byte2 = ""; }, "'' is not a valid integer value", {TextField::kByte2}},
        {"row 5 type",
         [](TableTexts& t) { t.cells[4][kColType] = "1 2"; },
         "'1 2' is not a valid integer value",
         {TextField::kCell, 4, kColType}},
        {"row 12 align",
         [](TableTexts& t) { t.cells[11][kColAlign] = "32768"; },
         "Range check error",
         {TextField::kCell, 11, kColAlign}},
        {"row 3 key",
         [](TableTexts& t) { t.cells[2][kColGxt] = "NINECHARS"; },
         "Range check error",
         {TextField::kCell, 2, kColGxt}},
        {"earlier wins",
         [](TableTexts& t) {
             t.cells[2][kColPosX] = "a";
             t.cells[2][kColPosY] = "99999";
         },
         "'a' is not a valid integer value",
         {TextField::kCell, 2, kColPosX}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that an edit does not carry over into the next.
        TableTexts t = good;
        c.edit(t);
        // The collecting form lists the same first problem, with the same text and field.
        std::vector<FieldProblem> problems;
        // With a list to fill, the conversion returns and records the problems; without one, as
        // below, it throws at the first.
        TableFromTexts(t, &problems);
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems.front().text, c.error) << c.what;
        EXPECT_EQ(problems.front().field, c.field) << c.what;
        EXPECT_THAT([&] { TableFromTexts(t); }, FailsWith(c.error)) << c.what;
        // Converts a second time to check the exception's type and its field, which the check of
        // the message does not cover.
        EXPECT_THAT([&] { TableFromTexts(t); },
                    testing::Throws<TextFieldFailure>(testing::Property(&TextFieldFailure::Field, c.field)))
            << c.what;
    }
}

TEST(TableTexts, CollectingListsEveryBadTextAndShowsWhatItCan)
{
    const MenuTable sample = test::SampleTables()[5];
    TableTexts t = TextsFromTable(sample);
    std::vector<FieldProblem> none;
    // For valid texts the collecting form must give the same table as before and leave the list
    // empty.
    EXPECT_EQ(EncodeTable(TableFromTexts(t, &none)), EncodeTable(sample));
    EXPECT_TRUE(none.empty());

    t.name = "NINECHARS";
    t.cells[2][kColPosX] = "a";
    t.cells[2][kColPosY] = "99999";
    t.cells[7][kColGxt] = "\xD0\xB5x\xD0\xB5";  // Cyrillic letters around an x
    std::vector<FieldProblem> problems;
    const MenuTable shown = TableFromTexts(t, &problems);
    // The problems come in field order: the name, then line by line, with x before y inside a
    // line.
    const std::vector<FieldProblem> expected = {
        {{TextField::kName}, "Range check error"},
        {{TextField::kCell, 2, kColPosX}, "'a' is not a valid integer value"},
        {{TextField::kCell, 2, kColPosY}, "Range check error"},
        {{TextField::kCell, 7, kColGxt},
         "The key text '\xD0\xB5x\xD0\xB5' holds a character that has no single-byte form"},
    };
    // The loop indexes both lists by the expected size, so a shorter result has to end the test
    // here.
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].field, expected[i].field) << i;
        EXPECT_EQ(problems[i].text, expected[i].text) << i;
    }
    EXPECT_EQ(shown.TableNameGxt, "NINECHAR");  // the first 8 characters
    EXPECT_EQ(shown.lines[2].LinePosX, 0);
    // 99999 is a number but too large for the field. It becomes 0 like an unreadable text and is
    // not brought down to the nearest limit.
    EXPECT_EQ(shown.lines[2].LinePosY, 0);
    // Each Cyrillic letter is two bytes in UTF-8 but gives one question mark, so the replacement
    // goes by character and not by byte.
    EXPECT_EQ(shown.lines[7].LineTextGXT, "?x?");
    EXPECT_EQ(shown.lines[8].LineTextGXT, sample.lines[8].LineTextGXT);  // the rest as typed
}

}  // namespace
}  // namespace kelvaro
