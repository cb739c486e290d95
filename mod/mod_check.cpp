#include "mod/mod_check.h"

#include "exe/table_texts.h"
#include "game/gxt_writer.h"

namespace kelvaro {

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

TextValues ValuesOf(const TextChange& change, ModDirection direction, const GxtTexts& gxt, const CharTable& table)
{
    const std::optional<std::string> raw = gxt.RawOfHash(change.key.hash);
    const std::optional<std::string> after = change.after;
    const bool removing = direction == ModDirection::Remove;
    return {raw ? std::optional<std::string>(table.ToUtf8(*raw)) : std::nullopt,
            AsReadBack(removing ? after : change.before, table), AsReadBack(removing ? change.before : after, table)};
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

std::string Shown(const std::string& value, bool text) { return text ? "\"" + value + "\"" : value; }

// Where a change stands against what the copy holds: counted, or a conflict said.
void Count(const std::string& name, const std::string& holds, const std::string& expects, const std::string& sets,
           bool text, ModCheck& check)
{
    if (holds == sets) {
        ++check.made;
        check.states.push_back(ChangeState::Made);
    } else if (holds == expects) {
        ++check.toMake;
        check.states.push_back(ChangeState::ToMake);
    } else {
        check.conflicts.push_back(name + " holds " + Shown(holds, text) + "; the mod expects " + Shown(expects, text) +
                                  " and sets " + Shown(sets, text));
        check.states.push_back(ChangeState::Conflict);
    }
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

void CheckFields(const Mod& mod, bool removing, const std::vector<MenuTable>& tables, ModCheck& check)
{
    std::vector<TableTexts> afterwards;
    for (const MenuTable& table : tables)
        afterwards.push_back(TextsFromTable(table));
    for (const FieldChange& change : mod.fields) {
        const std::string& expects = removing ? change.after : change.before;
        const std::string& sets = removing ? change.before : change.after;
        if (static_cast<std::size_t>(change.field.table) >= afterwards.size()) {
            check.states.push_back(ChangeState::Conflict);  // never read: the reader takes 0..43 only
            continue;
        }
        TableTexts& texts = afterwards[static_cast<std::size_t>(change.field.table)];
        const bool key = change.field.column == (change.field.row == 0 ? 0 : kColGxt);
        Count(FieldName(change.field), FieldText(texts, change.field), expects, sets, key, check);
        FieldText(texts, change.field) = sets;
    }
    // Every value the mod sets must be one the field can hold.
    for (std::size_t t = 0; t < afterwards.size(); ++t) {
        std::vector<FieldProblem> problems;
        (void)TableFromTexts(afterwards[t], &problems);
        for (const FieldProblem& problem : problems) {
            const ModField field = FieldOf(static_cast<int>(t), problem.field);
            check.conflicts.push_back(FieldName(field) + ": " + problem.text);
            MarkConflict(mod, field, check);
        }
    }
}

void CheckTexts(const Mod& mod, bool removing, const ModGameTexts& texts, const CharTable& table, ModCheck& check)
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
        const auto [holds, expects, sets] =
            ValuesOf(change, removing ? ModDirection::Remove : ModDirection::Apply, *file->second, table);
        const auto shown = [](const std::optional<std::string>& t) {
            return t ? "\"" + *t + "\"" : std::string("absent");
        };
        // A key the mod added is never taken out of a GXT: with the mod's text it counts as taken off.
        const bool keptKey = removing && !sets && holds == expects;
        ChangeState state = ChangeState::Conflict;
        if (holds == sets || keptKey) {
            ++check.made;
            state = ChangeState::Made;
        } else if (holds == expects) {
            ++check.toMake;
            state = ChangeState::ToMake;
        } else {
            check.conflicts.push_back(name + " holds " + shown(holds) + "; the mod expects " + shown(expects) +
                                      " and sets " + shown(sets));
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

ModCheck CheckMod(const Mod& mod, ModDirection direction, const std::vector<MenuTable>& tables,
                  const ModGameTexts& texts, const CharTable& charTable)
{
    ModCheck check;
    const bool removing = direction == ModDirection::Remove;
    CheckFields(mod, removing, tables, check);
    CheckTexts(mod, removing, texts, charTable, check);
    return check;
}

}  // namespace kelvaro
