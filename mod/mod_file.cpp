/*
 * Reads the text form of a mod into a Mod, and writes a Mod out as text with one change to a line.
 * ReadMod cuts the text into lines and hands those that say something to a LineReader, which is
 * eaten from the left; the helpers pull fields, keys and values off that same reader, so they have
 * to be called in the order the line is written. A failure while reading throws ModFailure with
 * the line's number, and no half-read Mod comes back. Reader and writer share the label tables and
 * the number test, so a change to either alters both.
 */
#include "mod/mod_file.h"

#include "base/ansi_text.h"
#include "base/hex_text.h"
#include "exe/menu_table.h"
#include "exe/table_texts.h"
#include "game/game_folder.h"
#include "game/gxt_file.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace kelvaro {

namespace {

constexpr std::string_view kFormat = "Kelvaro mod ";
// The leading space matters to the reader: an unquoted number ends at the first space, which is
// left in place, so that Expect then finds the whole arrow.
constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kAbsent = "absent";

// The head's fields and a line's cells, as the grid labels them ("Unknown" twice each, told apart).
constexpr std::array<std::string_view, 3> kHeadColumns = {"GXT key", "Unknown 1", "Unknown 2"};
// A label's position is the value of ModField::column, which FieldText uses directly as the index
// into a line's cells. Reordering the labels would send changes to other cells, and kColGxt has to
// stay the position of "GXT key".
constexpr std::array<std::string_view, kColumnCount> kLineColumns = {
    "String type", "GXT key", "Unknown 1", "Dest. menu", "Coord X", "Coord Y", "Unknown 2"};

// The header lines, in the order they are written.
struct HeaderLine {
    std::string_view label;
    std::string Mod::*value;
};
constexpr std::array<HeaderLine, 4> kHeader = {HeaderLine{"Name: ", &Mod::name}, HeaderLine{"Author: ", &Mod::author},
                                               HeaderLine{"Description: ", &Mod::description},
                                               HeaderLine{"Build: ", &Mod::build}};

// substr clamps the length, so an s shorter than the prefix compares unequal instead of reading
// past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// An optional minus and 1 to 11 digits; a lone "-" is refused. The limit on digits keeps
// std::stoll, which callers run on what passes here, far from overflowing. Leading zeros pass:
// "007" is plain, though not a grid number.
bool IsPlainNumber(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    if (s.empty() || s.size() > 11)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The length of the valid UTF-8 sequence starting at s[i]; 0 when none starts there.
std::size_t Utf8Length(std::string_view s, std::size_t i)
{
    std::size_t end = i;
    return NextUtf8Character(s, end) ? end - i : 0;
}

// Escapes line breaks, since ReadMod cuts the text at each '\n' before it looks at quotes. Valid
// UTF-8 is copied a whole sequence at a time; a byte that starts none is escaped alone, and
// reading resumes at the byte after it, so one bad byte does not spoil its neighbours.
std::string Quoted(std::string_view s)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b == 0x7F || Utf8Length(s, i) == 0) {
            out += EscapedByte(b);
        } else {
            const std::size_t n = Utf8Length(s, i);
            out.append(s.substr(i, n));
            i += n;
            // i already stands after the sequence; falling through to ++i would drop the next
            // byte.
            continue;
        }
        ++i;
    }
    return out + '"';
}

// A number as the grid writes it: no sign but a minus, no leading zero, no "-0".
bool IsGridNumber(std::string_view s) { return IsPlainNumber(s) && std::to_string(std::stoll(std::string(s))) == s; }

// A key that looks like a grid number, such as 12, goes out bare, and LineReader::Value gives back
// the same string. "007" is not in grid form, so it is quoted and keeps its zeros.
std::string Value(const std::string& s) { return IsGridNumber(s) ? s : Quoted(s); }

// Reads one line of a mod, left to right; every failure names the line.
class LineReader {
public:
    LineReader(std::string_view line, int number) : rest_(line), number_(number) {}

    [[noreturn]] void Fail(const std::string& what) const { throw ModFailure(number_, what); }

    // On a mismatch nothing is consumed, so callers can try one alternative after another on the
    // same text.
    bool Take(std::string_view word)
    {
        if (!StartsWith(rest_, word))
            return false;
        rest_.remove_prefix(word.size());
        return true;
    }

    void Expect(std::string_view word, const char* what)
    {
        if (!Take(word))
            Fail(std::string("expected ") + what);
    }

