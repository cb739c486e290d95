// The Map page: the whole front end, every screen and the links between them, laid out by Graphviz,
// with the checks' warnings below. It follows a source (the tables in the file, the shown one as the
// grid says) with one update once the events at hand are done, lays the map out again (on a thread
// of its own) only when a link changed, and asks for a screen when the user clicks it or double-clicks its warning.
// Dropping a shown link's head on a screen sets its lines' Dest. menu cells, an edit the page can undo (Ctrl+Z) and
// redo (Ctrl+Shift+Z) until the table is applied or another is shown. F11 shows the map in a window of
// its own (the window's owner makes it), with the same view, warnings, edits and keys.
#pragma once

#include "ui/common/own_window.h"
#include "ui/map/map_host.h"
#include "ui/map/menu_map_view.h"

#include <QListWidget>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

class MenuMapPage : public QWidget {
    Q_OBJECT
public:
    // The host gives the tables and holds the shown table's cells, which a dropped link head edits.
    explicit MenuMapPage(MapHost& host, QWidget* parent = nullptr);
    ~MenuMapPage() override;

    // Asks for one update once the events at hand are done; many asks make one update. A hidden page
    // updates when it is shown.
    void ScheduleUpdate();

    // Everything the page shows, which a window of its own borrows (LendBody) and gives back.
    QWidget* Body;
    MenuMapView* View;
    QPushButton* FitButton;
    QPushButton* OwnWindowButton;  // checked while the map is in its own window
    QListWidget* Warnings;
    AwayNote* Away;  // shown in the body's place meanwhile

    QWidget* LendBody();
    void TakeBodyBack();

    const MenuNavigation& Navigation() const { return map_; }
    int Layouts() const { return layouts_; }  // how many of Graphviz's layouts were drawn
    bool LayingOut() const { return layoutRunning_; }
    const MapLayout& Layout() const { return layout_; }  // the one drawn

    // Forgets the edits made here: the table was applied, or another one is shown.
    void ClearHistory();
    void Undo();
    void Redo();

signals:
    void screenChosen(int screen);
    // The map is to go to its own window, or back from it (the button, F11, "Show it here").
    void ownWindowToggled();

protected:
    // The body updates when it is shown, on the page or in its own window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBody();
    void Update();
    void StartLayout();
    void LaidOut(const std::string& dot, const MapLayout& layout, const QString& failure);
    void Draw();
    MenuMapView::EdgeTip EdgeTips() const;
    void LinkHeadDropped(int from, int row, int screen);

    MapHost& host_;
    QUndoStack history_;
    int shownTable_ = -1;
    int drawnShown_ = -1;  // the table drawn strong
    QTimer timer_;
    bool stale_ = true;
    bool fitted_ = false;
    MenuNavigation map_;
    std::function<QString(const LineLink& link)> linkText_;
    std::string dot_;        // the graph last laid out
    std::string wantedDot_;  // the graph the tables make now
    MapLayout layout_;
    bool layoutRunning_ = false;
    QThreadPool layoutThread_;
    int layouts_ = 0;
};

}  // namespace kelvaro
