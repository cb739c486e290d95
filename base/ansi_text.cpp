/*
 * Converts between single-byte Windows-1252 text and UTF-8, one character at a time, with the
 * Unicode number as the step between. On the way to UTF-8 each byte is looked up and its number
 * encoded; on the way back each character is decoded strictly and searched for in the same table.
 * Because one table serves both directions, the round trip holds only while its 32 entries stay
 * distinct.
 */
#include "ansi_text.h"

namespace kelvaro {

namespace {

// Characters of the bytes 80..9F; the unassigned bytes stand for themselves.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Outside 80..9F a byte equals its Unicode number: E9 stays U+00E9, while 80 becomes U+20AC.
char32_t CharacterOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

}  // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& i)
{
    // The caller must pass i below text.size(); it is not checked here.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return std::nullopt;
    }
    // Tested before the loop, so text[i + k] cannot run past the end when the text stops inside a
    // character.
    if (i + length > text.size()) {
        ++i;
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Strict: an overlong form, a surrogate or a number past U+10FFFF is no character.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by the sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, and is refused.
    if (cp < kLeast[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return std::nullopt;
    }
    i += length;
    return cp;
}

std::string AnsiToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
        AppendUtf8(out, CharacterOf(static_cast<unsigned char>(c)));
    return out;
}

std::optional<char> AnsiByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // U+0080 finds no byte here, since byte 80 stands for U+20AC; U+0081 is found at its own
    // number.
    for (unsigned b = 0x80; b < 0xA0; ++b)
        if (kHighControls[b - 0x80] == cp)
            return static_cast<char>(b);
    return std::nullopt;
}

std::optional<std::string> Utf8ToAnsi(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = NextUtf8Character(text, i);
        const auto byte = cp ? AnsiByteOf(*cp) : std::nullopt;
        if (!byte)
            return std::nullopt;
        out.push_back(*byte);
    }
    return out;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so E2 82 AC counts once, by its lead byte.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace kelvaro
