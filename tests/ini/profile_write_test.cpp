/*
 * Checks what writing keys does to a profile, first in memory and then on disk. The table rows
 * apply edits to a parsed document and compare every byte of the result, and a randomised test
 * holds a batch of edits against the same edits made one by one. The later tests save through
 * WriteProfileStrings into a temporary folder and look at what is left there: the text, the
 * permission bits, the links and any stray files.
 */
#include "ini/profile_document.h"
#include "ini/profile_file.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/ini/profile_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro {
namespace {

using test::FailsWith;
using test::TempDir;

struct WriteCase {
    const char* name;
    std::string before;
    // Applied in this order to one document, so a later edit sees the lines an earlier one made.
    std::vector<ProfileEdit> edits;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriting : public testing::TestWithParam<WriteCase> {};

// Compares whole files, not values read back, so a changed line ending, comment or blank line
// fails too.
TEST_P(ProfileWriting, KeepsEveryForeignByte)
{
    const WriteCase& c = GetParam();
    ProfileDocument doc = ProfileDocument::FromBytes(c.before);
    for (const ProfileEdit& e : c.edits)
        doc.Write(e.section, e.key, e.value);
    EXPECT_EQ(doc.ToBytes(), c.after);
}

// A new key goes after the section's last entry, or straight below the header if there is none,
// which puts "k=v" above ";note". A replaced line is rebuilt whole: "  k = old ;x" becomes
// "k=new", since " ;x" was part of the value. Values are not escaped: writing "a\r\nb=c" to k
// makes the lines "k=a" and "b=c", and the next edit finds b there and turns it into "b=d".
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileWriting,
    testing::Values(
        WriteCase{"NewFile", "", {{"S", "K", "V"}}, "[S]\r\nK=V\r\n"},
        WriteCase{"NewSectionAtTheEndWithoutBlankLine",
                  "[App1]\r\nk1=s1\r\n",
                  {{"App2", "k4", "s4"}},
                  "[App1]\r\nk1=s1\r\n[App2]\r\nk4=s4\r\n"},
        WriteCase{"UnterminatedLastLineGetsCrlfFirst", "[a]\r\nk=v", {{"b", "x", "1"}}, "[a]\r\nk=v\r\n[b]\r\nx=1\r\n"},
        WriteCase{"NewKeysAfterLastEntryInCallOrder",
                  ";c0\r\n[s]\r\n;c1\r\nb=x\r\n;c2\r\na=x\r\n",
                  {{"s", "z", ""}, {"s", "y", ""}},
                  ";c0\r\n[s]\r\n;c1\r\nb=x\r\n;c2\r\na=x\r\nz=\r\ny=\r\n"},
        WriteCase{
            "CommentsAfterLastEntryStayBelow", "[s]\r\nz=\r\n;y=\r\n", {{"s", "a", ""}}, "[s]\r\nz=\r\na=\r\n;y=\r\n"},
        WriteCase{"HeaderOnly", "[s]\r\n;note\r\n", {{"s", "k", "v"}}, "[s]\r\nk=v\r\n;note\r\n"},
        WriteCase{"BlankLinesStayBelowNewKey",
                  "[a]\r\nk=1\r\n\r\n[b]\r\n",
                  {{"a", "n", "2"}},
                  "[a]\r\nk=1\r\nn=2\r\n\r\n[b]\r\n"},
        WriteCase{"ReplacedInPlaceKeepingFileCasing",
                  "[SectionName]\r\nTestKey=TestValue",
                  {{"SECTIONNAME", "TESTKEY", "TestValue2"}},
                  "[SectionName]\r\nTestKey=TestValue2\r\n"},
        WriteCase{"SpacedLineRewritten", "[s]\r\n  k = old ;x\r\n", {{"s", "k", "new"}}, "[s]\r\nk=new\r\n"},
        WriteCase{"OnlyFirstDuplicateKeyUpdated", "[s]\r\nk=1\r\nk=2\r\n", {{"s", "k", "3"}}, "[s]\r\nk=3\r\nk=2\r\n"},
        WriteCase{"FirstDuplicateSectionUpdated",
                  "[s]\r\na=1\r\n[t]\r\n[S]\r\nb=2\r\n",
                  {{"s", "c", "3"}},
                  "[s]\r\na=1\r\nc=3\r\n[t]\r\n[S]\r\nb=2\r\n"},
        WriteCase{
            "LfLinesKeptOnlyNewLinesCrlf", "[s]\nk=1\n[t]\nx=y\n", {{"s", "n", "2"}}, "[s]\nk=1\nn=2\r\n[t]\nx=y\n"},
        WriteCase{"TextBeforeFirstHeaderKept",
                  std::string("junk\0\x01\r\n[s]\r\n", 13),
                  {{"s", "k", "v"}},
                  std::string("junk\0\x01\r\n[s]\r\nk=v\r\n", 18)},
        WriteCase{"NamesLoseSpacesOnly", "", {{" sec ", " key ", " v "}}, "[sec]\r\nkey= v \r\n"},
        WriteCase{"ValuesVerbatim", "", {{"s", "q", "\"q\""}, {"s", "e", ""}}, "[s]\r\nq=\"q\"\r\ne=\r\n"},
        WriteCase{"ValueWithLineBreakBecomesTwoLines",
                  "",
                  {{"s", "k", "a\r\nb=c"}, {"s", "b", "d"}},
                  "[s]\r\nk=a\r\nb=d\r\n"},
        WriteCase{"ForeignSectionsUntouched",
                  "[Other]\r\nx = 1 ; c\r\n\r\n[Table_3]\r\nExtra=keep\r\nUnkByte1=9\r\n",
                  {{"Table_3", "UnkByte1", "4"}, {"Table_3", "UnkByte2", "5"}, {"Table_4", "UnkByte1", "6"}},
                  "[Other]\r\nx = 1 ; "
                  "c\r\n\r\n[Table_3]\r\nExtra=keep\r\nUnkByte1=4\r\nUnkByte2=5\r\n[Table_4]\r\nUnkByte1=6\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The export writes thousands of keys in one batch; the file must be what one write per key, each on
// a freshly read file, would have made of it.
TEST(ProfileWriting, ABatchEqualsOneWriteAtATime)
{
    // The fixed seed gives the same sequence on every platform, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    // "s", "S" and " s " name one section, as case and outer spaces do not count. "x]y" holds the
    // bracket that ends a header, so it need not read back as it was written.
    const char* sections[] = {"s", "S", "t", " s ", "Table_1", "u\tv", "x]y"};
    // Some of these change meaning once they stand in a file: "n=m" splits at its first equals
    // sign, ";c" starts a comment line and "[h" looks like a header. The batch must treat them as
    // a fresh read would.
    const char* keys[] = {"k", "K", "a", "b", " k", "n=m", ";c", "[h", "k\t"};
    // The two values with line breaks add lines of their own, which later edits may meet as keys.
    const char* values[] = {"", "1", " v ", "\"q\"", "a\r\nb=c", "x\ry", "[s]"};
    // Between them these cover an empty file, text before the first header, LF endings, a last
    // line without a break, and repeated sections and keys.
    const char* starts[] = {"", "[s]\r\nk=1\r\n", "junk\n[t]\nb=2\n\n;c\n[S]\na=3", "[s]\r\n[s]\r\nk=2\r\nk=3"};
    for (int round = 0; round < 300; ++round) {
        const std::string start = starts[rng() % 4];
        std::vector<ProfileEdit> edits;
        // n is drawn once, giving 1 to 12 edits. The braces fix the order of the three draws as
        // section, key, value, which keeps the sequence repeatable.
        for (int i = 0, n = 1 + static_cast<int>(rng() % 12); i < n; ++i)
            edits.push_back({sections[rng() % 7], keys[rng() % 9], values[rng() % 7]});
        ProfileDocument batch = ProfileDocument::FromBytes(start);
        for (const ProfileEdit& e : edits)
            batch.Write(e.section, e.key, e.value);
        ASSERT_EQ(batch.ToBytes(), test::WrittenOneAtATime(start, edits)) << "round " << round;
    }
}

// A UTF-16LE file stays UTF-16LE, and text beyond single bytes (even a lone surrogate) is kept.
TEST(ProfileWriting, AUtf16FileKeepsItsEncodingAndEveryCharacter)
{
    const std::string before =
        test::Utf16LeFile(u"[\u0416\u0438]\r\nk=\u20AC\xD800\r\n[s]\r\nname=\xE9t\xE9\r\n") + "\x41";
    ProfileDocument doc = ProfileDocument::FromBytes(before);
    // Parsing and saving without an edit must give back the same bytes, odd last byte included.
    EXPECT_EQ(doc.ToBytes(), before);
    EXPECT_EQ(doc.Read("s", "name"), "\xE9t\xE9");  // single bytes out
    // The Cyrillic letters of that header have no Windows-1252 byte, so these two bytes do not
    // name the section.
    EXPECT_EQ(doc.Read("\xC6\xC8", "k"), std::nullopt);
    doc.Write("s", "name", "caf\xE9");
    doc.Write("t", "x", "1");
    // The new section goes before the odd byte, which stays last, and the byte E9 in the value is
    // stored as U+00E9.
    EXPECT_EQ(doc.ToBytes(),
              test::Utf16LeFile(u"[\u0416\u0438]\r\nk=\u20AC\xD800\r\n[s]\r\nname=caf\xE9\r\n[t]\r\nx=1\r\n") + "\x41");
    EXPECT_EQ(ProfileDocument::FromBytes(doc.ToBytes()).Read("s", "name"), "caf\xE9");
}

TEST(ProfileFile, WritesOnceAndLeavesTheOldFileOnFailure)
{
    TempDir dir;
    const std::string path = dir.File("menu.ini");
    WriteProfileStrings(path, {{"S", "K", "V"}, {"S", "L", "W"}});
    EXPECT_EQ(test::ReadText(path), "[S]\r\nK=V\r\nL=W\r\n");

    const std::string missing = dir.File("no-folder/menu.ini");
    // The message carries the path as the caller gave it.
    EXPECT_THAT([&] { WriteProfileStrings(missing, {{"S", "K", "V"}}); }, FailsWith("Unable to write to " + missing));
    // A failed save must not create the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-folder")));
}

TEST(ProfileFile, KeepsThePermissionsAndLeavesNoTemporaryFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files carry no permission bits to keep";
#else
    TempDir dir;
    const std::string path = dir.File("menu.ini");
    test::WriteText(path, "[S]\r\nK=1\r\n");
    ::chmod(path.c_str(), 0640);
    WriteProfileStrings(path, {{"S", "K", "2"}});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving just the permissions set
    // above.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
#endif
}

// A menu.ini that links into a mod folder keeps its link; the file it points to gets the new text.
TEST(ProfileFile, WritesThroughSymbolicLinks)
{
#ifdef _WIN32
    // The skip returns from the test here, so the rest is compiled on Windows but not run.
    GTEST_SKIP() << "symbolic links need a privilege on Windows; the save writes the path it is given";
#endif
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("mods/pack"));
    test::WriteText(dir.File("mods/pack/menu.ini"), "[S]\r\nK=old\r\n");
    // A relative target counts from the folder that holds the link, not from the working
    // directory.
    fs::create_symlink("mods/pack/menu.ini", dir.File("relative.ini"));
    fs::create_symlink(dir.File("relative.ini"), dir.File("chain.ini"));  // a link to a link

    WriteProfileStrings(dir.File("chain.ini"), {{"S", "K", "new"}});
    // is_symlink looks at the link itself without following it, so a plain file put in its place
    // would fail here.
    EXPECT_TRUE(fs::is_symlink(dir.File("chain.ini")));
    EXPECT_TRUE(fs::is_symlink(dir.File("relative.ini")));
    EXPECT_EQ(test::ReadText(dir.File("mods/pack/menu.ini")), "[S]\r\nK=new\r\n");
    EXPECT_EQ(fs::directory_iterator(dir.File("mods/pack"))->path().filename(), "menu.ini");  // no temporary left

    // A link whose target does not exist yet makes the target, not a file in place of the link.
    fs::create_symlink("mods/pack/new.ini", dir.File("dangling.ini"));
    // Only the file is missing here; its folder mods/pack was made above.
    WriteProfileStrings(dir.File("dangling.ini"), {{"S", "K", "v"}});
    EXPECT_TRUE(fs::is_symlink(dir.File("dangling.ini")));
    EXPECT_EQ(test::ReadText(dir.File("mods/pack/new.ini")), "[S]\r\nK=v\r\n");

    // Links that go round in circles are refused.
    fs::create_symlink(dir.File("loop-b.ini"), dir.File("loop-a.ini"));
    // A link can be made before its target exists, which is what lets the two point at each other.
    fs::create_symlink(dir.File("loop-a.ini"), dir.File("loop-b.ini"));
    EXPECT_THAT(
        [&] {
            WriteProfileStrings(dir.File("loop-a.ini"), {{"S", "K", "v"}});
        },
        FailsWith("Unable to write to " + dir.File("loop-a.ini")));
}

}  // namespace
}  // namespace kelvaro
