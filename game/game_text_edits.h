// Texts of GXT keys changed in the editor and not written yet, by language. Keys are compared as the
// game compares them (upper-cased). Written all together: every language's new file is made and
// checked before the first one replaces its file.
#pragma once

#include "game_folder.h"
#include "gxt_writer.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvaro {

class GameTextEdits {
public:
    // `text` in UTF-8; GxtEditFault tells beforehand whether it can be written.
    void Set(GameLanguage language, const std::string& key, const std::string& text);
    std::optional<std::string> Text(GameLanguage language, const std::string& key) const;

    // A key's text in each language whose GXT file `folder` holds, in the languages' order: the edited
    // text where there is one, else the file's ("" where the file lacks the key). A file the reader
    // refuses leaves its language out; the game folder's warnings name it.
    struct KeyText {
        GameLanguage language;
        std::string text;
    };
    std::vector<KeyText> TextsOfKey(const std::string& folder, const std::string& key, const CharTable& table) const;

    bool Empty() const { return texts_.empty(); }
    void Clear() { texts_.clear(); }

    struct Written {
        std::vector<std::string> files;    // the GXT files written, their paths
        std::vector<std::string> backups;  // the names of the backups made now
        std::vector<std::string> notes;    // what else the message says (a file's other hard links)
    };
    // Writes the texts into the languages' GXT files in `folder` through the edition's table, each
    // with its backup when `withBackups`. Raises Failure, with no file written, when a language's file
    // is missing or refuses the texts.
    Written Write(const std::string& folder, bool withBackups, const CharTable& table) const;

private:
    std::map<std::pair<GameLanguage, std::string>, std::string> texts_;  // (language, KEY) -> text
};

}  // namespace kelvaro
