// The window's side of the Map page: the tables it draws and the screen it asks for.
#include "ui/main_window/frm_main.h"

#include "base/ansi_text.h"
#include "exe/table_ops.h"

#include <algorithm>

namespace kelvaro {

std::optional<MapInput> TFrmMain::MapOfTables() const
{
    if (state_ == WindowState::NoExecutable)
        return std::nullopt;
    if (standing_.Tables().empty())
        return std::nullopt;  // the file could not be read; the next Open or write says so
    MapInput input;
    input.tables = standing_.Tables();
    input.shownTable = standing_.ShownTable();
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

namespace {

void SetTip(QTableWidgetItem* item, const QString& tip)
{
    if (item && item->toolTip() != tip)
        item->setToolTip(tip);
}

}  // namespace

void TFrmMain::ShowNavigationTips()
{
    const std::optional<MapInput> input = state_ == WindowState::TableShown ? MapOfTables() : std::nullopt;
    if (!input || input->shownTable < 0) {
        for (int line = 0; line < kLineCount; ++line)
            SetTip(Monitor->item(line + 1, kColDest + 1), QString());
        edtUnknownHeadByte1->setToolTip(QString());
        edtUnknownHeadByte2->setToolTip(QString());
        return;
    }
    const NavigationTips tips = TipsOfScreen(NavigateMenus(input->tables), input->shownTable, input->screenLabels);
    for (int line = 0; line < kLineCount; ++line)
        SetTip(Monitor->item(line + 1, kColDest + 1),
               QString::fromStdString(tips.lines[static_cast<std::size_t>(line)]));
    edtUnknownHeadByte1->setToolTip(QString::fromStdString(tips.parent));
    edtUnknownHeadByte2->setToolTip(QString::fromStdString(tips.returnLine));
}

void TFrmMain::ShowTableOfMap(int screen)
{
    if (screen == SelectedTable())
        return;
    ShowScreen(screen, std::max(0, Monitor->currentRow() - 1));  // Cancel on the question stays
    MapPage->ScheduleUpdate();
}

}  // namespace kelvaro
