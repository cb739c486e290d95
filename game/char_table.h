// The character table of one of the game's editions: which letter each byte of a GXT text shows. A
// GXT stores one byte a character, and what a byte above 0x7F shows is the glyph the edition painted
// in that cell of fonts.txd: the Russian edition writes Cyrillic with the bytes of the standard
// table's accented letters. Texts are read and written through the game folder's table.
//
// Both ways, text between two '~' (the game's tokens, always ASCII) is never converted. A byte the
// table lacks reads as the Private Use Area character U+E000 + byte, which writes back as that byte,
// so that nothing is lost on a round trip. Several characters may write one byte (the Russian
// edition writes Cyrillic А with Latin A's byte); a byte reads back as the first of them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

class CharTable {
public:
    // The standard table: ASCII, and the accented letters at 0x80..0xB1 (the font's '^' cell shows ¡,
    // as 0xB0 does; ¡ is written as 0x5E).
    static const CharTable& Standard();
    // The official Russian edition's.
    static const CharTable& Russian();
    // The built-in table of that name (standard, russian); null for any other name.
    static const CharTable* BuiltIn(std::string_view name);

    // A table file: UNICODE=GXT in hexadecimal, one pair a line ("0416=84"), over the standard
    // table's ASCII; empty lines, lines starting with '#' or ';' and a UTF-8 byte order mark are
    // skipped. Raises Failure "<name>: line <n>: <what is wrong>", and for a text without a pair.
    static CharTable FromText(std::string_view text, const std::string& name);
    // Raises Failure for a file that cannot be read, or as FromText does.
    static CharTable FromFile(const std::string& path);
    // A built-in name, or else the path of a table file.
    static CharTable Named(const std::string& nameOrPath);

    // "standard", "russian", or the table file's path.
    const std::string& Name() const { return name_; }
    // How a refusal names it: "the game's font" for the standard table, "the Russian table", "the
    // table <path>".
    std::string Described() const;

    // A text's bytes as the edition shows them, in UTF-8.
    std::string ToUtf8(std::string_view bytes) const;

    // A UTF-8 text in the edition's bytes; nothing when it is no UTF-8 or holds a character the
    // table has no byte for, and then `refused` (when given) is that character in UTF-8 (empty for
    // text that is no UTF-8).
    std::optional<std::string> ToBytes(std::string_view text, std::string* refused = nullptr) const;

    // The same with '?' for each character the table lacks: for drawing a text as typed.
    std::string ToBytesOrMarks(std::string_view text) const;

    bool operator==(const CharTable& o) const { return name_ == o.name_ && reads_ == o.reads_ && writes_ == o.writes_; }
    bool operator!=(const CharTable& o) const { return !(*this == o); }

private:
    explicit CharTable(std::string name) : name_(std::move(name)) {}
    void Add(char32_t character, unsigned char byte, bool readsBack);
    // The printable ASCII bytes as themselves, '^' as the font's ¡.
    void AddAscii();
    std::optional<unsigned char> ByteOf(char32_t character) const;

    std::string name_;
    std::array<char32_t, 256> reads_{};  // 0: the byte is not in the table
    std::map<char32_t, unsigned char> writes_;
};

// Whether a GXT's texts look written for the Russian edition: most of their letters that are no ASCII
// lie in the cells 0x80..0xAE, and they make a good share of all letters (as in Russian words; a
// French or Spanish text holds an accented letter now and then).
bool LooksRussian(const std::vector<std::string>& texts);

}  // namespace kelvaro
