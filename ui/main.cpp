// The desktop editor: the application object, the two windows, the message loop.
#include "dict/dictionary.h"
#include "failure_report.h"
#include "frm_about.h"
#include "frm_main.h"
#include "kelvaro_application.h"
#include "qt_user_dialogs.h"

#include <QScreen>

int main(int argc, char** argv)
{
    kelvaro::KelvaroApplication app(argc, argv);
    kelvaro::QtUserDialogs dialogs;
    kelvaro::SetFailureDialogs(&dialogs);

    kelvaro::TFrmMain FrmMain(dialogs, kelvaro::AppDir());
    dialogs.SetParent(&FrmMain);
    kelvaro::TFrmAbout FrmAbout(&FrmMain, dialogs);
    FrmMain.SetAbout(&FrmAbout);

    FrmMain.move(FrmMain.screen()->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
    return app.exec();
}
