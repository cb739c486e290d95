#include "qt_user_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

namespace kelvaro {

QString OpenExeTitle() { return QStringLiteral("Open gta_sa.exe file . (Kelvaro)"); }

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
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(OpenExeFilter().split(QStringLiteral(";;")));
    if (!lastFile_.isEmpty())
        dialog.selectFile(lastFile_);
    // Wide enough for the size, type and date columns of the detail view to show whole.
    dialog.resize(760, 440);
    if (auto* details = dialog.findChild<QTreeView*>()) {
        for (int column = 1; column < 4; ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastFile_ = dialog.selectedFiles().constFirst();
    return lastFile_;
}

void QtUserDialogs::Beep() { QApplication::beep(); }

}  // namespace kelvaro
