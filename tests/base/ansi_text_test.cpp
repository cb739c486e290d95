#include "base/ansi_text.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(AnsiText, EveryByteReadsBackUnchanged)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(byte)), byte) << b;
    }
}

TEST(AnsiText, BytesAreWindows1252Characters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"},
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\x8A", "\xC5\xA0"},      // S with caron
        {"\x99", "\xE2\x84\xA2"},  // trade mark sign
        {"\x9F", "\xC5\xB8"},      // Y with diaeresis
        {"\x81", "\xC2\x81"},      // unassigned: the control character of the same number
        {"\x9D", "\xC2\x9D"},
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},  // the upper half is Latin-1
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(AnsiToUtf8(bytes), utf8) << bytes;
        EXPECT_EQ(Utf8ToAnsi(utf8), bytes) << bytes;
    }
}

TEST(AnsiText, CharactersWithoutASingleByteFormAreRefused)
{
    for (const char* text : {"\xD0\xB5",  // Cyrillic e
                             "\xC2\x80",  // the control character 80: byte 80 is the euro sign
                             "\xE2\x82",  // a cut sequence
                             "\xFF", "a\xF0\x9F\x98\x80"}) {
        EXPECT_EQ(Utf8ToAnsi(text), std::nullopt) << text;
    }
}

// The one UTF-8 step every reader of texts uses: strict, so that no text has two spellings.
TEST(AnsiText, TheUtf8StepTakesOnlyTheShortestFormOfACharacter)
{
    const std::pair<const char*, std::optional<char32_t>> cases[] = {
        {"\xC3\xA9", U'\u00E9'},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF'},  // the last character
        {"\xEF\xBF\xBF", U'\uFFFF'},
        {"\xC0\x80", std::nullopt},  // NUL written long
        {"\xC1\xBF", std::nullopt},
        {"\xE0\x80\xAF", std::nullopt},  // '/' written long
        {"\xF0\x8F\xBF\xBF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
        {"\xE2\x82", std::nullopt},          // cut
    };
    for (const auto& [text, character] : cases) {
        std::size_t i = 0;
        EXPECT_EQ(NextUtf8Character(text, i), character) << text;
        EXPECT_EQ(i, character ? std::string_view(text).size() : 1u) << text;
    }
}

}  // namespace
}  // namespace kelvaro
