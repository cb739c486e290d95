/*
 * Pins down the wording of failure messages with tables of inputs and expected texts: when a
 * closing full stop is added, and which error codes have words of their own.
 */
#include "base/failure.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(FullStopRule, AppendsOnlyAfterCharactersThatSortAfterTheFullStop)
{
    // The last character decides: '/' (0x2F) sorts just after '.' (0x2E) and gains a stop, while
    // '!', ')' and a blank sort before it and gain none. An empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"File not found", "File not found."},
        {"I/O error 102", "I/O error 102."},
        {"Invalid gta_sa.exe !", "Invalid gta_sa.exe !"},
        {"ends with a blank ", "ends with a blank "},
        {"(in brackets)", "(in brackets)"},
        {"already.", "already."},
        {"slash/", "slash/."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Unable to write to /x/menu.ini", "Unable to write to /x/menu.ini."},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithFullStop(in), out) << in;
}

TEST(FileErrorTexts, FixedCodesHaveTheirWordsOthersTheirNumber)
{
    // 19, 32 and 102 lie between or just past the worded codes, so they show that a neighbouring
    // code gets only its number.
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {19, "I/O error 19"},
        {32, "I/O error 32"},
        {102, "I/O error 102"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(IoErrorText(code), text) << code;
}

}  // namespace
}  // namespace kelvaro
