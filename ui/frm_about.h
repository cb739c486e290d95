// The About window: a borderless picture with one close button. While it is shown the main window
// is disabled; it is shown and hidden, never destroyed.
#pragma once

#include <QLabel>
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
    QWidget* main_;
    UserDialogs& dialogs_;
};

}  // namespace kelvaro
