/*
 * Ties the windows to the shared dialogs. The member order matters: dialogs is built first and
 * destroyed last, as both windows are given it, and the destructor withdraws it from the failure
 * reporting before any member goes.
 */
#include "editor_windows.h"

#include "base/app_dir.h"
#include "dict/dictionary.h"
#include "failure_report.h"

#include <QScreen>

namespace kelvaro {

EditorWindows::EditorWindows() : FrmMain(dialogs, AppDir()), FrmAbout(&FrmMain, dialogs)
{
    SetFailureDialogs(&dialogs);
    dialogs.SetParent(&FrmMain);
    FrmMain.SetAbout(&FrmAbout);
}

EditorWindows::~EditorWindows() { SetFailureDialogs(nullptr); }

void EditorWindows::Show()
{
    FrmMain.move(FrmMain.screen()->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
}

}  // namespace kelvaro
