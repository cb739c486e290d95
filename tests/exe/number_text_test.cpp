/*
 * Checks number texts in both directions: decimal or hexadecimal text to a 32-bit value or to a
 * byte or 16-bit field, and values back to plain decimal. A text of the wrong form fails with a
 * message that quotes it, while a well-formed number too big for its field fails with a range
 * error.
 */
#include "exe/number_text.h"
#include "tests/support/base/failure_matcher.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

using test::FailsWith;

struct Accepted {
    const char* text;
    std::int64_t value;
};

TEST(IntegerText, AcceptedForms)
{
    // Leading zeros do not make a number octal, so 010 is ten. Eight hexadecimal digits fill the
    // 32 bits and are taken as signed, which turns $FFFFFFFF into -1.
    const Accepted cases[] = {
        {"0", 0},
        {"255", 255},
        {"010", 10},
        {"  12", 12},
        {"+7", 7},
        {"-16", -16},
        {"$FF", 255},
        {"xff", 255},
        {"0XFF", 255},
        {"0x1f", 31},
        {"X10", 16},
        {"-$10", -16},
        {"+0x10", 16},
        {"$FFFFFFFF", -1},
        {"$0000000000FF", 255},
        {"$80000000", -2147483648LL},
        {"2147483647", 2147483647LL},
        {"-2147483648", -2147483648LL},
        {"00000000000000000007", 7},
    };
    for (const Accepted& c : cases)
        EXPECT_EQ(ParseIntegerText(c.text), c.value) << c.text;
}

TEST(IntegerText, RefusedFormsNameTheText)
{
    // Spaces may stand in front of a number, but not behind it, inside it or after its sign.
    const char* cases[] = {"",           " ",           "12 ",        "1 2", "+-1", "- 1", "\t1",
                           "$",          "0x",          "x",          "1.5", "1e3", "$G",  "0x1 ",
                           "2147483648", "-2147483649", "$100000000", "--1", "++1", "٣",   "12a"};
    for (const char* text : cases)
        EXPECT_THAT([&] { ParseIntegerText(text); },
                    FailsWith(std::string("'") + text + "' is not a valid integer value"));
}

TEST(IntegerText, FieldRanges)
{
    EXPECT_EQ(ParseByteText("255"), 255);
    EXPECT_EQ(ParseByteText("$FF"), 255);
    EXPECT_EQ(ParseInt16Text("-32768"), -32768);
    EXPECT_EQ(ParseInt16Text("32767"), 32767);
    EXPECT_EQ(ParseInt16Text("-$10"), -16);
    // $FFFFFFFF is read as -1 first, and so falls below the byte range.
    for (const char* text : {"256", "-1", "$FFFFFFFF"})
        EXPECT_THAT([&] { ParseByteText(text); }, FailsWith("Range check error")) << text;
    // $8000 is 32768 here, one above the top of the range, and not -32768.
    for (const char* text : {"32768", "-32769", "$8000"})
        EXPECT_THAT([&] { ParseInt16Text(text); }, FailsWith("Range check error")) << text;
}

TEST(DecimalText, PlainDigitsWithSignForNegatives)
{
    EXPECT_EQ(UnsignedText(200), "200");
    EXPECT_EQ(UnsignedText(0), "0");
    EXPECT_EQ(SignedText(-32768), "-32768");
    EXPECT_EQ(SignedText(32767), "32767");
    EXPECT_EQ(SignedText(-1), "-1");
}

}  // namespace
}  // namespace kelvaro
