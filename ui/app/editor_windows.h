// The editor's two windows and the real dialogs, created and tied together as the program starts.
#pragma once

#include "ui/app/qt_user_dialogs.h"
#include "ui/common/frm_about.h"
#include "ui/main_window/frm_main.h"

namespace kelvaro {

// `kelvaro PATH`: once the events at hand are done (the window is shown), the window opens the file as
// Open does. The arguments are the program's own (its name first), in Unicode on every system.
void OpenFromArguments(TFrmMain& window, const QStringList& arguments);

struct EditorWindows {
    // Creates the main window (dictionaries below the program's folder), then the hidden About window.
    EditorWindows();
    ~EditorWindows();

    // Shows the main window centred on the screen.
    void Show();

    void OpenFromArguments(const QStringList& arguments) { kelvaro::OpenFromArguments(FrmMain, arguments); }

    QtUserDialogs dialogs;
    TFrmMain FrmMain;
    TFrmAbout FrmAbout;
};

}  // namespace kelvaro
