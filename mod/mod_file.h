// A front-end mod as a text file: the table fields and game texts it changes, each with its value
// before and after, so that it can be checked against a player's copy, applied and taken off again.
// UTF-8, one change a line, readable and editable by hand:
//
//   Kelvaro mod 1
//   Name: Wider main menu
//   Author: someone
//   Description: one line
//   Build: 1.0 US
//   Table 33, String 3, Dest. menu: 36 -> 4
//   Table 4, head, GXT key: "FEH_DIS" -> "FEH_DSP"
//   Text american, FEH_DIS: "Display" -> "Display setup"
//   Text american, 0x1A2B3C4D: absent -> "A new key"
//
// The first line names the format and its version; a later Kelvaro reads every version it knows. The
// header lines (Name, Author, Description, Build) are optional and come before the changes; empty
// lines and lines starting with '#' are ignored. A value is a number as the grid writes it, or a text
// in double quotes (\" \\ \n \r \t and \xNN escape what the quotes cannot hold); a text change's
// before is "absent" for a key the mod adds. A text's key is its name, or the hash the GXT keeps for
// it (0x and eight hexadecimal digits) where no name is known.
#pragma once

#include "base/failure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

constexpr int kModVersion = 1;

// A field of the 44 tables, named as the grid names it: the head's three fields, or one of a line's
// seven cells (String 1..12).
struct ModField {
    int table = 0;   // 0..43
    int row = 0;     // 0: the head; 1..12: String 1..12
    int column = 0;  // head: 0 GXT key, 1 Unknown 1, 2 Unknown 2; line: a LineColumn

    bool operator==(const ModField& o) const { return table == o.table && row == o.row && column == o.column; }
};

// Whether the field holds a GXT key (the head's or a line's), a text; every other field is a number.
bool IsKeyField(const ModField& field);

struct FieldChange {
    ModField field;
    std::string before;  // the grid's text of the value
    std::string after;

    bool operator==(const FieldChange& o) const { return field == o.field && before == o.before && after == o.after; }
};

// A key of the game's texts: its name where known; the hash is what the GXT keeps either way.
struct ModKey {
    std::string name;  // empty: known by its hash alone
    std::uint32_t hash = 0;

    bool operator==(const ModKey& o) const { return name == o.name && hash == o.hash; }
};

struct TextChange {
    std::string language;  // american, french, german, italian, spanish
    ModKey key;
    std::optional<std::string> before;  // UTF-8 with the ~x~ tokens as written; none: the key is absent
    // A mod's file always gives a text; none only in a reversed mod, which takes out a key it added.
    std::optional<std::string> after;

    bool operator==(const TextChange& o) const
    {
        return language == o.language && key == o.key && before == o.before && after == o.after;
    }
};

struct Mod {
    std::string name;
    std::string author;
    std::string description;
    std::string build;  // the build it was made from; empty when unknown
    std::vector<FieldChange> fields;
    std::vector<TextChange> texts;

    bool operator==(const Mod& o) const
    {
        return name == o.name && author == o.author && description == o.description && build == o.build &&
               fields == o.fields && texts == o.texts;
    }
};

// A mod is applied as it is written, and taken off as its reverse: every change's before and after
// exchanged, so that one path writes both directions.
enum class ModDirection { Apply, Remove };
Mod Reversed(Mod mod);
Mod Oriented(const Mod& mod, ModDirection direction);

// A line of a mod that cannot be read.
class ModFailure : public Failure {
public:
    ModFailure(int line, const std::string& what);
    int Line() const { return line_; }

private:
    int line_;
};

// Reads a mod's text; raises ModFailure "line <n>: <what is wrong>" for the first line that cannot be
// read (nothing of a mod that fails is used).
Mod ReadMod(const std::string& text);

// The mod's text; ReadMod gives the same mod back. Raises Failure for a header value with a line break.
std::string WriteMod(const Mod& mod);

// How a field is named in a mod and by `mod show`: "Table 33, String 3, Dest. menu".
std::string FieldName(const ModField& field);
// How a key is named: its name, or 0x and its hash.
std::string KeyName(const ModKey& key);
// A change as its line in the mod: "Table 33, String 3, Dest. menu: 36 -> 4".
std::string ChangeLine(const FieldChange& change);
std::string ChangeLine(const TextChange& change);

}  // namespace kelvaro
