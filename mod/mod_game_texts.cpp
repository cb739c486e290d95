/*
 * Loads GXTs by language into one map, either for each name GameLanguageNames gives or for the
 * languages a mod's text changes name.
 */
#include "mod/mod_game_texts.h"

#include "game/game_folder.h"

namespace kelvaro {

namespace {

void ReadLanguage(const std::string& folder, const std::string& language, ModGameTexts& texts)
{
    const auto path = GameTextsPath(folder, *GameLanguageNamed(language));
    texts[language] = path ? std::optional<GxtTexts>(GxtTexts::FromFile(*path)) : std::nullopt;
}

}  // namespace

ModGameTexts ReadGameTexts(const std::string& folder)
{
    ModGameTexts texts;
    for (const std::string& language : GameLanguageNames())
        ReadLanguage(folder, language, texts);
    return texts;
}

ModGameTexts ReadGameTexts(const std::string& folder, const Mod& mod)
{
    ModGameTexts texts;
    // A GXT that was not found still gets an entry, so the count test looks up each language once
    // however many changes name it.
    for (const TextChange& change : mod.texts)
        if (!texts.count(change.language))
            ReadLanguage(folder, change.language, texts);
    return texts;
}

}  // namespace kelvaro
