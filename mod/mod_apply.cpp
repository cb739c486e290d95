#include "mod/mod_apply.h"

#include "base/careful_file.h"
#include "base/file_backup.h"
#include "exe/find.h"
#include "exe/table_ops.h"
#include "game/game_folder.h"
#include "game/gxt_writer.h"

#include <algorithm>
#include <optional>

namespace kelvaro {

namespace {

// A GXT the mod changes, as found before anything is written.
struct GxtFile {
    std::string language;
    std::string path;
    SaveTarget target;
    std::string bytes;     // as read
    std::string newBytes;  // with the mod's texts
};

// Each GXT the mod changes texts in, read with its save target found first; a missing one is left
// for the check to name.
std::vector<GxtFile> ReadGxts(const Mod& mod, const std::string& folder, ModGameTexts& texts)
{
    std::vector<GxtFile> files;
    for (const TextChange& change : mod.texts) {
        if (texts.count(change.language))
            continue;
        const auto path = GameTextsPath(folder, *GameLanguageNamed(change.language));
        texts[change.language] = std::nullopt;
        if (!path)
            continue;
        GxtFile file{change.language, *path, GxtSaveTarget(*path), {}, {}};
        file.bytes = ReadGxtFile(*path);
        texts[change.language] = GxtTexts::FromBytes(file.bytes, *path);
        files.push_back(std::move(file));
    }
    return files;
}

// The block with every field the check found to make set to its value after.
std::vector<std::uint8_t> NewBlock(const Mod& mod, const ModCheck& check, const std::vector<MenuTable>& tables,
                                   std::vector<std::uint8_t> block)
{
    std::vector<TableTexts> texts;
    for (const MenuTable& table : tables)
        texts.push_back(TextsFromTable(table));
    std::vector<bool> changed(tables.size(), false);
    for (std::size_t i = 0; i < mod.fields.size(); ++i) {
        if (check.states[i] != ChangeState::ToMake)
            continue;
        const FieldChange& change = mod.fields[i];
        const auto n = static_cast<std::size_t>(change.field.table);
        FieldText(texts[n], change.field) = change.after;
        changed[n] = true;
    }
    for (std::size_t n = 0; n < tables.size(); ++n)
        if (changed[n]) {
            const TableBytes bytes = EncodeTable(TableFromTexts(texts[n]));
            std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(n * kTableSize));
        }
    return block;
}

// The texts of one GXT the check found to make: a new text, or a key the mod added taken out again.
std::vector<GxtTextEdit> EditsOf(const Mod& mod, const ModCheck& check, const GxtFile& file)
{
    std::vector<GxtTextEdit> edits;
    for (std::size_t i = 0; i < mod.texts.size(); ++i) {
        const TextChange& change = mod.texts[i];
        if (change.language != file.language || check.states[mod.fields.size() + i] != ChangeState::ToMake)
            continue;
        GxtTextEdit edit{KeyName(change.key), change.after.value_or(std::string())};
        edit.drop = !change.after;
        if (change.key.name.empty())
            edit.hash = change.key.hash;
        edits.push_back(std::move(edit));
    }
    return edits;
}

// Puts the replaced GXTs back as they were read; says which could not be.
std::string PutBack(const std::vector<const GxtFile*>& replaced)
{
    std::string said;
    for (const GxtFile* file : replaced) {
        const auto target = FindSaveTarget(file->path);
        const bool back = target && ReplaceFileWith(*target, file->bytes) == ReplaceOutcome::Replaced;
        said += "; " + file->path + (back ? " was put back as it was" : " could not be put back (its backup is .bak)");
    }
    return said;
}

}  // namespace

ModWriting ApplyMod(const Mod& mod, const ExeBinding& binding, const std::string& folder, bool withBackups,
                    const CharTable& charTable, const std::function<void(const std::string&)>& beforeWrite)
{
    ModWriting writing;
    const std::vector<std::uint8_t> block = ReadBlockBytes(binding);
    const std::vector<MenuTable> tables = TablesOfBlock(block);
    ModGameTexts texts;
    std::vector<GxtFile> gxts = ReadGxts(mod, folder, texts);
    writing.check = CheckMod(mod, tables, SignedNameBytes(binding.MenuMarkLength), texts, charTable);
    if (!writing.check.conflicts.empty() || writing.check.ToMake() == 0)
        return writing;
    writing.notes = writing.check.notes;

    // Every new file made and read back before the first one is written.
    const std::vector<std::uint8_t> newBlock = NewBlock(mod, writing.check, tables, block);
    std::vector<GxtFile*> changedGxts;
    for (GxtFile& file : gxts) {
        const std::vector<GxtTextEdit> edits = EditsOf(mod, writing.check, file);
        if (edits.empty())
            continue;
        file.newBytes = GxtWithTexts(file.bytes, edits, file.path, charTable);
        changedGxts.push_back(&file);
    }

    std::vector<const GxtFile*> replaced;
    try {
        for (GxtFile* file : changedGxts) {
            if (beforeWrite)
                beforeWrite(file->path);
            BackupStep backup;
            backup.wanted = withBackups;
            if (auto note = ReplaceGxtFile(file->path, file->target, file->newBytes, &backup))
                writing.notes.push_back(*note);
            replaced.push_back(file);
            writing.files.push_back(file->path);
            if (backup.made)
                writing.backups.push_back(*backup.made);
        }
        if (newBlock != block) {
            if (beforeWrite)
                beforeWrite(BoundExeFile(binding));
            BackupStep backup;
            backup.wanted = withBackups;
            WriteBlockBytes(binding, newBlock, &backup);
            writing.files.push_back(BoundExeFile(binding));
            if (backup.made)
                writing.backups.push_back(*backup.made);
        }
    } catch (const Failure& failure) {
        throw Failure(std::string(failure.what()) + PutBack(replaced));
    }
    return writing;
}

}  // namespace kelvaro
