// The window's side of the Map page: the tables it draws and the screen it asks for.
#include "ui/main_window/frm_main.h"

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

namespace {

QString ScreenName(const MapInput& input, int screen)
{
    if (screen < 0 || screen >= kTableCount)
        return screen == kNoScreen ? QStringLiteral("no screen (-1)")
                                   : QStringLiteral("no screen: %1 is outside the 44 screens").arg(screen & 0xFF);
    return QString::fromStdString(input.screenLabels[static_cast<std::size_t>(screen)]);
}

QString Screens(const MapInput& input, const std::vector<int>& screens)
{
    QStringList names;
    for (const int s : screens)
        names << ScreenName(input, s);
    return names.join(QStringLiteral(" or "));
}

// Where Enter on the line leads, in words.
QString LinkWords(const MapInput& input, const LineLink& link)
{
    switch (link.kind) {
    case LinkKind::Screen:
        return link.byCode ? QStringLiteral("The game chooses: ") + Screens(input, link.screens)
                           : Screens(input, link.screens);
    case LinkKind::Back: return QStringLiteral("Back goes to ") + ScreenName(input, link.screens.front());
    case LinkKind::Close: return QStringLiteral("The menu closes");
    case LinkKind::Start: return QStringLiteral("A game starts");
    case LinkKind::Exit: return QStringLiteral("The game quits");
    }
    return {};
}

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
    const MenuNavigation map = NavigateMenus(input->tables);
    const ScreenNavigation& nav = map.screens[static_cast<std::size_t>(input->shownTable)];
    for (int line = 0; line < kLineCount; ++line) {
        QString tip;
        for (const LineLink& link : nav.links)
            if (link.row == line)
                tip = LinkWords(*input, link);
        SetTip(Monitor->item(line + 1, kColDest + 1), tip);
    }
    edtUnknownHeadByte1->setToolTip(QStringLiteral("Back goes to ") + ScreenName(*input, nav.parent));
    edtUnknownHeadByte2->setToolTip(QStringLiteral("Back highlights String %1 there").arg(nav.returnLine + 1));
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
