/*
 * Keeps edited texts in one map until they are written, and reads through that map before falling
 * back to the GXT files on disk. Set fills it, Text and TextsOfKey look in it first, and Write
 * turns it into new file bytes. Write works in two passes, building the bytes for each language
 * and only then replacing files.
 */
#include "game_text_edits.h"

#include "base/ascii_case.h"
#include "base/careful_file.h"
#include "base/failure.h"

namespace kelvaro {

void GameTextEdits::Set(GameLanguage language, const std::string& key, const std::string& text)
{
    // Setting the same key again, in whatever case, replaces the earlier text.
    texts_[{language, AsciiUppered(key)}] = text;
}

std::optional<std::string> GameTextEdits::Text(GameLanguage language, const std::string& key) const
{
    const auto found = texts_.find({language, AsciiUppered(key)});
    if (found == texts_.end())
        return std::nullopt;
    return found->second;
}

std::vector<GameTextEdits::KeyText> GameTextEdits::TextsOfKey(const std::string& folder, const std::string& key,
                                                              const CharTable& table) const
{
    std::vector<KeyText> texts;
    for (const std::string& name : GameLanguageNames()) {
        const GameLanguage language = *GameLanguageNamed(name);
        const std::optional<std::string> path = GameTextsPath(folder, language);
        if (!path)
            continue;
        // An edit is taken without opening the file, so a language with an edited text is listed
        // even when its file could not be read.
        std::optional<std::string> text = Text(language, key);
        if (!text) {
            try {
                text = GxtTexts::FromFile(*path).Text(key, table);
            } catch (const Failure&) {
                continue;
            }
        }
        texts.push_back({language, text.value_or("")});
    }
    return texts;
}

GameTextEdits::Written GameTextEdits::Write(const std::string& folder, bool withBackups, const CharTable& table) const
{
    std::map<GameLanguage, std::vector<GxtTextEdit>> byLanguage;
    // The map is ordered by language, then key: edits American B, French A, American A become
    // American {A, B} and French {A}, so each file is read and rebuilt once.
    for (const auto& [at, text] : texts_)
        byLanguage[at.first].push_back({at.second, text});
    // Every file's new bytes first, so that a refusal leaves all of them as they were.
    struct NewFile {
        std::string path;
        SaveTarget target;  // found before the file is read
        std::string bytes;
    };
    std::vector<NewFile> files;
    for (const auto& [language, edits] : byLanguage) {
        const std::optional<std::string> path = GameTextsPath(folder, language);
        if (!path)
            throw Failure("text/" + GameLanguageName(language) + ".gxt is not in the game folder " + folder +
                          "; nothing was written");
        SaveTarget target = GxtSaveTarget(*path);
        files.push_back({*path, std::move(target), GxtWithTexts(ReadGxtFile(*path), edits, *path, table)});
    }
    Written written;
    for (const NewFile& file : files) {
        BackupStep backup;
        backup.wanted = withBackups;
        if (std::optional<std::string> note = ReplaceGxtFile(file.path, file.target, file.bytes, &backup))
            written.notes.push_back(std::move(*note));
        written.files.push_back(file.path);
        if (backup.made)
            written.backups.push_back(*backup.made);
    }
    // The edits are still held after this, as Write is const; Clear drops them.
    return written;
}

}  // namespace kelvaro
