/*
 * Splits a file image into lines with their own line ends, indexes the first section of each name
 * and its first keys, and answers reads and edits through that index. The index holds list
 * iterators, not values, so a value is parsed from its line at each read and inserting a line
 * leaves the other entries valid. UTF-16LE files are held as UTF-8 inside and converted back on
 * output. An edit updates the index directly when its text parses back as written; otherwise the
 * whole document is rebuilt from its own bytes.
 */
#include "profile_document.h"

#include "base/ascii_case.h"

#include "base/ansi_text.h"

#include <iterator>

namespace kelvaro {

namespace {

// Line ends need no mention here, as the lines are already split at them.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Arguments lose their spaces only; tabs and line ends in them are kept.
std::string_view TrimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

enum class Kind { Blank, Comment, Header, Entry, Other };

// The views point into the text given to ParseLine, so that text must outlive them and stay
// unchanged.
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section name of a header, key of an entry
    std::string_view value;  // raw value of an entry, trimmed
};

// The first character decides before any '=' does: ";a=b" is a comment and "[a=b" a header. Text
// with none of these marks stays Other and is kept but never indexed.
Parsed ParseLine(std::string_view text)
{
    const std::string_view t = TrimBlanks(text);
    Parsed p;
    if (t.empty()) {
        p.kind = Kind::Blank;
    } else if (t.front() == ';') {
        p.kind = Kind::Comment;
    } else if (t.front() == '[') {
        p.kind = Kind::Header;
        std::string_view rest = t.substr(1);
        const auto close = rest.find(']');
        // Without a closing bracket the rest of the line is the name; text after a closing bracket
        // is ignored.
        p.name = TrimBlanks(close == std::string_view::npos ? rest : rest.substr(0, close));
    } else if (const auto eq = t.find('='); eq != std::string_view::npos) {
        // The first '=' splits the line: "a=b=c" is key "a" with value "b=c".
        p.kind = Kind::Entry;
        p.name = TrimBlanks(t.substr(0, eq));
        p.value = TrimBlanks(t.substr(eq + 1));
    }
    return p;
}

std::string Unquote(std::string_view v)
{
    // The size check keeps a lone quote from counting as both ends of a pair; two quotes alone
    // give an empty value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// UTF-16LE text as UTF-8, lone surrogates included (encoded like any other unit), so that encoding it
// again gives the same bytes.
std::string Utf16LeToUtf8(std::string_view bytes)
{
    std::string out;
    const auto unit = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned cp = unit(i);
        // A high surrogate joins only with a low one right after it: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The extra step then skips the low half.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// The reverse of Utf16LeToUtf8, for text it made or that was added as UTF-8.
std::string Utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    const auto put = [&out](unsigned u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Continuation bytes beyond the end count as zero, so a sequence cut short is never read
        // past the text.
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned>(static_cast<unsigned char>(text[i + k]) & 0x3F) : 0u;
        };
        unsigned cp = b;
        std::size_t length = 1;
        if (b >= 0xF0) {
            cp = ((b & 0x07u) << 18) | (next(1) << 12) | (next(2) << 6) | next(3);
            length = 4;
        } else if (b >= 0xE0) {
            cp = ((b & 0x0Fu) << 12) | (next(1) << 6) | next(2);
            length = 3;
        } else if (b >= 0xC0) {
            cp = ((b & 0x1Fu) << 6) | next(1);
            length = 2;
        }
        // Beyond 16 bits the character splits into a pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives D83D and DE00.
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
        i += length;
    }
    return out;
}

// Characters with no single-byte form become '?', as the single-byte profile reader gives them.
std::string Utf8ToSingleByte(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // The call itself moves i on; the loop has no step of its own.
        const auto cp = NextUtf8Character(text, i);
        out.push_back(cp ? AnsiByteOf(*cp).value_or('?') : '?');
    }
    return out;
}

