// Whether a mod applies to a copy of the game: each change holds its value before (to be made), its
// value after (made already: another mod or an earlier apply set it so), or a third value (a
// conflict). A mod is checked as it is written; taking it off is checking its reverse (Reversed).
#pragma once

#include "exe/menu_table.h"
#include "exe/table_texts.h"
#include "game/gxt_file.h"
#include "mod/mod_file.h"
#include "mod/mod_game_texts.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

// Where one change of a mod stands against a copy.
enum class ChangeState { ToMake, Made, Conflict };

struct ModCheck {
    // One a change, in the mod's order: its fields, then its texts.
    std::vector<ChangeState> states;
    // One line each: "Table 33, String 3, Dest. menu holds 36; the mod expects 4 and sets 3", a GXT
    // the game folder lacks, a value the field cannot hold, a text the game's font cannot show.
    std::vector<std::string> conflicts;
    // What the check decided to leave, and why: a key the mod took out that a line still uses.
    std::vector<std::string> notes;

    int ToMake() const { return Counted(ChangeState::ToMake); }  // changes that hold their value before
    int Made() const { return Counted(ChangeState::Made); }      // changes that hold their value after already

private:
    int Counted(ChangeState state) const;
};

// A field's text in a table's texts, as the grid shows it.
std::string& FieldText(TableTexts& texts, const ModField& field);

// A text change's values in one GXT: what the file holds, what the mod expects there and what it
// sets (none: the key is absent). The GXT's text is read through the edition's table.
struct TextValues {
    std::optional<std::string> holds;
    std::optional<std::string> expects;
    std::optional<std::string> sets;
};
TextValues ValuesOf(const TextChange& change, const GxtTexts& gxt, const CharTable& table);

// tables: the 44 tables as the copy holds them, found by a signature that covers `signedName`, the
// first letters of table 0's name (SignedNameBytes): a mod that changes them is a conflict. texts: the
// GXT of every language the mod changes texts of, whose edition's table is `charTable`; a text it
// cannot write is a conflict. A key the mod takes out stays (made, with a note) while a line of the
// tables, the mod's changes made, uses it.
ModCheck CheckMod(const Mod& mod, const std::vector<MenuTable>& tables, const std::string& signedName,
                  const ModGameTexts& texts, const CharTable& charTable);

}  // namespace kelvaro
