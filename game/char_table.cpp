#include "game/char_table.h"

#include "base/ansi_text.h"
#include "base/failure.h"
#include "base/hex_text.h"
#include "base/input_file.h"

#include <cctype>

namespace kelvaro {

namespace {

constexpr char32_t kPrivateUse = 0xE000;  // + byte: a byte the table lacks
constexpr std::size_t kTableFileLimit = std::size_t{1} << 20;

// 0x80..0xB1 of the standard font.
const char32_t kStandardHigh[] = {U'À', U'Á', U'Â', U'Ä', U'Æ', U'Ç', U'È', U'É', U'Ê', U'Ë', U'Ì', U'Í', U'Î',
                                  U'Ï', U'Ò', U'Ó', U'Ô', U'Ö', U'Ù', U'Ú', U'Û', U'Ü', U'ß', U'à', U'á', U'â',
                                  U'ä', U'æ', U'ç', U'è', U'é', U'ê', U'ë', U'ì', U'í', U'î', U'ï', U'ò', U'ó',
                                  U'ô', U'ö', U'ù', U'ú', U'û', U'ü', U'Ñ', U'ñ', U'¿', U'¡', U'´'};

// The Russian edition's cells 0x80..0xAE (0x96, a dash-like glyph no text uses, left out).
const char32_t kRussianHigh[] = {U'Ю', U'Б', U'Ч', U'Д', U'Ж', U'З', U'И', U'Й', U'Г', U'Ё', U'Л', U'В',
                                 U'П', U'Н', U'Ш', U'Э', U'Ф', U'Ц', U'Щ', U'Ъ', U'Ы', U'Ь', 0,    U'ю',
                                 U'б', U'ч', U'д', U'ж', U'з', U'и', U'й', U'г', U'ё', U'л', U'в', U'п',
                                 U'н', U'ш', U'э', U'ф', U'ц', U'щ', U'ъ', U'ы', U'ь', U'Я', U'я'};

// The Russian letters the edition writes with the Latin letters they look like.
const std::pair<char32_t, char> kRussianAsLatin[] = {{U'А', 'A'}, {U'Е', 'E'}, {U'К', 'K'}, {U'М', 'M'}, {U'О', 'O'},
                                                     {U'Р', 'P'}, {U'С', 'C'}, {U'Т', 'T'}, {U'У', 'Y'}, {U'Х', 'X'},
                                                     {U'а', 'a'}, {U'е', 'e'}, {U'к', 'k'}, {U'м', 'm'}, {U'о', 'o'},
                                                     {U'р', 'p'}, {U'с', 'c'}, {U'т', 't'}, {U'у', 'y'}, {U'х', 'x'}};

// A character that stands for a byte the table lacks; never byte 0, a text's end.
bool KeepsAByte(char32_t c) { return c > kPrivateUse && c <= kPrivateUse + 0xFF; }

// The spans of a text between two '~', each tilde included: [first, last].
template <class Each>
void ForEachPart(std::string_view text, Each each)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('~', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find('~', open + 1);
        if (close == std::string_view::npos) {
            each(text.substr(i), false);
            return;
        }
        each(text.substr(i, open - i), false);
        each(text.substr(open, close - open + 1), true);
        i = close + 1;
    }
}

std::optional<std::uint32_t> Hex(std::string_view s, std::size_t maxDigits)
{
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    std::uint32_t v = 0;
    for (const char c : s) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(digit);
    }
    return v;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

void CharTable::Add(char32_t character, unsigned char byte, bool readsBack)
{
    writes_.emplace(character, byte);  // a character's first byte stays
    if (readsBack)
        reads_[byte] = character;
}

void CharTable::AddAscii()
{
    for (int b = 0x20; b <= 0x7E; ++b)
        if (b != '^')
            Add(static_cast<char32_t>(b), static_cast<unsigned char>(b), true);
    Add(U'¡', 0x5E, true);  // the font's glyph at '^'
}

const CharTable& CharTable::Standard()
{
    static const CharTable table = [] {
        CharTable t("standard");
        t.AddAscii();
        // ¡ has two cells, 0x5E and 0xB0: both read as ¡, which writes the first.
        for (std::size_t k = 0; k < std::size(kStandardHigh); ++k)
            t.Add(kStandardHigh[k], static_cast<unsigned char>(0x80 + k), true);
        return t;
    }();
    return table;
}

const CharTable& CharTable::Russian()
{
    static const CharTable table = [] {
        CharTable t("russian");
        t.AddAscii();
        for (std::size_t k = 0; k < std::size(kRussianHigh); ++k)
            if (kRussianHigh[k] != 0)
                t.Add(kRussianHigh[k], static_cast<unsigned char>(0x80 + k), true);
        for (const auto& [cyrillic, latin] : kRussianAsLatin)
            t.Add(cyrillic, static_cast<unsigned char>(latin), false);
        return t;
    }();
    return table;
}

const CharTable* CharTable::BuiltIn(std::string_view name)
{
    if (name == "standard")
        return &Standard();
    if (name == "russian")
        return &Russian();
    return nullptr;
}

CharTable CharTable::FromText(std::string_view text, const std::string& name)
{
    CharTable t(name);
    std::array<bool, 256> listed{};
    std::map<char32_t, unsigned char> writes;  // the file's: a character's first line counts
    t.AddAscii();
    int number = 0;
    std::size_t at = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a UTF-8 byte order mark is no line
    bool paired = false;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        ++number;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const auto fail = [&](const std::string& what) {
            throw Failure(name + ": line " + std::to_string(number) + ": " + what);
        };
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            fail("no '=' between the character and its byte");
        const auto character = Hex(Trimmed(line.substr(0, eq)), 6);
        const auto byte = Hex(Trimmed(line.substr(eq + 1)), 2);
        if (!character || *character > 0x10FFFF || (*character >= 0xD800 && *character <= 0xDFFF) || *character < 0x20)
            fail("\"" + std::string(Trimmed(line.substr(0, eq))) + "\" is no character in hexadecimal");
        if (!byte || *byte < 0x20)
            fail("\"" + std::string(Trimmed(line.substr(eq + 1))) + "\" is no byte from 20 to FF in hexadecimal");
        if (*character == '~' || *byte == '~')
            fail("'~' marks the game's tokens and is always itself");
        const auto b = static_cast<unsigned char>(*byte);
        // The file's first line for a byte reads it back, over the standard ASCII.
        if (!listed[b])
            t.reads_[b] = *character;
        listed[b] = true;
        writes.emplace(*character, b);
        paired = true;
    }
    // An empty file (or a pipe nobody wrote) is no table: taken as one, it would be the standard one
    // under another name.
    if (!paired)
        throw Failure(name + " holds no character and its byte (UNICODE=GXT): it is no table file");
    for (const auto& [character, b] : writes)
        t.writes_[character] = b;  // over the standard ASCII
    return t;
}