// Texts that would not stay one plain line of their own kind: the edit is applied, then the file is
// parsed anew, exactly as a later reader would see it.
bool NeedsReparse(std::string_view section, std::string_view key, std::string_view value)
{
    const auto hasAny = [](std::string_view s, std::string_view chars) {
        return s.find_first_of(chars) != std::string_view::npos;
    };
    // For example, key "a=b" with value "c" writes "a=b=c", which reads back as key "a", so
    // indexing it under "a=b" would be wrong. Tabs count because parsing trims them from names
    // while the arguments lose only spaces.
    return hasAny(section, "\r\n\t\v]") || hasAny(key, "\r\n\t\v=") || hasAny(value, "\r\n") || key.empty() ||
           key.front() == ';' || key.front() == '[';
}

}  // namespace

ProfileDocument& ProfileDocument::operator=(const ProfileDocument& other)
{
    if (this != &other) {
        lines_ = other.lines_;
        utf16_ = other.utf16_;
        oddTail_ = other.oddTail_;
        // Copied iterators would still point into the other document's list, so the index is built
        // again over the new lines.
        Reindex();
    }
    return *this;
}

ProfileDocument ProfileDocument::FromBytes(std::string_view bytes)
{
    ProfileDocument doc;
    std::string converted;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        doc.utf16_ = true;
        if (bytes.size() % 2 != 0)
            doc.oddTail_ = std::string(bytes.substr(bytes.size() - 1));
        // The mark is skipped and the length rounded down to whole units: of 7 bytes, 2 are the
        // mark, 4 are converted and the last one goes to the odd tail.
        converted = Utf16LeToUtf8(bytes.substr(2, (bytes.size() - 2) & ~std::size_t{1}));
        bytes = converted;
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line{std::string(bytes.substr(start, end - start)), ""};
        if (end < bytes.size()) {
            // CRLF must be taken as one end, or its LF would make an extra empty line.
            const std::size_t eolLength =
                (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
            line.eol = std::string(bytes.substr(end, eolLength));
            end += eolLength;
        }
        doc.lines_.push_back(std::move(line));
        start = end;
    }
    doc.Reindex();
    return doc;
}

std::string ProfileDocument::ToBytes() const
{
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    if (utf16_)
        return "\xFF\xFE" + Utf8ToUtf16Le(out) + oddTail_;
    return out;
}

std::string ProfileDocument::In(std::string_view singleByte) const
{
    // Arguments must be in the same form as the lines before they are compared or stored.
    return utf16_ ? AnsiToUtf8(singleByte) : std::string(singleByte);
}

void ProfileDocument::IndexEntry(Section& section, LineIt line)
{
    const Parsed p = ParseLine(line->text);
    section.keys.emplace(AsciiLowered(p.name), line);  // the first of duplicate keys stays
    // Moves on for a duplicate key too, so that a new key lands after every entry of the section.
    section.last = line;
}

void ProfileDocument::Reindex()
{
    sections_.clear();
    Section* current = nullptr;
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        const Parsed p = ParseLine(it->text);
        if (p.kind == Kind::Header) {
            // The last entry starts out as the header itself, which marks a section without
            // entries and gives Write a place to insert after.
            auto [pos, added] = sections_.try_emplace(AsciiLowered(p.name), Section{it, it, {}});
            current = added ? &pos->second : nullptr;  // later duplicates are never read or written
        } else if (p.kind == Kind::Entry && current) {
            // Entries before the first header, or under a repeated one, have no current section
            // and stay out of the index.
            IndexEntry(*current, it);
        }
    }
}

