/*
 * Turns keys, pointer moves and clicks on the trail into steps of a menu walk, held in walk_ just
 * while playing. A key or pointer event first brings the walk level with the window's tables and
 * selection, then steps it, then has the host show the place reached. The host can refuse to
 * change the screen, so a step that may lead elsewhere is taken with a copy of the walk at hand,
 * put back on refusal. Signals tell the page when play starts or stops and when a setting's sample
 * needs drawing again.
 */
#include "ui/preview/menu_play.h"

#include "ui/common/page_keys.h"
#include "ui/common/user_dialogs.h"

#include <QMenu>

#include <cmath>
#include <utility>

namespace kelvaro {

namespace {

const QString kPlayTip = QStringLiteral(
    "Play the menus as the player does (F5): Up, Down, Enter and Esc, the pointer and a click act as in "
    "the game. The arrow's menu chooses where to start.");

}  // namespace

MenuPlay::MenuPlay(UserDialogs& dialogs, PreviewHost& host, MenuPreview& canvas, QWidget& page, ShownLayout shownLayout)
    : QObject(&page), dialogs_(dialogs), host_(host), canvas_(canvas), shownLayout_(std::move(shownLayout))
{
    PlayButton = new QToolButton(&page);
    PlayButton->setObjectName(QStringLiteral("PlayButton"));
    PlayButton->setText(QStringLiteral("Play"));
    PlayButton->setCheckable(true);
    PlayButton->setGeometry(112, 403, 64, 23);
    PlayButton->setToolTip(kPlayTip);
    PlayButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* starts = new QMenu(PlayButton);
    const std::pair<const char*, From> choices[] = {{"From the main menu", From::MainMenu},
                                                    {"From the pause menu", From::PauseMenu},
                                                    {"From this screen", From::ThisScreen}};
    // The binding is captured as from = from because C++17 does not let a lambda capture a
    // structured binding by its name.
    for (const auto& [text, from] : choices)
        connect(starts->addAction(QString::fromLatin1(text)), &QAction::triggered, this,
                [this, from = from] { Start(from); });
    PlayButton->setMenu(starts);
    // clicked comes from the user alone: the setChecked() calls in Start() and Stop() do not emit
    // it, so they cannot come back in here.
    connect(PlayButton, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            Start(From::ThisScreen);
        else
            Stop();
    });
    // One of the page's keys, so that F5 works right after a click on the page's tab.
    AddPageKey(&page, QKeySequence(Qt::Key_F5), [this] {
        if (Playing())
            Stop();
        else
            Start(From::ThisScreen);
    });

    PlayTrail = new QLabel(&page);
    PlayTrail->setObjectName(QStringLiteral("PlayTrail"));
    PlayTrail->setGeometry(2, 365, 567, 17);
    PlayTrail->setTextFormat(Qt::RichText);
    PlayTrail->setToolTip(QStringLiteral("The way taken: click a step to go back to it"));
    connect(PlayTrail, &QLabel::linkActivated, this, [this](const QString& step) {
        if (!walk_)
            return;
        // The walk has to go back before the host can be asked to show the step, so a refusal is
        // undone from this copy and the old place shown again.
        const MenuWalk before = *walk_;
        // The link holds the step's index in the trail, as ShowWalkPlace() wrote it.
        walk_->ReturnTo(static_cast<std::size_t>(step.toInt()));
        if (!ShowWalkPlace()) {
            *walk_ = before;
            ShowWalkPlace();
        }
    });
    PlayNote = new QLabel(&page);
    PlayNote->setObjectName(QStringLiteral("PlayNote"));
    PlayNote->setGeometry(2, 382, 567, 17);
    PlayTrail->hide();
    PlayNote->hide();

    connect(&canvas_, &MenuPreview::playKey, this, [this](int key) { Key(key); });
    connect(&canvas_, &MenuPreview::playOverview, this, [this](bool held) {
        if (!walk_)
            return;
        walk_->HoldOverview(held);
        emit settingChanged();
    });
    connect(&canvas_, &MenuPreview::playPointer, this, [this](double y) { Pointer(y, false); });
    connect(&canvas_, &MenuPreview::playClick, this, [this](double y) { Pointer(y, true); });
}

void MenuPlay::Start(From from)
{
    const StandingTables& standing = host_.TablesAsTheyStand();
    if (standing.Tables().empty()) {
        // A click has already checked the button by itself, so it is unchecked again when there is
        // nothing to walk.
        PlayButton->setChecked(false);
        return;  // no executable
    }
    const std::optional<PreviewInput> shown = host_.PreviewOfGrid();
    const WalkMode mode = from == From::MainMenu ? WalkMode::MainMenu : WalkMode::InGame;
    // ThisScreen walks in InGame mode, and starts at that mode's home screen when the grid has no
    // preview to take a table from.
    int screen = HomeScreen(mode);
    if (from == From::ThisScreen && shown)
        screen = shown->table;
    // The arrow's menu can start a new walk during play. If the host refuses the new screen, the
    // old walk goes on with its own revision, and the button shows whether there was one.
    std::optional<MenuWalk> previous = walk_;
    const std::uint64_t previousRevision = walkedRevision_;
    walk_.emplace(standing.Tables(), mode, screen);
    walkedRevision_ = standing.Revision();
    if (!ShowWalkPlace()) {  // the user kept the shown table
        walk_ = previous;
        walkedRevision_ = previousRevision;
        PlayButton->setChecked(Playing());
        return;
    }
    PlayButton->setChecked(true);
    canvas_.SetPlaying(true);
    PlayTrail->show();
    PlayNote->show();
    PlayNote->setText(mode == WalkMode::MainMenu ? QStringLiteral("Before a game: Esc goes back, F5 stops.")
                                                 : QStringLiteral("In a game: Esc goes back, F5 stops."));
    emit started();
    canvas_.setFocus();
}

