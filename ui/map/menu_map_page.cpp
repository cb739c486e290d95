/*
 * Keeps a drawn map in step with the tables by turning them into navigation, then into a graph's
 * text, then into a layout that Graphviz makes on a worker thread. The graph's text is the key:
 * wantedDot_ is what the tables ask for now and dot_ is what layout_ was made from, and comparing
 * them decides between new tooltips, a redraw and a new layout. Apart from the layout itself, the
 * work runs on the window's thread, where the worker's result is queued, so the members need no
 * lock. A link head dropped in the view comes back as an undoable edit of the host's cells.
 */
#include "ui/map/menu_map_page.h"

#include "base/failure.h"
#include "ui/common/cell_edit_command.h"
#include "ui/common/page_keys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <new>

namespace kelvaro {

MenuMapPage::MenuMapPage(MapHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    // One thread also means that the destructor has at most one running layout to wait for.
    layoutThread_.setMaxThreadCount(1);  // the page's layouts wait for each other, not the window
    CreateBody();
    // Where the map stands while it is in its own window.
    Away = new AwayNote(QStringLiteral("The map is in a window of its own."), QStringLiteral("MapBack"), this);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Body, 1);
    page->addWidget(Away, 1);
    connect(OwnWindowButton, &QPushButton::clicked, this, [this] { emit ownWindowToggled(); });
    connect(Away->BackButton, &QPushButton::clicked, this, [this] { emit ownWindowToggled(); });
    AddPageKey(this, QKeySequence(Qt::Key_F11), [this] { emit ownWindowToggled(); });

    timer_.setSingleShot(true);
    // An interval of 0 fires once the pending events are handled. Starting a running timer only
    // restarts it, so ten requests from one paste still make one Update.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Update(); });
    connect(FitButton, &QPushButton::clicked, View, &MenuMapView::Fit);
    connect(View, &MenuMapView::screenClicked, this, &MenuMapPage::screenChosen);
    connect(View, &MenuMapView::linkHeadDropped, this, &MenuMapPage::LinkHeadDropped);
    AddUndoShortcuts(
        this, [this] { Undo(); }, [this] { Redo(); });
    connect(Warnings, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int table = item->data(Qt::UserRole).toInt();
        if (table >= 0)
            emit screenChosen(table);
    });
}

// The worker's task holds this page's pointer and posts its result through it, so the page must
// not go while the task runs. A result already queued is dropped by Qt together with its receiver.
MenuMapPage::~MenuMapPage() { layoutThread_.waitForDone(); }

