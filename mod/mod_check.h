// Whether a mod applies to a copy of the game: each change holds its value before (to be made), its
// value after (made already: another mod or an earlier apply set it so), or a third value (a
// conflict). Taking a mod off is the same with before and after exchanged.
#pragma once

#include "exe/menu_table.h"
#include "exe/table_texts.h"
#include "game/gxt_file.h"
#include "mod/mod_file.h"
#include "mod/mod_game_texts.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

enum class ModDirection { Apply, Remove };

// Where one change of a mod stands against a copy.
enum class ChangeState { ToMake, Made, Conflict };

struct ModCheck {
    int toMake = 0;  // changes that hold their value before
    int made = 0;    // changes that hold their value after already
    // One a change, in the mod's order: its fields, then its texts.
    std::vector<ChangeState> states;
    // One line each: "Table 33, String 3, Dest. menu holds 36; the mod expects 4 and sets 3", a GXT
    // the game folder lacks, a value the field cannot hold, a text the game's font cannot show.
    std::vector<std::string> conflicts;
};

// A field's text in a table's texts, as the grid shows it.
std::string& FieldText(TableTexts& texts, const ModField& field);

// A text change's values in one GXT, the direction taken into account: what the file holds, what the
// mod expects there and what it sets (none: the key is absent).
struct TextValues {
    std::optional<std::string> holds;
    std::optional<std::string> expects;
    std::optional<std::string> sets;
};
// The GXT's text is read through the edition's table.
TextValues ValuesOf(const TextChange& change, ModDirection direction, const GxtTexts& gxt,
                    const CharTable& table = CharTable::Standard());

// texts: the GXT of every language the mod changes texts of, whose edition's table is `charTable`; a
// text it cannot write is a conflict.
ModCheck CheckMod(const Mod& mod, ModDirection direction, const std::vector<MenuTable>& tables,
                  const ModGameTexts& texts, const CharTable& charTable = CharTable::Standard());

}  // namespace kelvaro
