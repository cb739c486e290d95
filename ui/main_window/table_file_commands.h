// The table list's commands on files, a feature the window hosts: all tables exported to an INI file
// and imported from one, and the chosen table reverted to its state at Open.
#pragma once

#include "exe/exe_binding.h"
#include "exe/tables_at_open.h"
#include "ui/main_window/commands_host.h"

#include <QAction>
#include <QObject>

namespace kelvaro {

class UserDialogs;

class TableFileCommands : public QObject {
    Q_OBJECT
public:
    // binding and atOpen are the window's, read as they stand at each command.
    TableFileCommands(UserDialogs& dialogs, CommandsHost& host, const ExeBinding& binding, const TablesAtOpen& atOpen,
                      QObject* parent);

    void Export();
    void Import();  // after the question on unapplied edits
    void Revert();
    // The revert action names the chosen table and is offered when that table changed since Open.
    void UpdateRevertAction(QAction& revert, bool opened);

private:
    UserDialogs& dialogs_;
    CommandsHost& host_;
    const ExeBinding& binding_;
    const TablesAtOpen& atOpen_;
};

}  // namespace kelvaro