void MenuPlay::Stop()
{
    // The walk goes first, so that State() already answers with the fresh settings when receivers
    // of stopped() ask for it.
    walk_.reset();
    PlayButton->setChecked(false);
    canvas_.SetPlaying(false);
    PlayTrail->hide();
    PlayNote->hide();
    emit stopped();
}

FrontEndState MenuPlay::State(FrontEndMode mode) const
{
    if (walk_)
        return walk_->State();
    FrontEndState state;
    state.mode = mode;
    return state;
}

// Needs a walk, so callers test walk_ first. Another table chosen in the window starts a new walk
// there in the same mode, which already has the current tables and needs no further step.
// Otherwise changed tables are handed over before the line is set, so that the line is set on the
// tables as they now stand.
void MenuPlay::SyncWalk()
{
    const StandingTables& standing = host_.TablesAsTheyStand();
    const std::optional<PreviewInput> shown = host_.PreviewOfGrid();
    if (shown && shown->table != walk_->Place().screen) {  // the user chose another table meanwhile
        walk_.emplace(standing.Tables(), walk_->Mode(), shown->table);
        walkedRevision_ = standing.Revision();
        return;
    }
    if (standing.Revision() != walkedRevision_) {  // a cell changed since the last step
        walk_->SetTables(standing.Tables());
        walkedRevision_ = standing.Revision();
    }
    if (shown)
        walk_->SetLine(shown->currentLine);  // a row the user chose in the grid
}

void MenuPlay::Key(int key)
{
    if (!walk_)
        return;
    SyncWalk();
    // Copied after SyncWalk(), so that a refused move returns to what the window shows now and not
    // to an older table or row.
    const MenuWalk before = *walk_;
    switch (key) {
    case Qt::Key_Up:
        walk_->Up();
        ShowWalkPlace();
        emit settingChanged();  // a scan's box may have gone
        break;
    case Qt::Key_Down:
        walk_->Down();
        ShowWalkPlace();
        emit settingChanged();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Follow(walk_->Enter(), before); break;
    case Qt::Key_Escape: Follow(walk_->Escape(), before); break;
    case Qt::Key_Left: Follow(walk_->Change(-1), before); break;
    case Qt::Key_Right: Follow(walk_->Change(+1), before); break;
    default: break;
    }
}

void MenuPlay::Pointer(double frameY, bool click)
{
    if (!walk_)
        return;
    SyncWalk();
    const MenuLayout* layout = shownLayout_();
    if (!layout)
        return;
    std::array<int, kLineCount> tops{};
    for (int line = 0; line < kLineCount; ++line)
        tops[static_cast<std::size_t>(line)] = layout->lines[static_cast<std::size_t>(line)].y;
    // Taken before the hover, so that a refused move after a click also gives back the line that
    // was current before the pointer came.
    const MenuWalk before = *walk_;
    const int line = walk_->Place().line;
    const bool over = walk_->Hover(static_cast<int>(std::lround(frameY)), tops);
    // The host is asked only when the line changes, not at each pointer move within one line.
    if (walk_->Place().line != line)
        ShowWalkPlace();
    if (click && over)
        Follow(walk_->Enter(), before);
}

// Acts on the outcome of a step the walk has already taken; `before` is the walk to put back if
// the host refuses the new screen.
void MenuPlay::Follow(const WalkStep& step, const MenuWalk& before)
{
    switch (step.kind) {
    case WalkStep::Kind::Stayed:  // a setting may have changed: its sample is drawn again
        PlayNote->setText(QString::fromStdString(step.note));
        emit settingChanged();
        return;
    case WalkStep::Kind::Ended: PlayNote->setText(QString::fromStdString(step.note)); return;
    case WalkStep::Kind::Moved:
        PlayNote->clear();
        if (!ShowWalkPlace()) {  // Cancel on the question: the walk stays where the window is
            *walk_ = before;
            ShowWalkPlace();
        }
        return;
    case WalkStep::Kind::Choose: {
        QStringList texts;
        for (const WalkChoice& choice : step.choices)
            texts << QString::fromStdString(choice.text);
        const int chosen = dialogs_.AskChoice(QStringLiteral("The game decides by its own state. Which case?"), texts);
        // A negative answer means no case was picked. Any other is an index into step.choices, as
        // the texts were added in that order.
        if (chosen < 0)
            return;
        // The chosen case gives a step of its own, which may move, stay or ask again. The same
        // `before` is passed on, so a refusal undoes the whole chain.
        Follow(walk_->Choose(step.choices[static_cast<std::size_t>(chosen)]), before);
        return;
    }
    }
}

bool MenuPlay::ShowWalkPlace()
{
    const WalkPlace place = walk_->Place();
    // The trail is rewritten only once the host has agreed, so that it does not name a screen the
    // window refused to show.
    if (!host_.ShowScreen(place.screen, place.line))
        return false;
    QStringList steps;
    const std::vector<WalkPlace>& trail = walk_->Trail();
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const QString title = host_.ScreenTitle(trail[i].screen).toHtmlEscaped();
        // The last step is where the walk stands and gets no link: of three steps, 0 and 1 are
        // links. The title is filled in last, so that a %1 within it is not taken for a
        // placeholder.
        steps << (i + 1 < trail.size() ? QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(title) : title);
    }
    PlayTrail->setText(steps.join(QStringLiteral(" \u203a ")));
    return true;
}

}  // namespace kelvaro
