// The application object: a failure that escapes an event handler is shown instead of ending the program.
#pragma once

#include <QApplication>

namespace kelvaro {

class KelvaroApplication : public QApplication {
public:
    KelvaroApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kelvaro
