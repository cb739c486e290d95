// The desktop editor: the application object, the two windows, the message loop.
#include "editor_windows.h"
#include "kelvaro_application.h"

int main(int argc, char** argv)
{
    kelvaro::KelvaroApplication app(argc, argv);
    kelvaro::EditorWindows windows;
    windows.Show();
    return app.exec();
}
