// The window's mods, a feature of their own as Play is on the Preview page: the open executable's
// build beside the pages' tabs, the game folder's texts as first read after the Open, the changes
// since Open shown and saved as a mod, and a mod applied to the open copy or taken off after the list
// of what it changes. The window hosts it and keeps the actions; their commands are here.
#pragma once

#include "dict/dictionary.h"
#include "exe/exe_binding.h"
#include "exe/tables_at_open.h"
#include "mod/mod_check.h"
#include "ui/main_window/commands_host.h"

#include <QLabel>
#include <QObject>
#include <QString>

#include <map>
#include <string>

namespace kelvaro {

class MenuPreviewPage;
class UserDialogs;

class WindowMods : public QObject {
    Q_OBJECT
public:
    // binding, atOpen and gxtKeys are the window's, read as they stand at each command.
    WindowMods(UserDialogs& dialogs, CommandsHost& host, const ExeBinding& binding, const TablesAtOpen& atOpen,
               MenuPreviewPage& preview, const Dictionary& gxtKeys, QLabel& buildLabel, QObject* parent);

    // An executable was opened: its build is shown, and its folder's texts are kept again as the
    // Preview page reads them.
    void Opened(const QString& path);
    const std::string& Build() const { return build_; }
    // The game folder's texts as first read after the Open (once a folder).
    void KeepTextsAtOpen();

    void ShowChangesSinceOpen();
    void SaveChangesAsMod();  // after the question on unapplied edits
    void Write(ModDirection direction);

private:
    void ShowBuild(const QString& path);
    Mod ModSinceOpen() const;
    void SaveModSinceOpen();

    UserDialogs& dialogs_;
    CommandsHost& host_;
    const ExeBinding& binding_;
    const TablesAtOpen& atOpen_;
    MenuPreviewPage& preview_;
    const Dictionary& gxtKeys_;
    QLabel& buildLabel_;
    std::string build_;  // the open executable's build
    // By game folder, its texts as first read after the last Open; or why they could not be read.
    std::map<QString, ModGameTexts> textsAtOpen_;
    std::map<QString, QString> textsAtOpenFailed_;
};

}  // namespace kelvaro
