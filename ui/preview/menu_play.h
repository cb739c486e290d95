// Play (F5) on the Preview page: the menus walked as the player walks them (the walk itself is
// nav/menu_walk), on the tables as they stand. The keys and the pointer on the frame act as in the
// game, the window shows each screen the walk reaches (after the question on unapplied edits), the
// trail goes back to a step, the game's own decisions are asked about, and nothing is edited.
#pragma once

#include "nav/menu_walk.h"
#include "scene/menu_layout.h"
#include "ui/preview/menu_preview.h"
#include "ui/preview/preview_host.h"

#include <QLabel>
#include <QObject>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace kelvaro {

class UserDialogs;

class MenuPlay : public QObject {
    Q_OBJECT
public:
    // The layout the frame shows, up to date: the pointer's lines are found on it.
    using ShownLayout = std::function<const MenuLayout*()>;

    // Its button, trail and note are made on `page`; the walk is played on `canvas`.
    MenuPlay(UserDialogs& dialogs, PreviewHost& host, MenuPreview& canvas, QWidget& page, ShownLayout shownLayout);

    // Walks the menus from the main menu (before a game), the pause menu, or the shown table (in a game).
    enum class From { MainMenu, PauseMenu, ThisScreen };
    void Start(From from);
    void Stop();
    bool Playing() const { return walk_.has_value(); }

    // The game's state the screens are drawn in: the walk's while playing (its start, its settings and
    // choices), else a fresh install's settings in `mode`.
    FrontEndState State(FrontEndMode mode) const;

    QToolButton* PlayButton;
    QLabel* PlayTrail;  // the way taken; a click on a step goes back to it
    QLabel* PlayNote;   // what the game would do where the walk stays

signals:
    void started();
    void stopped();
    // A setting changed on the shown screen: its sample is drawn again.
    void settingChanged();

private:
    void Key(int key);
    void Pointer(double frameY, bool click);
    void Follow(const WalkStep& step, const MenuWalk& before);
    // Shows the walk's screen and line in the window, and the trail; false when the user kept the
    // shown table (the question on unapplied edits).
    bool ShowWalkPlace();
    // The walk follows the tables as they stand, and a table or row the user chose meanwhile.
    void SyncWalk();

    UserDialogs& dialogs_;
    PreviewHost& host_;
    MenuPreview& canvas_;
    ShownLayout shownLayout_;
    std::optional<MenuWalk> walk_;
    std::uint64_t walkedRevision_ = 0;  // of the standing tables the walk has
};

}  // namespace kelvaro