    // Unsigned, and at most three digits: a fourth digit is a failure, so "1000" is refused rather
    // than read as 100 with a 0 left over. Leading zeros are accepted here, unlike in a value:
    // "007" reads as 7.
    int Number(int low, int high, const char* what)
    {
        std::size_t n = 0;
        long value = 0;
        while (n < rest_.size() && n < 3 && rest_[n] >= '0' && rest_[n] <= '9')
            value = value * 10 + (rest_[n++] - '0');
        if (n == 0 || (n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9') || value < low || value > high)
            Fail(std::string(what) + " is not " + std::to_string(low) + ".." + std::to_string(high));
        rest_.remove_prefix(n);
        return static_cast<int>(value);
    }

    // The text up to the separator (not included), which must follow.
    std::string_view Until(std::string_view separator, const char* what)
    {
        const std::size_t at = rest_.find(separator);
        if (at == std::string_view::npos)
            Fail(std::string("expected ") + what);
        const std::string_view word = rest_.substr(0, at);
        rest_.remove_prefix(at + separator.size());
        return word;
    }

    // A number as the grid writes it, or a quoted text.
    std::string Value()
    {
        // The opening quote is consumed by this test, as QuotedRest expects.
        if (Take("\""))
            return QuotedRest();
        std::size_t n = 0;
        while (n < rest_.size() && rest_[n] != ' ')
            ++n;
        const std::string_view word = rest_.substr(0, n);
        if (!IsPlainNumber(word))
            Fail("a value is a number or a text in double quotes");
        // Plain but not in grid form, such as "007" or "-0"; the message shows the form to write,
        // here 7 or 0.
        if (!IsGridNumber(word))
            Fail(std::string(word) + " is not a number as the grid writes it (" +
                 std::to_string(std::stoll(std::string(word))) + ")");
        rest_.remove_prefix(n);
        return std::string(word);
    }

    void End()
    {
        if (!rest_.empty())
            Fail("unexpected \"" + std::string(rest_.substr(0, 20)) + "\" at the end");
    }

private:
    // Starts after the opening quote and stops at the first quote that no backslash precedes as an
    // escape, leaving rest_ just behind it. Copying byte by byte keeps UTF-8 intact, because no
    // byte of a multi-byte sequence equals a quote or a backslash.
    std::string QuotedRest()
    {
        std::string out;
        while (true) {
            if (rest_.empty())
                Fail("a text's closing quote is missing");
            const char c = rest_.front();
            rest_.remove_prefix(1);
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (rest_.empty())
                Fail("a text's closing quote is missing");
            const char e = rest_.front();
            rest_.remove_prefix(1);
            switch (e) {
            case '"':
            case '\\': out += e; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            // Exactly two digits are taken, giving one byte: \x41 is 4 * 16 + 1 = 65, the letter
            // A, and in \x412 the 2 is ordinary text.
            case 'x': out += static_cast<char>(Hex(2)); break;
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
    }

    unsigned long Hex(std::size_t digits)
    {
        unsigned long value = 0;
        for (std::size_t k = 0; k < digits; ++k) {
            if (rest_.empty())
                Fail("expected a hexadecimal digit");
            const char c = rest_.front();
            const int d = HexDigitValue(c);
            if (d < 0)
                Fail("expected a hexadecimal digit");
            value = value * 16 + static_cast<unsigned long>(d);
            rest_.remove_prefix(1);
        }
        return value;
    }

    // ReadKey needs the private Hex, and number_ to make a second reader whose failures name the
    // same line.
    friend ModKey ReadKey(LineReader& reader);

    std::string_view rest_;
    int number_;
};

// Accepts a name or a hash. "0x" counts as a hash only in a word of exactly 10 characters, which
// is too long for a name, so the forms cannot be confused: "0x12" is a four-character name. A key
// given by hash keeps an empty name, which tells KeyName to show the hash.
ModKey ReadKey(LineReader& reader)
{
    const std::string_view word = reader.Until(": ", "\": \" after the key");
    ModKey key;
    if (StartsWith(word, "0x") && word.size() == 10) {
        LineReader hash(word.substr(2), reader.number_);
        key.hash = static_cast<std::uint32_t>(hash.Hex(8));
        return key;
    }
    // The range test also refuses bytes above 0x7F, whether char is signed or not: they are either
    // negative or greater than '~'.
    bool printable = !word.empty() && word.size() <= 7;
    for (const char c : word)
        printable = printable && c > ' ' && c <= '~';
    if (!printable)
        reader.Fail("a key is 1 to 7 letters, digits or signs, or 0x and its hash");
    key.name = std::string(word);
    // Named keys get their hash too, because keys are compared and looked up by hash.
    key.hash = GxtKeyHash(word);
    return key;
}

// Expects "Table " to be taken already, and consumes up to and including the ": " before the first
// value. From "33, String 3, Dest. menu: 4 -> 3" it makes table 33, row 3, column 3, and leaves "4
// -> 3". Row 0 is the head, so lines count from 1.
ModField ReadField(LineReader& reader)
{
    ModField field;
    field.table = reader.Number(0, kTableCount - 1, "the table");
    reader.Expect(", ", "\", \" after the table");
    if (reader.Take("head, ")) {
        field.row = 0;
    } else {
        reader.Expect("String ", "\"head\" or \"String <n>\"");
        field.row = reader.Number(1, kLineCount, "the line");
        reader.Expect(", ", "\", \" after the line");
    }
    const std::string_view column = reader.Until(": ", "\": \" after the column");
    // The row has to be known first, as one label has different positions: "Unknown 2" is column 2
    // in the head but 6 in a line.
    const auto names = field.row == 0 ? std::vector<std::string_view>(kHeadColumns.begin(), kHeadColumns.end())
                                      : std::vector<std::string_view>(kLineColumns.begin(), kLineColumns.end());
    for (std::size_t c = 0; c < names.size(); ++c)
        if (names[c] == column) {
            field.column = static_cast<int>(c);
            return field;
        }
    reader.Fail("\"" + std::string(column) + "\" is not a column of " + (field.row == 0 ? "the head" : "a line"));
}

void ReadChange(LineReader& reader, Mod& mod)
{
    if (reader.Take("Table ")) {
        FieldChange change;
        change.field = ReadField(reader);
        change.before = reader.Value();
        reader.Expect(kArrow, "\" -> \" between before and after");
        change.after = reader.Value();
        reader.End();
        // A number column holds what the grid writes there, so that the check compares like with like.
        if (!IsKeyField(change.field) && (!IsGridNumber(change.before) || !IsGridNumber(change.after)))
            reader.Fail(FieldName(change.field) + " takes a number as the grid writes it");
        mod.fields.push_back(std::move(change));
        return;
    }
    reader.Expect("Text ", "\"Table\", \"Text\" or a header line");
    TextChange change;
    change.language = std::string(reader.Until(", ", "\", \" after the language"));
    if (!GameLanguageNamed(change.language))
        reader.Fail("\"" + change.language + "\" is not a language of the game");
    change.key = ReadKey(reader);
    // The bare word leaves before without a value, meaning that the key does not exist. A text
    // that happens to read "absent" starts with a quote, so it is not taken for this.
    if (!reader.Take(kAbsent))
        change.before = reader.Value();
    reader.Expect(kArrow, "\" -> \" between before and after");
    change.after = reader.Value();
    reader.End();
    mod.texts.push_back(std::move(change));
}

}  // namespace

ModFailure::ModFailure(int line, const std::string& what)
    : Failure("line " + std::to_string(line) + ": " + what), line_(line)
{
}

// The wording is that of the file format as well as of messages: ChangeLine writes it and
// ReadField parses it. A column outside the row's labels makes at() throw std::out_of_range.
std::string FieldName(const ModField& field)
{
    std::string name = "Table " + std::to_string(field.table) + ", ";
    if (field.row == 0)
        return name + "head, " + std::string(kHeadColumns.at(static_cast<std::size_t>(field.column)));
    return name + "String " + std::to_string(field.row) + ", " +
           std::string(kLineColumns.at(static_cast<std::size_t>(field.column)));
}

bool IsKeyField(const ModField& field) { return field.column == (field.row == 0 ? 0 : kColGxt); }

std::string KeyName(const ModKey& key)
{
    if (!key.name.empty())
        return key.name;
    return HexText(key.hash, 8);
}

std::string ChangeLine(const FieldChange& change)
{
    return FieldName(change.field) + ": " + Value(change.before) + std::string(kArrow) + Value(change.after);
}

// Texts are quoted even when they look like numbers, unlike field values, and that sets a text
// reading "absent" apart from the bare word for a missing key.
std::string ChangeLine(const TextChange& change)
{
    return "Text " + change.language + ", " + KeyName(change.key) + ": " +
           (change.before ? Quoted(*change.before) : std::string(kAbsent)) + std::string(kArrow) +
           (change.after ? Quoted(*change.after) : std::string(kAbsent));
}

// Works on its own copy, so the caller's mod is unchanged. A change 4 -> 3 becomes 3 -> 4; the
// order of changes stays, and reversing twice gives the first mod again.
Mod Reversed(Mod mod)
{
    for (FieldChange& change : mod.fields)
        std::swap(change.before, change.after);
    for (TextChange& change : mod.texts)
        std::swap(change.before, change.after);
    return mod;
}

Mod Oriented(const Mod& mod, ModDirection direction) { return direction == ModDirection::Remove ? Reversed(mod) : mod; }

namespace {

// A change of a field or a key the mod changed on an earlier line is refused, naming both lines: the
// first change's after would be the second's before, and neither direction could be checked alone.
// A key is the same whether named or given by its hash.
void RefuseSecondChange(const Mod& mod, const std::vector<int>& fieldLines, const std::vector<int>& textLines,
                        LineReader& reader)
{
    // Must run after the change is added to mod but before its line number is recorded: the one
    // list that is longer than its line numbers shows which kind was just read. The loops stop
    // short of the last entry, which is that change itself.
    if (mod.fields.size() > fieldLines.size()) {
        const ModField& field = mod.fields.back().field;
        for (std::size_t i = 0; i + 1 < mod.fields.size(); ++i)
            if (mod.fields[i].field == field)
                reader.Fail(FieldName(field) + " is changed on line " + std::to_string(fieldLines[i]) + " already");
        return;
    }
    const TextChange& text = mod.texts.back();
    for (std::size_t i = 0; i + 1 < mod.texts.size(); ++i)
        if (mod.texts[i].language == text.language && mod.texts[i].key.hash == text.key.hash)
            reader.Fail(
                "the " + text.language + " text of " + KeyName(text.key) + " is changed on line " +
                std::to_string(textLines[i]) + " already" +
                (KeyName(mod.texts[i].key) == KeyName(text.key) ? "" : " (as " + KeyName(mod.texts[i].key) + ")"));
}

}  // namespace

Mod ReadMod(const std::string& text)
{
    Mod mod;
    std::vector<int> fieldLines;  // the line of each change read, to name it again
    std::vector<int> textLines;
    bool versioned = false;
    bool changes = false;
    std::array<bool, kHeader.size()> seen{};
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a UTF-8 byte order mark is no line
    // A text ending in '\n' yields one more, empty line, which is skipped. When no '\n' is left,
    // start becomes size + 1 and the loop ends; an empty text takes one turn and then fails for
    // want of a version.
    for (int number = 1; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        LineReader reader(line, number);
        if (!versioned) {
            reader.Expect(kFormat, "\"Kelvaro mod <version>\" first");
            const int version = reader.Number(1, 999, "the version");
            // The line's end is checked before the version is compared, so trailing text is
            // reported first.
            reader.End();
            if (version > kModVersion)
                reader.Fail("this mod is of version " + std::to_string(version) + "; this Kelvaro reads version " +
                            std::to_string(kModVersion));
            versioned = true;
            continue;
        }
        bool header = false;
        for (std::size_t h = 0; h < kHeader.size(); ++h)
            if (reader.Take(kHeader[h].label)) {
                if (changes || seen[h])
                    reader.Fail("\"" + std::string(kHeader[h].label.substr(0, kHeader[h].label.size() - 2)) +
                                "\" comes once, before the changes");
                seen[h] = true;
                // Taken as it stands after the label, spaces included; header values have no
                // quotes or escapes.
                mod.*kHeader[h].value = std::string(line.substr(kHeader[h].label.size()));
                header = true;
                break;  // the value may itself begin like another header line
            }
        if (header)
            continue;
        ReadChange(reader, mod);
        RefuseSecondChange(mod, fieldLines, textLines, reader);
        (mod.fields.size() > fieldLines.size() ? fieldLines : textLines).push_back(number);
        changes = true;
    }
    if (!versioned)
        throw ModFailure(1, "this is not a Kelvaro mod (\"Kelvaro mod <version>\" first)");
    return mod;
}

// Fields come before texts whatever order they were read in, and empty header values are left out.
std::string WriteMod(const Mod& mod)
{
    std::string out = std::string(kFormat) + std::to_string(kModVersion) + "\n";
    for (const HeaderLine& h : kHeader) {
        const std::string& value = mod.*h.value;
        // A line break in a value would start a new line that the reader could take for a change
        // or another header, so it is refused. This is a plain Failure, as there is no line of a
        // file to name.
        if (value.find_first_of("\r\n") != std::string::npos)
            throw Failure("A mod's " + std::string(h.label.substr(0, h.label.size() - 2)) + " is one line");
        if (!value.empty())
            out += std::string(h.label) + value + "\n";
    }
    for (const FieldChange& f : mod.fields)
        out += ChangeLine(f) + "\n";
    for (const TextChange& t : mod.texts)
        out += ChangeLine(t) + "\n";
    return out;
}

}  // namespace kelvaro
