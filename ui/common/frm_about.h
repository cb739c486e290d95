// The About window: a borderless picture with one close button. While it is shown the main window
// is disabled and the About window stays above it (a dialog owned by it, not its child, so that it is
// not disabled with it); it is shown and hidden, never destroyed. On closing, the control that had
// the focus gets it back.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace kelvaro {

class UserDialogs;

class TFrmAbout : public QWidget {
    Q_OBJECT
public:
    TFrmAbout(QWidget* mainWindow, UserDialogs& dialogs);

    // Centres the window over the main window, shows it and disables the main window.
    void ShowOver();

    QLabel* ImgMain;
    QPushButton* btnClose;

public slots:
    void btnCloseClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void GiveBackMainWindow();

    QWidget* main_;
    QPointer<QWidget> focusBefore_;
    UserDialogs& dialogs_;
};

}  // namespace kelvaro
