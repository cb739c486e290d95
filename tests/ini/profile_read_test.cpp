/*
 * Checks how a profile document reads a value, from the raw bytes of a file to the text a caller
 * gets. Each row carries its own complete file, a section and key to ask for, and the expected
 * answer. One test body parses the bytes afresh for each row, so no row depends on another. The
 * rows cover name matching, trimming, quotes, comments, duplicates, line endings and encodings.
 */
#include "ini/profile_document.h"
#include "tests/support/base/files.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    // Missing and empty are different answers: the row with "k=" expects an empty string, the one
    // with no such key expects nullopt.
    std::optional<std::string> expected;  // nothing: missing
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// dump the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReading, FollowsTheProfileRules)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(ProfileDocument::FromBytes(c.file).Read(c.section, c.key), c.expected);
}

using test::Utf16LeFile;

const std::string kBasic = "[SectionName]\r\nTestKey=TestValue\r\n";
// Five rows share this text. A semicolon makes a comment only as the first character after any
// blanks, so " \t;k2=v" is one, while "k3=a ;b" gives "a ;b" and "x;y" is a key.
const std::string kComments = "[s]\r\n;k=v\r\n \t;k2=v\r\nk3=a ;b\r\n#k4=v\r\nx;y=1\r\n";

// The UTF-16 row gives its length, 18, because the zero bytes would otherwise end the string: two
// for the mark, then eight characters of two bytes. In the mixed-quote row the value starts with '
// and ends with ", which is no pair, so both stay. U+0081 comes out as byte 81 since Windows-1252
// assigns that byte nothing, but U+0080 becomes a question mark because byte 80 is already the
// euro sign.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileReading,
    testing::Values(ReadCase{"NamesIgnoreCase", kBasic, "sectionname", "TESTKEY", "TestValue"},
                    ReadCase{"SpacesAroundArgumentsIgnored", kBasic, " SectionName ", " TestKey ", "TestValue"},
                    ReadCase{"TabInSectionArgumentKept", kBasic, "\tSectionName", "TestKey", std::nullopt},
                    ReadCase{"TabInKeyArgumentKept", kBasic, "SectionName", "TestKey\t", std::nullopt},
                    ReadCase{"BlanksAroundNamesInTheFile", "  [ x ]\r\n\t TestKey \t=v\r\n", "x", "TestKey", "v"},
                    ReadCase{"HeaderEndsAtFirstBracket", "[sec]TestKey=v\r\n", "sec", "TestKey", std::nullopt},
                    ReadCase{"MissingBracketTolerated", "[sec   \r\nk=v\r\n", "sec", "k", "v"},
                    ReadCase{"NoOpeningBracketNoHeader", "sec]\r\nk=v\r\n", "sec", "k", std::nullopt},
                    ReadCase{"ValueTrimmed", "[s]\r\nk=  \t v \t \r\n", "s", "k", "v"},
                    ReadCase{"SplitAtFirstEquals", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
                    ReadCase{"OneQuotePairRemoved", "[s]\r\nk=  \"  v  \"  \r\n", "s", "k", "  v  "},
                    ReadCase{"SingleQuotesToo", "[s]\r\nk='v'\r\n", "s", "k", "v"},
                    ReadCase{"OnlyOutermostPair", "[s]\r\nk=\"\"v\"\"\r\n", "s", "k", "\"v\""},
                    ReadCase{"MixedQuotesKept", "[s]\r\nk='\"v'\"\r\n", "s", "k", "'\"v'\""},
                    ReadCase{"LoneQuoteKept", "[s]\r\nk=\"\r\n", "s", "k", "\""},
                    ReadCase{"CommentLine", kComments, "s", "k", std::nullopt},
                    ReadCase{"IndentedCommentLine", kComments, "s", "k2", std::nullopt},
                    ReadCase{"SemicolonInsideIsLiteral", kComments, "s", "k3", "a ;b"},
                    ReadCase{"HashIsNoComment", kComments, "s", "#k4", "v"},
                    ReadCase{"SemicolonInKey", kComments, "s", "x;y", "1"},
                    ReadCase{"LinesBeforeFirstHeaderUnreachable", "k=v\r\n[s]\r\n", "", "k", std::nullopt},
                    ReadCase{"EmptySectionNameIsReal", "[]\r\nk=v\r\n", "", "k", "v"},
                    ReadCase{"LineWithoutEqualsIsNoKey", "[s]\r\nname3\r\nname4=a\r\n", "s", "name3", std::nullopt},
                    ReadCase{"FirstDuplicateKeyWins", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
                    ReadCase{"LaterDuplicateSectionInvisible", "[s]\r\n[S]\r\nk=v\r\n", "s", "k", std::nullopt},
                    ReadCase{"EmptyValueIsEmptyNotMissing", "[s]\r\nk=\r\n", "s", "k", ""},
                    ReadCase{"EmptyKeyArgument", "[s]\r\n=v\r\n", "s", "", std::nullopt},
                    ReadCase{"LfOnly", "[s]\nk=v\na=b", "s", "a", "b"},
                    ReadCase{"CrOnly", "[s]\rk=v\ra=b\r", "s", "a", "b"},
                    ReadCase{"Utf8MarkLosesFirstHeader", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", std::nullopt},
                    ReadCase{"BytesReturnedAsBytes", "[s]\r\nk=\xE9\xFF\r\n", "s", "k", "\xE9\xFF"},
                    ReadCase{"Utf16LittleEndian", std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0v\0", 18), "s", "k", "v"},
                    // Characters of a UTF-16 file come out as bytes of the ANSI code page, Windows-1252.
                    ReadCase{"Utf16EuroSignIsItsAnsiByte", Utf16LeFile(u"[s]\r\nk=\u20AC \u00E9 \u0153\r\n"), "s", "k",
                             "\x80 \xE9 \x9C"},
                    ReadCase{"Utf16UnassignedAnsiBytesStandForThemselves", Utf16LeFile(u"[s]\r\nk=\u0081\u009D\r\n"),
                             "s", "k", "\x81\x9D"},
                    ReadCase{"Utf16CharacterWithoutAnsiFormIsQuestionMark", Utf16LeFile(u"[s]\r\nk=\u0435\u0080\r\n"),
                             "s", "k", "??"},
                    ReadCase{"Utf16NameGivenAsAnsiByte", Utf16LeFile(u"[\u20AC]\r\nk=v\r\n"), "\x80", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro
