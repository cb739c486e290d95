#include "fonts_dat.h"

#include "base/careful_file.h"
#include "base/failure.h"
#include "byte_reading.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace kelvaro {

namespace {

constexpr int kPropLines = 26;  // 8 widths a line
constexpr int kWidthsPerLine = 8;
constexpr std::size_t kLineLimit = 511;  // the game's line buffer

// One line as the game's line reader sees it: control characters and commas become blanks, leading
// blanks are skipped, and the line is cut at the game's buffer size.
struct Line {
    int number = 0;
    std::string text;
    bool Ignored() const { return text.empty() || text.front() == '#'; }
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(at, std::min(end - at, kLineLimit)));
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == ',')
                c = ' ';
        const auto first = line.find_first_not_of(' ');
        lines.push_back({++number, first == std::string::npos ? std::string() : line.substr(first)});
        at = end + 1;
    }
    return lines;
}

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// Up to `count` integers from the start of a line, as the game's scanner reads them.
std::vector<long> Integers(const std::string& text, int count)
{
    std::vector<long> values;
    const char* at = text.c_str();
    while (static_cast<int>(values.size()) < count) {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at)
            break;
        values.push_back(value);
        at = end;
    }
    return values;
}

std::uint8_t Byte(long value) { return static_cast<std::uint8_t>(static_cast<unsigned long>(value) & 0xFF); }

}  // namespace

int FontWidths::Width(int glyph) const
{
    if (glyph >= 0 && glyph < kGlyphWidthCount)
        return prop[static_cast<std::size_t>(glyph)];
    if (glyph == kGlyphWidthCount)
        return replacementSpace;
    return prop[0];
}

FontsDat FontsDat::FromText(std::string_view text, const std::string& name)
{
    const std::vector<Line> lines = SplitLines(text);
    FontsDat dat;
    std::optional<int> font;
    std::array<bool, 2> hasProp{};
    auto fail = [&](int line, const std::string& what) -> Failure {
        return Failure(name + ": line " + std::to_string(line) + ": " + what);
    };
    auto warn = [&](int line, const std::string& what) {
        dat.warnings_.push_back(name + ": line " + std::to_string(line) + ": " + what);
    };
    // The number that follows a keyword: the game reads it from the very next line, whatever it holds.
    auto number = [&](std::size_t& i, const std::string& keyword) -> std::optional<long> {
        const int keywordLine = lines[i].number;
        ++i;
        const std::vector<long> values = i < lines.size() ? Integers(lines[i].text, 1) : std::vector<long>();
        if (values.empty()) {
            warn(keywordLine, keyword + " is not followed by a number on the next line; the game keeps what it had");
            return std::nullopt;
        }
        return values.front();
    };
    auto needFont = [&](int line, const std::string& keyword) -> FontWidths& {
        if (!font)
            throw fail(line, keyword + " comes before [FONT_ID]");
        return dat.fonts_[static_cast<std::size_t>(*font)];
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Ignored())
            continue;
        const int at = lines[i].number;
        const std::string keyword = FirstWord(lines[i].text);
        if (keyword == "[TOTAL_FONTS]") {
            number(i, keyword);
        } else if (keyword == "[FONT_ID]") {
            // Any other font would be written outside the game's two records.
            const std::optional<long> id = number(i, keyword);
            if (!id)
                throw fail(at, "[FONT_ID] is not followed by a number on the next line");
            if (*id != 0 && *id != 1)
                throw fail(at, "[FONT_ID] " + std::to_string(*id) + " is not 0 or 1");
            font = static_cast<int>(*id);
        } else if (keyword == "[PROP]") {
            FontWidths& widths = needFont(at, keyword);
            // The game takes the next 26 lines as they come and scans each for 8 widths: a comment, a
            // blank or a short line keeps the widths it does not give, and shifts every width after it.
            for (int row = 0; row < kPropLines; ++row) {
                ++i;
                if (i >= lines.size())
                    throw fail(at, "[PROP] ends after " + std::to_string(row) + " of its 26 lines");
                const std::vector<long> values = Integers(lines[i].text, kWidthsPerLine);
                if (lines[i].Ignored())
                    warn(lines[i].number, "a comment or blank line inside [PROP] shifts every width after it");
                else if (values.size() != kWidthsPerLine)
                    warn(lines[i].number, "a [PROP] line holds " + std::to_string(values.size()) +
                                              " widths instead of 8; the game keeps the others as they were");
                for (std::size_t k = 0; k < values.size(); ++k)
                    widths.prop[static_cast<std::size_t>(row) * kWidthsPerLine + k] = Byte(values[k]);
            }
            hasProp[static_cast<std::size_t>(*font)] = true;
        } else if (keyword == "[UNPROP]") {
            FontWidths& widths = needFont(at, keyword);
            if (const auto value = number(i, keyword))
                widths.unprop = Byte(*value);
        } else if (keyword == "[REPLACEMENT_SPACE_CHAR]") {
            FontWidths& widths = needFont(at, keyword);
            if (const auto value = number(i, keyword))
                widths.replacementSpace = Byte(*value);
        }
        // The game ignores any other word.
    }
    // The game draws such a font with every width 0.
    for (int id = 0; id < 2; ++id)
        if (!hasProp[static_cast<std::size_t>(id)])
            dat.warnings_.push_back(name + ": font " + std::to_string(id) +
                                    " has no [PROP] widths; the game's are all 0");
    return dat;
}

FontsDat FontsDat::FromFile(const std::string& path) { return FromText(ReadWholeFileOrRaise(path), path); }

}  // namespace kelvaro
