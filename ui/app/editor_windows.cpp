/*
 * Builds both windows around one shared set of dialogs, which also serves failure reports while
 * this object lives. A file named on the command line is opened later, from the event loop.
 */
#include "ui/app/editor_windows.h"

#include "base/app_dir.h"
#include "dict/dictionary.h"
#include "ui/common/failure_report.h"

#include <QScreen>
#include <QTimer>

namespace kelvaro {

EditorWindows::EditorWindows() : FrmMain(dialogs, AppDir()), FrmAbout(&FrmMain, dialogs)
{
    SetFailureDialogs(&dialogs);
    dialogs.SetParent(&FrmMain);
    FrmMain.SetAbout(&FrmAbout);
}

EditorWindows::~EditorWindows() { SetFailureDialogs(nullptr); }

void OpenFromArguments(TFrmMain& window, const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return;
    const QString path = arguments.at(1);
    // The lambda keeps its own copy of the path, since it runs after this function has returned.
    QTimer::singleShot(0, &window, [&window, path] { window.OpenNamedFile(path); });
}

void EditorWindows::Show()
{
    FrmMain.move(FrmMain.screen()->availableGeometry().center() - FrmMain.rect().center());
    FrmMain.show();
}

}  // namespace kelvaro