CharTable CharTable::FromFile(const std::string& path)
{
    return FromText(ReadBoundedFileOrRaise(path, kTableFileLimit, "character table"), path);
}

CharTable CharTable::Named(const std::string& nameOrPath)
{
    if (const CharTable* builtIn = BuiltIn(nameOrPath))
        return *builtIn;
    return FromFile(nameOrPath);
}

std::string CharTable::Described() const
{
    if (name_ == "standard")
        return "the game's font";
    if (name_ == "russian")
        return "the Russian table";
    return "the table " + name_;
}

std::string CharTable::ToUtf8(std::string_view bytes) const
{
    std::string out;
    ForEachPart(bytes, [&](std::string_view part, bool token) {
        for (const char c : part) {
            const auto b = static_cast<unsigned char>(c);
            if (token && b >= 0x20 && b <= 0x7E)
                out.push_back(c);  // a token's characters are themselves
            else if (!token && reads_[b] != 0)
                AppendUtf8(out, reads_[b]);
            else
                AppendUtf8(out, kPrivateUse + b);
        }
    });
    return out;
}

std::optional<unsigned char> CharTable::ByteOf(char32_t character) const
{
    if (KeepsAByte(character))
        return static_cast<unsigned char>(character - kPrivateUse);
    const auto it = writes_.find(character);
    if (it == writes_.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> CharTable::ToBytes(std::string_view text, std::string* refused) const
{
    std::string out;
    bool ok = true;
    ForEachPart(text, [&](std::string_view part, bool token) {
        for (std::size_t i = 0; ok && i < part.size();) {
            const std::size_t start = i;
            const std::optional<char32_t> c = NextUtf8Character(part, i);
            std::optional<unsigned char> byte;
            if (c && token && *c >= 0x20 && *c <= 0x7E)
                byte = static_cast<unsigned char>(*c);  // a token's characters are themselves
            else if (c && (!token || KeepsAByte(*c)))
                byte = ByteOf(*c);
            if (!byte) {
                ok = false;
                if (refused)
                    *refused = c ? std::string(part.substr(start, i - start)) : std::string();
                return;
            }
            out.push_back(static_cast<char>(*byte));
        }
    });
    if (!ok)
        return std::nullopt;
    return out;
}

std::string CharTable::ToBytesOrMarks(std::string_view text) const
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const std::optional<char32_t> c = NextUtf8Character(text, i);
        const auto bytes = c ? ToBytes(text.substr(start, i - start)) : std::nullopt;
        out += bytes ? *bytes : std::string("?");
    }
    return out;
}

bool LooksRussian(const std::vector<std::string>& texts)
{
    std::size_t letters = 0;
    std::size_t cells = 0;  // 0x80..0xAE
    std::size_t high = 0;   // every byte above 0x7F
    for (const std::string& text : texts)
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80) {
                ++high;
                ++letters;
                cells += b <= 0xAE;
            } else if (std::isalpha(b)) {
                ++letters;
            }
        }
    // In the edition's texts about every third letter has a cell of its own; a hundred letters at
    // least, so that a file of a few names says nothing.
    return letters >= 100 && cells * 10 >= high * 9 && cells * 4 >= letters;
}

}  // namespace kelvaro
