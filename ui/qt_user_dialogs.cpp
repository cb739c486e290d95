/*
 * Puts the program's messages and file questions to the user in modal dialogs, so each call
 * returns only once the user has answered. A file question gives the chosen path, or an empty
 * string when cancelled. The last choice is kept in the object to start the next dialog from, one
 * for executables and one shared by export and import.
 */
#include "qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

namespace kelvaro {

QString OpenExeTitle() { return QStringLiteral("Open gta_sa.exe file . (Kelvaro)"); }

// Two filters parted by ";;", where AskExecutable splits them. The first also matches longer names
// with that ending, such as my_gta_sa.exe.
QString OpenExeFilter() { return QStringLiteral("gta_sa.exe (*gta_sa.exe);;All executables (*.exe)"); }

void QtUserDialogs::ShowMessage(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

void QtUserDialogs::ShowFailure(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

QString QtUserDialogs::AskExecutable()
{
    // Qt's own dialog: the same on every desktop, and it never blocks on a missing portal.
    QFileDialog dialog(parent_, OpenExeTitle());
    // Set before the other properties, as Qt asks, and needed for the search for the detail view
    // below, which finds only Qt's own widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(OpenExeFilter().split(QStringLiteral(";;")));
    if (!lastFile_.isEmpty())
        dialog.selectFile(lastFile_);
    // Wide enough for the size, type and date columns of the detail view to show whole.
    dialog.resize(760, 440);
    // Columns 1 to 3 fit their contents; column 0, the name, keeps its own sizing.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        for (int column = 1; column < 4; ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Cancelling returns before lastFile_ is set, so the earlier choice stays.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastFile_ = dialog.selectedFiles().constFirst();
    return lastFile_;
}

QString IniFilter() { return QStringLiteral("INI files (*.ini)"); }

namespace {

// Qt's own dialog for an INI file, in the folder of the last one chosen.
QString AskIni(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode, QString& last)
{
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(IniFilter());
    // A name typed without an ending gets one: "tables" becomes "tables.ini".
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (!last.isEmpty())
        dialog.setDirectory(QFileInfo(last).absolutePath());
    // After setDirectory, so that the suggested name belongs to the folder of the last choice.
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(QStringLiteral("menu.ini"));
    dialog.resize(760, 440);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    last = dialog.selectedFiles().constFirst();
    return last;
}

}  // namespace

QString QtUserDialogs::AskExportFile()
{
    return AskIni(parent_, QStringLiteral("Export all tables"), QFileDialog::AcceptSave, lastIni_);
}

QString QtUserDialogs::AskImportFile()
{
    // Shares lastIni_ with the export, so an import opens in the folder last exported to.
    return AskIni(parent_, QStringLiteral("Import tables"), QFileDialog::AcceptOpen, lastIni_);
}

void QtUserDialogs::Beep() { QApplication::beep(); }

}  // namespace kelvaro
