/*
 * Shows a borderless window that acts as modal without Qt's modality: opening disables the main
 * window, and any way of hiding this one enables it again. The button, Escape and a system close
 * all run through the button's click, while hideEvent covers the remaining ways.
 */
#include "ui/common/frm_about.h"

#include "ui/common/jpeg_image.h"
#include "ui/common/user_dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QWindow>

namespace kelvaro {

TFrmAbout::TFrmAbout(QWidget* mainWindow, UserDialogs& dialogs)
    // No parent: disabling the main window must not disable this one.
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), main_(mainWindow), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("FrmAbout"));
    setFixedSize(445, 357);
    // This window does not count when Qt decides whether the last window has closed and the
    // program should quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    ImgMain = new QLabel(this);
    ImgMain->setObjectName(QStringLiteral("ImgMain"));
    ImgMain->setGeometry(0, 0, 449, 361);
    ImgMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImgMain->setPixmap(QPixmap::fromImage(ResourceJpeg(QStringLiteral("about.jpg"))));

    btnClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Apply"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(312, 328, 75, 25);
    btnClose->setFocusPolicy(Qt::StrongFocus);
    connect(btnClose, &QPushButton::clicked, this, &TFrmAbout::btnCloseClick);
}

void TFrmAbout::ShowOver()
{
    move(main_->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    // A widget has no native window before it is first shown, and the transient parent is set on
    // that native window, so it is created early.
    if (!windowHandle())
        create();
    if (main_->windowHandle())
        windowHandle()->setTransientParent(main_->windowHandle());  // stays above the main window
    // Noted before the main window is disabled, because disabling takes the focus away from its
    // controls.
    focusBefore_ = main_->focusWidget();
    show();
    raise();
    activateWindow();
    btnClose->setFocus();
    main_->setEnabled(false);
}

void TFrmAbout::GiveBackMainWindow()
{
    // Closing by the button gets here twice, first through hideEvent and then from btnCloseClick.
    // The second call finds the main window enabled and leaves the focus alone.
    if (main_->isEnabled())
        return;
    main_->setEnabled(true);
    main_->activateWindow();
    if (focusBefore_ && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

void TFrmAbout::btnCloseClick()
{
    hide();
    GiveBackMainWindow();
    dialogs_.Beep();
}

void TFrmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        btnClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmAbout::hideEvent(QHideEvent* event)
{
    // However the window goes away, the main window must not stay disabled.
    GiveBackMainWindow();
    QWidget::hideEvent(event);
}

void TFrmAbout::closeEvent(QCloseEvent* event)
{
    // A close asked for by the system acts as the close button.
    event->ignore();
    btnClose->click();
}

}  // namespace kelvaro