std::optional<std::string> ProfileDocument::Read(std::string_view sectionArgument, std::string_view keyArgument) const
{
    const std::string sectionText = In(sectionArgument);
    const std::string keyText = In(keyArgument);
    const std::string_view section = sectionText;
    std::string_view key = TrimSpaces(keyText);
    if (key.empty())
        return std::nullopt;
    const auto s = sections_.find(AsciiLowered(TrimSpaces(section)));
    if (s == sections_.end())
        return std::nullopt;
    const auto k = s->second.keys.find(AsciiLowered(key));
    if (k == s->second.keys.end())
        return std::nullopt;
    // Quotes come off only here; the line in the file keeps them.
    const std::string value = Unquote(ParseLine(k->second->text).value);
    return utf16_ ? Utf8ToSingleByte(value) : value;
}

std::vector<std::string> ProfileDocument::Keys(std::string_view sectionArgument) const
{
    std::vector<std::string> keys;
    const auto s = sections_.find(AsciiLowered(TrimSpaces(In(sectionArgument))));
    // The loop below stops only on meeting the last entry, starting one past the header, so a
    // section without entries has to leave here.
    if (s == sections_.end() || s->second.last == s->second.header)
        return keys;  // missing, or without an entry
    for (auto it = std::next(s->second.header);; ++it) {
        const Parsed p = ParseLine(it->text);
        // Only the line the index holds for its key: a later duplicate is never read.
        if (p.kind == Kind::Entry && !p.name.empty()) {
            const auto indexed = s->second.keys.find(AsciiLowered(p.name));
            if (indexed != s->second.keys.end() && indexed->second == it)
                keys.push_back(utf16_ ? Utf8ToSingleByte(std::string(p.name)) : std::string(p.name));
        }
        if (it == s->second.last)
            break;
    }
    return keys;
}

// A header with no entries under it counts as well.
bool ProfileDocument::HasSection(std::string_view section) const
{
    return sections_.count(AsciiLowered(TrimSpaces(In(section)))) != 0;
}

void ProfileDocument::Write(std::string_view sectionArgument, std::string_view keyArgument,
                            std::string_view valueArgument)
{
    const std::string sectionText = In(sectionArgument);
    const std::string keyText = In(keyArgument);
    const std::string valueText = In(valueArgument);
    std::string_view section = TrimSpaces(sectionText);
    std::string_view key = keyText;
    const std::string_view value = valueText;
    key = TrimSpaces(key);
    const std::string entryText = std::string(key) + "=" + std::string(value);
    const auto s = sections_.find(AsciiLowered(section));
    if (s == sections_.end()) {
        // Without a line end here the new header would be glued to the file's last line.
        if (!lines_.empty() && lines_.back().eol.empty())
            lines_.back().eol = "\r\n";
        const LineIt header = lines_.insert(lines_.end(), Line{"[" + std::string(section) + "]", "\r\n"});
        const LineIt entry = lines_.insert(lines_.end(), Line{entryText, "\r\n"});
        // When the texts would parse differently, the lines stay inserted but the index is left to
        // the rebuild at the end.
        if (!NeedsReparse(section, key, value)) {
            Section& added = sections_.emplace(AsciiLowered(section), Section{header, header, {}}).first->second;
            IndexEntry(added, entry);
            return;
        }
    } else if (const auto k = s->second.keys.find(AsciiLowered(key)); k != s->second.keys.end()) {
        // Rewritten in place with the key as the file spells it.
        const std::string fileKey(ParseLine(k->second->text).name);
        // The whole line is replaced, so blanks around the old key, the '=' and the old value are
        // not kept.
        k->second->text = fileKey + "=" + std::string(value);
        k->second->eol = "\r\n";
        if (!NeedsReparse(section, key, value))
            return;
    } else {
        Section& target = s->second;
        if (target.last->eol.empty())
            target.last->eol = "\r\n";
        // Comments and blank lines that follow the last entry stay below the new one; in a section
        // without entries it goes directly under the header.
        const LineIt entry = lines_.insert(std::next(target.last), Line{entryText, "\r\n"});
        if (!NeedsReparse(section, key, value)) {
            IndexEntry(target, entry);
            return;
        }
    }
    *this = FromBytes(ToBytes());
}

}  // namespace kelvaro