void MenuMapPage::CreateBody()
{
    Body = new QWidget(this);
    Body->setObjectName(QStringLiteral("MapBody"));
    // The filter sits on the body rather than the page, because the body can be shown in another
    // window while the page itself is hidden.
    Body->installEventFilter(this);
    View = new MenuMapView(Body);
    View->setObjectName(QStringLiteral("MapView"));
    FitButton = new QPushButton(QStringLiteral("Fit"), Body);
    FitButton->setObjectName(QStringLiteral("MapFit"));
    FitButton->setToolTip(QStringLiteral("Show the whole map"));
    OwnWindowButton = new QPushButton(QStringLiteral("Own window"), Body);
    OwnWindowButton->setObjectName(QStringLiteral("MapOwnWindow"));
    OwnWindowButton->setCheckable(true);
    OwnWindowButton->setToolTip(QStringLiteral("The map in a window of its own, as large as you like (F11)"));
    Warnings = new QListWidget(Body);
    Warnings->setObjectName(QStringLiteral("MapWarnings"));
    Warnings->setMaximumHeight(64);
    Warnings->setToolTip(QStringLiteral("Double-click a warning to show its table"));

    auto* bar = new QHBoxLayout;
    auto* help =
        new QLabel(QStringLiteral("Click a screen to show it; drag its arrows' heads onto other screens."), Body);
    help->setToolTip(
        QStringLiteral("A dropped head sets the Dest. menu of the line it stands for (Ctrl+Z undoes it).\n"
                       "The wheel zooms; a drag elsewhere moves the map."));
    bar->addWidget(help, 1);
    bar->addWidget(FitButton);
    bar->addWidget(OwnWindowButton);
    auto* body = new QVBoxLayout(Body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(bar);
    body->addWidget(View, 1);
    body->addWidget(Warnings);
}

void MenuMapPage::ClearHistory() { history_.clear(); }

void MenuMapPage::Undo() { history_.undo(); }

void MenuMapPage::Redo() { history_.redo(); }

// The lines that share the dropped link's edge (those of the screen that lead to the same screen by
// their Dest. menu) all lead to the new screen, as one edit.
void MenuMapPage::LinkHeadDropped(int from, int row, int screen)
{
    // A drop can edit only the shown table, as the host's cells are that table's alone. The second
    // test keeps the index into map_.screens below in range.
    if (from != shownTable_ || !IsMenuScreen(from))
        return;
    const std::vector<LineLink>& links = map_.screens[static_cast<std::size_t>(from)].links;
    const auto dropped = std::find_if(links.begin(), links.end(), [&](const LineLink& l) { return l.row == row; });
    if (dropped == links.end())
        return;
    std::vector<CellChange> changes;
    const QString after = QString::number(screen);
    for (const LineLink& link : links) {
        // Lines that end the game's way by code, or that go elsewhere, keep their cells; comparing
        // screens finds the lines merged into the dropped edge. If rows 2 and 5 both lead to
        // screen 7 and the head is dropped on 12, both get "12" and one undo restores both.
        if (link.kind != LinkKind::Screen || link.byCode || link.screens != dropped->screens)
            continue;
        const QString before = host_.LineCell(link.row, kColDest);
        // The cell is read from the host, not from map_, so the undo brings back the text that
        // stood there. A cell that already holds the new number is left out, and if that empties
        // the list no undo step is made.
        if (before != after)
            changes.push_back({link.row, kColDest, before, after});
    }
    if (!changes.empty())
        history_.push(new CellEditCommand(host_, std::move(changes)));  // writes the cells
}

// stale_ carries the request while the body is hidden: no timer is started then, and eventFilter
// starts it at the next show.
void MenuMapPage::ScheduleUpdate()
{
    stale_ = true;
    if (Body->isVisible())
        timer_.start();
}

bool MenuMapPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Body && event->type() == QEvent::Show && stale_)
        timer_.start();
    // The event is only watched and still goes on to the body.
    return QWidget::eventFilter(watched, event);
}

// Takes the body out of the layout but leaves it this page's child; the caller has to place it in
// its window. Each call must be followed by TakeBodyBack before the next one.
QWidget* MenuMapPage::LendBody()
{
    layout()->removeWidget(Body);
    Away->show();
    OwnWindowButton->setChecked(true);
    OwnWindowButton->setText(QStringLiteral("Back to the page"));
    return Body;
}

void MenuMapPage::TakeBodyBack()
{
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Body, 1);
    // Qt hides a widget that gets a new parent, so it has to be shown explicitly. This show also
    // starts an update that was put off while the body was hidden.
    Body->show();
    Away->hide();
    OwnWindowButton->setChecked(false);
    OwnWindowButton->setText(QStringLiteral("Own window"));
}

void MenuMapPage::Update()
{
    stale_ = false;
    const std::optional<MapInput> input = host_.MapOfTables();
    Warnings->clear();
    if (!input) {
        map_ = MenuNavigation{};
        shownTable_ = -1;
        dot_.clear();
        // With no graph wanted, the result of a layout still running matches nothing when it
        // arrives, and LaidOut drops it without starting another. Otherwise the closed
        // executable's map would come back.
        wantedDot_.clear();
        drawnShown_ = -1;
        View->ShowLayout(MapLayout{}, map_, -1, {});
        return;
    }
    map_ = NavigateMenus(input->tables);
    shownTable_ = input->shownTable;
    linkText_ = input->linkText;
    for (const NavigationWarning& warning : map_.warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(warning.Line()), Warnings);
        item->setData(Qt::UserRole, warning.table);
    }
    // Graphviz runs only when the graph itself changed; a new shown table only redraws.
    wantedDot_ = MapDot(map_, input->screenLabels, input->linkLabel);
    // Three cases, from the cheapest: same graph and same shown table, where zoom and items stay;
    // same graph with another table to draw strong, which uses layout_ again; a new graph. While a
    // layout runs no second one is queued, because LaidOut compares its result with wantedDot_ and
    // starts the next itself.
    if (wantedDot_ == dot_ && shownTable_ == drawnShown_)
        View->RefreshTips(EdgeTips());  // the same drawing: only what the links' tooltips say may differ
    else if (wantedDot_ == dot_)
        Draw();
    else if (!layoutRunning_)
        StartLayout();
}

