// The editor's two windows and the real dialogs, created and tied together as the program starts.
#pragma once

#include "frm_about.h"
#include "frm_main.h"
#include "qt_user_dialogs.h"

namespace kelvaro {

struct EditorWindows {
    // Creates the main window (dictionaries below the program's folder), then the hidden About window.
    EditorWindows();
    ~EditorWindows();

    // Shows the main window centred on the screen.
    void Show();

    QtUserDialogs dialogs;
    TFrmMain FrmMain;
    TFrmAbout FrmAbout;
};

}  // namespace kelvaro
