#include "fonts_dat.h"

#include "base/careful_file.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/input_file.h"
#include "base/little_endian.h"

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

namespace {

// A cursor over the file's lines, reading them as the game's loader does, one keyword at a time.
class FontsDatReader {
public:
    FontsDatReader(std::string_view text, const std::string& name, std::vector<std::string>& warnings)
        : lines_(SplitLines(text)), name_(name), warnings_(warnings)
    {
    }

    void Read(std::array<FontWidths, 2>& fonts)
    {
        for (; at_ < lines_.size(); ++at_) {
            if (lines_[at_].Ignored())
                continue;
            const std::string keyword = FirstWord(lines_[at_].text);
            if (keyword == "[TOTAL_FONTS]")
                NumberAfter(keyword);
            else if (keyword == "[FONT_ID]")
                ReadFontId();
            else if (keyword == "[PROP]")
                ReadProp(Font(fonts, keyword));
            else if (keyword == "[UNPROP]")
                ReadByte(keyword, Font(fonts, keyword).unprop);
            else if (keyword == "[REPLACEMENT_SPACE_CHAR]")
                ReadByte(keyword, Font(fonts, keyword).replacementSpace);
            // The game ignores any other word.
        }
        // The game draws such a font with every width 0.
        for (int id = 0; id < 2; ++id)
            if (!hasProp_[static_cast<std::size_t>(id)])
                warnings_.push_back(name_ + ": font " + std::to_string(id) +
                                    " has no [PROP] widths; the game's are all 0");
    }

private:
    Failure Fail(int line, const std::string& what) const
    {
        return Failure(name_ + ": line " + std::to_string(line) + ": " + what);
    }

    void Warn(int line, const std::string& what)
    {
        warnings_.push_back(name_ + ": line " + std::to_string(line) + ": " + what);
    }

    // The number that follows a keyword: the game reads it from the very next line, whatever it holds.
    std::optional<long> NumberAfter(const std::string& keyword)
    {
        const int keywordLine = lines_[at_].number;
        ++at_;
        const std::vector<long> values = at_ < lines_.size() ? Integers(lines_[at_].text, 1) : std::vector<long>();
        if (values.empty()) {
            Warn(keywordLine, keyword + " is not followed by a number on the next line; the game keeps what it had");
            return std::nullopt;
        }
        return values.front();
    }

    FontWidths& Font(std::array<FontWidths, 2>& fonts, const std::string& keyword) const
    {
        if (!font_)
            throw Fail(lines_[at_].number, keyword + " comes before [FONT_ID]");
        return fonts[static_cast<std::size_t>(*font_)];
    }

    // Any other font would be written outside the game's two records.
    void ReadFontId()
    {
        const int line = lines_[at_].number;
        const std::optional<long> id = NumberAfter("[FONT_ID]");
        if (!id)
            throw Fail(line, "[FONT_ID] is not followed by a number on the next line");
        if (*id != 0 && *id != 1)
            throw Fail(line, "[FONT_ID] " + std::to_string(*id) + " is not 0 or 1");
        font_ = static_cast<int>(*id);
    }

    // The game takes the next 26 lines as they come and scans each for 8 widths: a comment, a blank or
    // a short line keeps the widths it does not give, and shifts every width after it.
    void ReadProp(FontWidths& widths)
    {
        const int line = lines_[at_].number;
        for (int row = 0; row < kPropLines; ++row) {
            ++at_;
            if (at_ >= lines_.size())
                throw Fail(line, "[PROP] ends after " + std::to_string(row) + " of its 26 lines");
            const Line& next = lines_[at_];
            const std::vector<long> values = Integers(next.text, kWidthsPerLine);
            if (next.Ignored())
                Warn(next.number, "a comment or blank line inside [PROP] shifts every width after it");
            else if (values.size() != kWidthsPerLine)
                Warn(next.number, "a [PROP] line holds " + std::to_string(values.size()) +
                                      " widths instead of 8; the game keeps the others as they were");
            for (std::size_t k = 0; k < values.size(); ++k)
                widths.prop[static_cast<std::size_t>(row) * kWidthsPerLine + k] = Byte(values[k]);
        }
        hasProp_[static_cast<std::size_t>(*font_)] = true;
    }

    void ReadByte(const std::string& keyword, std::uint8_t& into)
    {
        if (const auto value = NumberAfter(keyword))
            into = Byte(*value);
    }

    std::vector<Line> lines_;
    std::size_t at_ = 0;
    const std::string& name_;
    std::vector<std::string>& warnings_;
    std::optional<int> font_;
    std::array<bool, 2> hasProp_{};
};

}  // namespace

FontsDat FontsDat::FromText(std::string_view text, const std::string& name)
{
    FontsDat dat;
    FontsDatReader(text, name, dat.warnings_).Read(dat.fonts_);
    return dat;
}

FontsDat FontsDat::FromFile(const std::string& path)
{
    return FromText(ReadBoundedFileOrRaise(path, kFontsDatLimit, "fonts.dat"), path);
}

}  // namespace kelvaro