// The layout runs on the page's own thread, so that typing and dragging never wait for Graphviz; the
// map keeps its last drawing until the new one is ready. Only the newest graph is laid out.
void MenuMapPage::StartLayout()
{
    layoutRunning_ = true;
    // The graph's text is copied into the task, as wantedDot_ may change on the window's thread
    // meanwhile. The task touches no other member; layout and failure travel back in the queued
    // call.
    layoutThread_.start([this, dot = wantedDot_] {
        auto result = std::make_shared<MapLayout>();
        QString failure;
        try {
            *result = LayOutDot(dot);
        } catch (const Failure& f) {
            failure = QString::fromStdString(f.what());
        } catch (const std::bad_alloc&) {  // a thread's exception would end the program
            failure = QStringLiteral("Graphviz ran out of memory laying the map out");
        } catch (const std::exception& e) {
            failure = QStringLiteral("The map could not be laid out: %1").arg(QString::fromUtf8(e.what()));
        }
        // Delivered on the window's thread; dropped if the page is gone by then.
        QMetaObject::invokeMethod(
            this, [this, dot, result, failure] { LaidOut(dot, *result, failure); }, Qt::QueuedConnection);
    });
}

void MenuMapPage::LaidOut(const std::string& dot, const MapLayout& layout, const QString& failure)
{
    layoutRunning_ = false;
    // An outdated layout is not drawn. If the graph went from A to B and then to C while B was
    // laid out, C is started now; if it went back to A, which dot_ still names, Update has already
    // drawn it and nothing is left to do.
    if (dot != wantedDot_) {  // the tables changed meanwhile
        if (!wantedDot_.empty() && wantedDot_ != dot_)
            StartLayout();
        return;
    }
    // dot_ keeps its old value, so the last good drawing stays and the next Update tries this
    // graph again.
    if (!failure.isEmpty()) {
        Warnings->insertItem(0, failure);
        return;
    }
    layout_ = layout;
    dot_ = dot;
    ++layouts_;
    Draw();
}

MenuMapView::EdgeTip MenuMapPage::EdgeTips() const
{
    // The map is captured by reference, so the function is valid only while this page lives and
    // always reads the current map_. The text function is copied.
    return [text = linkText_, &map = map_](const MapEdge& edge) {
        if (edge.kind == MapEdgeKind::Escape)
            return QStringLiteral("Table %1: Esc goes back").arg(edge.from);
        if (edge.kind == MapEdgeKind::Code)
            return QStringLiteral("Table %1: the game moves on by itself").arg(edge.from);
        if (!IsMenuScreen(edge.from))
            return QString();
        // An edge may stand for several lines, but it carries one row, and the tooltip describes
        // that line. Rows count from 0 inside and from 1 in the text, so row 4 reads "row 5".
        for (const LineLink& link : map.screens[static_cast<std::size_t>(edge.from)].links)
            if (link.row == edge.row)
                return QStringLiteral("Table %1, row %2, action %3: %4")
                    .arg(edge.from)
                    .arg(edge.row + 1)
                    .arg(link.action)
                    .arg(text ? text(link) : QString::fromStdString(link.key));
        return QString();
    };
}

void MenuMapPage::Draw()
{
    View->ShowLayout(layout_, map_, shownTable_, EdgeTips());
    drawnShown_ = shownTable_;
    // Only the first drawing is fitted; later ones keep the zoom the user chose.
    if (!fitted_) {
        View->Fit();
        fitted_ = true;
    }
}

}  // namespace kelvaro
