/*
 * Compares two states of a game and collects the differences as a mod. ChangesBetween first
 * gathers key names by hash, then compares the tables as grid texts and the GXTs language by
 * language, looking each changed hash up among the names. Tables are paired by position and texts
 * by hash, so a reordered table list would show up as changed fields.
 */
#include "mod/mod_making.h"

#include "exe/table_texts.h"

namespace kelvaro {

namespace {

// A key a mod can write by name: printable ASCII without spaces or colons, as the game's keys are.
void AddName(const std::string& raw, KeyNames& names)
{
    if (raw.empty())
        return;
    for (const char c : raw)
        if (c <= ' ' || c > '~' || c == ':')
            return;
    // emplace keeps a name already stored for the hash, so the order in which names are added
    // decides which of two colliding keys is used.
    names.emplace(GxtKeyHash(raw), raw);
}

void AddIfChanged(const ModField& field, const std::string& before, const std::string& after,
                  std::vector<FieldChange>& changes)
{
    if (before != after)
        changes.push_back({field, before, after});
}

const CharTable& TableOf(const GameState& state) { return state.charTable ? *state.charTable : CharTable::Standard(); }

}  // namespace

void AddKeyNames(const std::vector<MenuTable>& tables, KeyNames& names)
{
    for (const MenuTable& table : tables) {
        AddName(table.TableNameGxt, names);
        for (const MenuLine& line : table.lines)
            AddName(line.LineTextGXT, names);
    }
}

void AddKeyNames(const std::vector<std::string>& keys, KeyNames& names)
{
    for (const std::string& key : keys)
        AddName(key, names);
}

std::vector<FieldChange> FieldChanges(const std::vector<MenuTable>& before, const std::vector<MenuTable>& after)
{
    std::vector<FieldChange> changes;
    // Stops at the shorter list; a table that only one state has yields no changes.
    for (std::size_t t = 0; t < before.size() && t < after.size(); ++t) {
        const TableTexts was = TextsFromTable(before[t]);
        const TableTexts is = TextsFromTable(after[t]);
        const int table = static_cast<int>(t);
        AddIfChanged({table, 0, 0}, was.name, is.name, changes);
        AddIfChanged({table, 0, 1}, was.byte1, is.byte1, changes);
        AddIfChanged({table, 0, 2}, was.byte2, is.byte2, changes);
        for (int line = 0; line < kLineCount; ++line)
            for (int column = 0; column < kColumnCount; ++column)
                AddIfChanged({table, line + 1, column}, was.cells[line][column], is.cells[line][column], changes);
    }
    return changes;
}

std::vector<TextChange> TextChanges(const std::string& language, const GxtTexts& before, const GxtTexts& after,
                                    const KeyNames& names, const CharTable& beforeTable, const CharTable& afterTable)
{
    std::vector<TextChange> changes;
    // Walks the hashes of the after file, so a key found only in the before file never comes up.
    for (const std::uint32_t hash : after.Hashes()) {
        const std::optional<std::string> now = after.RawOfHash(hash);
        const std::optional<std::string> was = before.RawOfHash(hash);
        // The raw texts are compared, before either character table is applied, so a mere
        // difference between the tables makes no change.
        if (!now || now == was)
            continue;
        const auto name = names.find(hash);
        TextChange change{language,
                          {name == names.end() ? std::string() : name->second, hash},
                          std::nullopt,
                          afterTable.ToUtf8(*now)};
        // Left as nullopt for a key the before file lacks, which marks the text as added.
        if (was)
            change.before = beforeTable.ToUtf8(*was);
        changes.push_back(std::move(change));
    }
    return changes;
}

Mod ChangesBetween(const GameState& before, const GameState& after, const std::vector<std::string>& keys,
                   std::vector<std::string>* leftOut)
{
    KeyNames names;
    AddKeyNames(before.tables, names);
    AddKeyNames(after.tables, names);
    AddKeyNames(keys, names);
    Mod mod;
    mod.fields = FieldChanges(before.tables, after.tables);
    for (const auto& [language, was] : before.texts) {
        const auto is = after.texts.find(language);
        const bool inAfter = is != after.texts.end() && is->second;
        if (!was && !inAfter)
            continue;
        // One side has no GXT to compare with, so the language is reported rather than written as
        // if its texts were all new.
        if (!was || !inAfter) {
            if (leftOut)
                leftOut->push_back(language);
            continue;
        }
        const auto found = TextChanges(language, *was, *is->second, names, TableOf(before), TableOf(after));
        mod.texts.insert(mod.texts.end(), found.begin(), found.end());
    }
    // The loop above walks only the languages of the before state; one listed in the after state
    // alone is caught here.
    for (const auto& [language, is] : after.texts)
        if (is && !before.texts.count(language) && leftOut)
            leftOut->push_back(language);
    return mod;
}

}  // namespace kelvaro
