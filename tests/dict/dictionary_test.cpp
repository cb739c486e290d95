#include "dict/dictionary.h"
#include "base/app_dir.h"
#include "tests/support/base/files.h"
#include "tests/support/base/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

using test::TempDir;

TEST(Dictionary, LooksUpSectionKeysAndNeverFails)
{
    TempDir dir;
    const Dictionary d(dir.File("Data/StringTypes.ini"));
    EXPECT_EQ(d.Lookup("3"), "");  // folder and file missing
    std::filesystem::create_directory(dir.File("Data"));
    test::WriteText(d.Path(), "[OTHER]\r\n3=wrong\r\n[KEYS]\r\n3=Yes\r\n7=Seven\r\nempty=\r\n");
    EXPECT_EQ(d.Lookup("3"), "Yes");
    EXPECT_EQ(d.Lookup("07"), "");
    EXPECT_EQ(d.Lookup("empty"), "");
    EXPECT_EQ(d.Lookup("\xD0\xB5"), "");  // no single-byte form: cannot be in the file
    test::WriteText(d.Path(), "[KEYS]\r\n3=Changed\r\n");
    EXPECT_EQ(d.Lookup("3"), "Changed");  // read anew at every lookup
    test::WriteText(d.Path(), "[NOKEYS]\r\n3=x\r\n");
    EXPECT_EQ(d.Lookup("3"), "");
}

TEST(Dictionary, KeysAreListedAsTheFileSpellsThem)
{
    TempDir dir;
    const Dictionary d(dir.File("g.ini"));
    EXPECT_TRUE(d.Keys().empty());  // no file
    // Comments, blank lines, other sections, a duplicate and a line without '=' are no keys; a key
    // keeps its case and its Windows-1252 letters read as UTF-8.
    test::WriteText(d.Path(),
                    "[OTHER]\r\nOUT=1\r\n[keys]\r\n; note\r\nFEP_STA=Stats\r\n\r\n  fem_ok = OK\r\n"
                    "noequals\r\nFEP_STA=again\r\nCAF\xC9=x\r\n=empty\r\n[KEYS]\r\nLATE=1\r\n");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"FEP_STA", "fem_ok", "CAF\xC3\x89"}));
    test::WriteText(d.Path(), "[KEYS]\r\n[NEXT]\r\nA=1\r\n");
    EXPECT_TRUE(d.Keys().empty());  // a section without entries
}

TEST(Dictionary, ValuesAreSingleByteTextCutTo2047Characters)
{
    TempDir dir;
    const Dictionary d(dir.File("g.ini"));
    test::WriteText(d.Path(), "[KEYS]\r\nLONG=" + std::string(3000, 'x') + "\r\nFEP_STA1=Eight\r\nACC=Caf\xE9\r\n");
    EXPECT_EQ(d.Lookup("LONG"), std::string(2047, 'x'));
    EXPECT_EQ(d.Lookup("FEP_STA1"), "Eight");
    EXPECT_EQ(d.Lookup("ACC"), "Caf\xC3\xA9");
    const auto snapshot = d.Snapshot();
    EXPECT_EQ(snapshot("LONG"), std::string(2047, 'x'));
    EXPECT_EQ(snapshot("ACC"), "Caf\xC3\xA9");
    EXPECT_EQ(snapshot("MISSING"), "");
}

TEST(Dictionary, PathsAreFormedBelowTheProgramFolder)
{
    EXPECT_EQ(GxtKeysPath("/opt/k/"), "/opt/k/Data/GXTKeys.ini");
    EXPECT_EQ(StringTypesPath("/opt/k/"), "/opt/k/Data/StringTypes.ini");
}

// Dictionary texts are bytes of the ANSI code page, Windows-1252, in a single-byte or a UTF-16 file.
TEST(Dictionary, TextsAreReadThroughTheAnsiCodePage)
{
    TempDir dir;
    const Dictionary d(dir.File("g.ini"));
    test::WriteText(d.Path(), "[KEYS]\r\nPRICE=5 \x80\r\nK\x8A=\x99\r\n");
    EXPECT_EQ(d.Lookup("PRICE"), "5 \xE2\x82\xAC");
    EXPECT_EQ(d.Lookup("K\xC5\xA0"), "\xE2\x84\xA2");
    test::WriteText(d.Path(), test::Utf16LeFile(u"[KEYS]\r\nPRICE=5 \u20AC\r\nCYR=\u0416\r\n"));
    EXPECT_EQ(d.Lookup("PRICE"), "5 \xE2\x82\xAC");
    EXPECT_EQ(d.Lookup("CYR"), "?");  // no single-byte form, as the system's reader gives it
}

TEST(Dictionary, ShippedDictionariesHoldTheGameKeys)
{
    const Dictionary gxt(GxtKeysPath(AppDir()));
    const Dictionary types(StringTypesPath(AppDir()));
    EXPECT_EQ(gxt.Lookup("FEP_STA"), "Stats");
    EXPECT_FALSE(types.Lookup("5").empty());
    EXPECT_FALSE(types.Lookup("65").empty());
}

}  // namespace
}  // namespace kelvaro
