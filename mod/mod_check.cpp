#include "mod/mod_check.h"

#include "exe/find.h"
#include "exe/table_ops.h"
#include "exe/table_texts.h"
#include "game/gxt_writer.h"

#include <algorithm>
#include <map>
#include <set>

namespace kelvaro {

int ModCheck::Counted(ChangeState state) const
{
    return static_cast<int>(std::count(states.begin(), states.end(), state));
}

std::string& FieldText(TableTexts& texts, const ModField& field)
{
    if (field.row == 0)
        return field.column == 0 ? texts.name : field.column == 1 ? texts.byte1 : texts.byte2;
    return texts.cells[static_cast<std::size_t>(field.row - 1)][static_cast<std::size_t>(field.column)];
}

namespace {

// A text as the table reads back its bytes: several characters may share a byte (Cyrillic а and Latin
// a in the Russian edition), so texts are compared in this form. A text the table cannot write stays
// as it is, for the check to refuse.
std::optional<std::string> AsReadBack(const std::optional<std::string>& text, const CharTable& table)
{
    if (!text)
        return text;
    const std::optional<std::string> bytes = table.ToBytes(*text);
    return bytes ? table.ToUtf8(*bytes) : *text;
}

}  // namespace

TextValues ValuesOf(const TextChange& change, const GxtTexts& gxt, const CharTable& table)
{
    const std::optional<std::string> raw = gxt.RawOfHash(change.key.hash);
    return {raw ? std::optional<std::string>(table.ToUtf8(*raw)) : std::nullopt, AsReadBack(change.before, table),
            AsReadBack(change.after, table)};
}

namespace {

ModField FieldOf(int table, const TextField& field)
{
    switch (field.kind) {
    case TextField::kName: return {table, 0, 0};
    case TextField::kByte1: return {table, 0, 1};
    case TextField::kByte2: return {table, 0, 2};
    case TextField::kCell: break;
    }
    return {table, field.line + 1, field.column};
}

// The one verdict on a change, a field's or a text's: its value after already, its value before, or a
// third value, which is a conflict said by name. A text (quoted) or an absent key reads as such.
ChangeState Verdict(const std::string& name, const std::optional<std::string>& holds,
                    const std::optional<std::string>& expects, const std::optional<std::string>& sets, bool quoted,
                    ModCheck& check)
{
    if (holds == sets)
        return ChangeState::Made;
    if (holds == expects)
        return ChangeState::ToMake;
    const auto shown = [quoted](const std::optional<std::string>& value) {
        return !value ? std::string("absent") : quoted ? "\"" + *value + "\"" : *value;
    };
    check.conflicts.push_back(name + " holds " + shown(holds) + "; the mod expects " + shown(expects) + " and sets " +
                              shown(sets));
    return ChangeState::Conflict;
}

// A value the mod sets that its field cannot hold makes the change that sets it a conflict.
void MarkConflict(const Mod& mod, const ModField& field, ModCheck& check)
{
    for (std::size_t i = mod.fields.size(); i-- > 0;)
        if (mod.fields[i].field == field) {
            check.states[i] = ChangeState::Conflict;
            return;
        }
}

// The tables' texts with the mod's field changes made.
std::vector<TableTexts> CheckFields(const Mod& mod, const std::vector<MenuTable>& tables, const std::string& signedName,
                                    ModCheck& check)
{
    std::vector<TableTexts> afterwards;
    for (const MenuTable& table : tables)
        afterwards.push_back(TextsFromTable(table));
    for (const FieldChange& change : mod.fields) {
        if (static_cast<std::size_t>(change.field.table) >= afterwards.size()) {
            check.states.push_back(ChangeState::Conflict);  // never read: the reader takes 0..43 only
            continue;
        }
        TableTexts& texts = afterwards[static_cast<std::size_t>(change.field.table)];
        check.states.push_back(Verdict(FieldName(change.field), FieldText(texts, change.field), change.before,
                                       change.after, IsKeyField(change.field), check));
        FieldText(texts, change.field) = change.after;
    }
    // Every value the mod sets must be one the field can hold, and table 0's name keep its signed letters.
    for (std::size_t t = 0; t < afterwards.size(); ++t) {
        std::vector<FieldProblem> problems;
        const MenuTable table = TableFromTexts(afterwards[t], &problems);
        if (t == 0 && problems.empty() && table.TableNameGxt.compare(0, signedName.size(), signedName) != 0) {
            const ModField name{0, 0, 0};
            check.conflicts.push_back(FieldName(name) + ": " + SignedNameFault(signedName));
            MarkConflict(mod, name, check);
        }
        for (const FieldProblem& problem : problems) {
            const ModField field = FieldOf(static_cast<int>(t), problem.field);
            check.conflicts.push_back(FieldName(field) + ": " + problem.text);
            MarkConflict(mod, field, check);
        }
    }
    return afterwards;
}

// The hashes of the keys the tables' heads and lines name.
std::set<std::uint32_t> KeysUsedBy(const std::vector<TableTexts>& tables)
{
    std::set<std::uint32_t> used;
    const auto add = [&used](const std::string& key) {
        if (!key.empty())
            used.insert(GxtKeyHash(key));
    };
    for (const TableTexts& table : tables) {
        add(table.name);
        for (const auto& cells : table.cells)
            add(cells[kColGxt]);
    }
    return used;
}

void CheckTexts(const Mod& mod, const ModGameTexts& texts, const CharTable& table,
                const std::set<std::uint32_t>& usedKeys, ModCheck& check)
{
    std::map<std::string, bool> missingSaid;
    for (const TextChange& change : mod.texts) {
        const auto file = texts.find(change.language);
        if (file == texts.end() || !file->second) {
            if (!missingSaid[change.language])
                check.conflicts.push_back("text/" + change.language + ".gxt is not in the game folder");
            missingSaid[change.language] = true;
            check.states.push_back(ChangeState::Conflict);
            continue;
        }
        const std::string name = "Text " + change.language + ", " + KeyName(change.key);
        const auto [holds, expects, sets] = ValuesOf(change, *file->second, table);
        ChangeState state = Verdict(name, holds, expects, sets, true, check);
        if (state == ChangeState::ToMake && !sets && usedKeys.count(change.key.hash)) {
            check.notes.push_back(KeyName(change.key) + " stays in text/" + change.language +
                                  ".gxt: a line of the executable uses it");
            state = ChangeState::Made;
        }
        if (sets)
            if (const auto fault = GxtTextFault(KeyName(change.key) + " (" + change.language + ")", *sets, table)) {
                check.conflicts.push_back(*fault);
                state = ChangeState::Conflict;
            }
        check.states.push_back(state);
    }
}

}  // namespace

ModCheck CheckMod(const Mod& mod, const std::vector<MenuTable>& tables, const std::string& signedName,
                  const ModGameTexts& texts, const CharTable& charTable)
{
    ModCheck check;
    const std::vector<TableTexts> afterwards = CheckFields(mod, tables, signedName, check);
    CheckTexts(mod, texts, charTable, KeysUsedBy(afterwards), check);
    return check;
}

}  // namespace kelvaro
