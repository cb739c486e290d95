// The window's side of the Map page: the tables it draws and the screen it asks for.
#include "frm_main.h"

#include "base/ansi_text.h"
#include "base/failure.h"
#include "exe/table_ops.h"

namespace kelvaro {

std::optional<MapInput> TFrmMain::MapOfTables() const
{
    if (state_ == WindowState::NoExecutable)
        return std::nullopt;
    MapInput input;
    try {
        input.tables = ReadAllTables(binding_);
    } catch (const Failure&) {
        return std::nullopt;  // the file went away; the next Open or write says so
    }
    if (state_ == WindowState::TableShown && shownTable_ >= 0) {
        std::vector<FieldProblem> problems;  // a text being typed stands in as the preview shows it
        input.tables[static_cast<std::size_t>(shownTable_)] = TableFromTexts(GridTexts(), &problems);
        input.shownTable = shownTable_;
    }
    const KeyLookup names = GxtKeysIni_.Snapshot();
    // A key's words: the game's text when its GXT is read, else the dictionary's, else the key.
    const auto words = [this, names](const std::string& rawKey) {
        const std::string key = AnsiToUtf8(rawKey);
        const QString game = PreviewPage->GameText(QString::fromStdString(key));
        if (!game.isEmpty())
            return game.toStdString();
        const std::string known = names(key);
        return known.empty() ? key : known;
    };
    for (int n = 0; n < kTableCount; ++n) {
        const std::string& title = input.tables[static_cast<std::size_t>(n)].TableNameGxt;
        input.screenLabels.push_back(title.empty() ? TableListEntry(n, "", names)
                                                   : std::to_string(n) + ") " + words(title));
    }
    input.linkLabel = [words](const LineLink& link) { return words(link.key); };
    input.linkText = [words](const LineLink& link) {
        return QString::fromStdString(AnsiToUtf8(link.key) + " \u2014 " + words(link.key));
    };
    return input;
}

void TFrmMain::ShowTableOfMap(int screen)
{
    if (screen < 0 || screen >= MenuTableList->count() || screen == SelectedTable())
        return;
    // As a click in the list: the selection's change asks about unapplied edits, and Cancel selects
    // the shown table again.
    MenuTableList->setCurrentRow(screen);
    MapPage->ScheduleUpdate();
}

}  // namespace kelvaro
