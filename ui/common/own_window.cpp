/*
 * Lends a window to a widget that belongs elsewhere and gives it back on close. Borrow puts the
 * widget into the scroll area and shows the window; closeEvent saves the geometry, releases the
 * widget and emits closed with it, leaving the receiver to own it. The saved geometry is read only
 * on the first Borrow.
 */
#include "ui/common/own_window.h"

#include "ui/common/user_settings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvaro {

OwnWindow::OwnWindow(const QString& name, const QString& title, QWidget* owner)
    : QWidget(owner, Qt::Window), name_(name)
{
    setObjectName(name);
    setWindowTitle(title);
    // The owner must not be null: its icon is read here, and its screen when no saved geometry can
    // be used.
    setWindowIcon(owner->windowIcon());
    setMinimumSize(320, 240);
    Bar = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(Bar);
    // A part larger than the window (the frame at 2:1) scrolls; a smaller one fills it.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignCenter);
    layout->addWidget(scroll_, 1);
}

void OwnWindow::Borrow(QWidget* part)
{
    // setWidget makes the scroll area the part's owner and deletes the widget it held before, so a
    // different part may be borrowed only after a close has given the first one back.
    if (part_ != part) {
        part_ = part;
        scroll_->setWidget(part);
        part->show();
    }
    if (!placed_)
        RestoreGeometry();
    placed_ = true;
    show();
    raise();
    activateWindow();
}

void OwnWindow::closeEvent(QCloseEvent* event)
{
    SaveGeometry();
    QWidget::closeEvent(event);
    if (QWidget* part = part_) {
        // Cleared before the signal, so that a slot on closed finds Borrowing() false and may
        // borrow again. takeWidget lets go of the part without deleting it.
        part_ = nullptr;
        scroll_->takeWidget();
        part->setParent(nullptr);
        emit closed(part);
    }
}

AwayNote::AwayNote(const QString& note, const QString& buttonName, QWidget* page) : QWidget(page)
{
    auto* text = new QLabel(note, this);
    BackButton = new QPushButton(QStringLiteral("Show it here"), this);
    BackButton->setObjectName(buttonName);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addWidget(BackButton, 0, Qt::AlignHCenter);
    column->addStretch();
    hide();
}

void OwnWindow::RestoreGeometry()
{
    const QByteArray saved = UserSettings()->value(name_ + QStringLiteral("/Geometry")).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    // The first time: most of the screen the owner is on, so that the part has room.
    const QScreen* screen = parentWidget()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Three quarters of the free area, centred: the 1024 x 768 fallback gives 768 x 576 at (128,
    // 96).
    resize(room.width() * 3 / 4, room.height() * 3 / 4);
    move(room.center() - rect().center());
}

void OwnWindow::SaveGeometry() const
{
    // Before the first Borrow the window has not been placed, and saving then would overwrite the
    // remembered geometry.
    if (placed_)
        UserSettings()->setValue(name_ + QStringLiteral("/Geometry"), saveGeometry());
}

}  // namespace kelvaro
