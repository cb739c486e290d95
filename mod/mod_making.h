// A mod made from two states of a game: the fields of the 44 tables and the texts of the game's GXTs
// that differ, each with its before and after.
#pragma once

#include "exe/menu_table.h"
#include "game/gxt_file.h"
#include "mod/mod_file.h"
#include "mod/mod_game_texts.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvaro {

// The names of keys by their hash, for the keys a mod can name (those the tables use).
using KeyNames = std::map<std::uint32_t, std::string>;

// Every GXT key of the tables (their heads' and lines'), by hash; of two keys with one hash, the first.
void AddKeyNames(const std::vector<MenuTable>& tables, KeyNames& names);
void AddKeyNames(const std::vector<std::string>& keys, KeyNames& names);

// The fields whose grid texts differ, by table, then row (head first), then column.
std::vector<FieldChange> FieldChanges(const std::vector<MenuTable>& before, const std::vector<MenuTable>& after);

// The texts of MAIN that one language's GXT changes or adds, by hash; a key named in `names` by its
// name. A key the after file lacks is no change a mod can carry, and is left out.
// Each file's texts are read through its edition's table.
std::vector<TextChange> TextChanges(const std::string& language, const GxtTexts& before, const GxtTexts& after,
                                    const KeyNames& names, const CharTable& beforeTable = CharTable::Standard(),
                                    const CharTable& afterTable = CharTable::Standard());

// A state of a game a mod is made from: its 44 tables and its GXTs.
struct GameState {
    std::vector<MenuTable> tables;
    ModGameTexts texts;
    const CharTable* charTable = nullptr;  // the edition's, for its texts; null: the standard table
};

// Every field and text that differs between two states, the keys named from both states' tables,
// then from `keys` (the dictionary's). A language whose GXT only one state holds is left out, and its
// name added to `leftOut`.
Mod ChangesBetween(const GameState& before, const GameState& after, const std::vector<std::string>& keys = {},
                   std::vector<std::string>* leftOut = nullptr);

}  // namespace kelvaro
