// The desktop editor: the application object, the two windows, the file named on the command line,
// the message loop.
#include "ui/app/editor_windows.h"
#include "ui/app/kelvaro_application.h"

int main(int argc, char** argv)
{
    kelvaro::KelvaroApplication app(argc, argv);
    kelvaro::EditorWindows windows;
    windows.Show();
    windows.OpenFromArguments(
        QApplication::arguments());  // a file named on the command line, or dropped on the program
    return app.exec();
}
