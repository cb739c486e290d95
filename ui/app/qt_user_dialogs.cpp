/*
 * Answers the program's questions with modal Qt boxes and dialogs. A request builds its dialog,
 * runs it to the end and turns the result into a plain value; backing out gives an empty path, -1,
 * Cancel, false or no value, depending on the question. The file dialogs share one setup and,
 * apart from the one for the game folder, remember the last path chosen for as long as this object
 * lives.
 */
#include "ui/app/qt_user_dialogs.h"

#include "ui/common/mod_review_dialog.h"
#include "ui/common/texts_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QTreeView>

namespace kelvaro {

QString OpenExeTitle() { return QStringLiteral("Open gta_sa.exe file . (Kelvaro)"); }

QString OpenExeFilter() { return QStringLiteral("gta_sa.exe (*gta_sa.exe);;All executables (*.exe)"); }

namespace {

// The texts keep their carriage returns; on screen each line end is a line break on every platform.
QString Displayed(QString text)
{
    // The pair goes first: "a\r\nb" becomes "a\nb". With the single carriage return replaced
    // first, the same text would show an empty line between a and b.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The dialogs answer with '/'; the file names the window shows and keeps are the system's own.
QString Chosen(const QFileDialog& dialog) { return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()); }

// Qt's own dialog: the same on every desktop, and it never blocks on a missing portal. Wide enough for
// the size, type and date columns of the detail view to show whole.
void UseOwnDialog(QFileDialog& dialog)
{
    // This comes before everything else: the detail view looked up below is a child widget that
    // only Qt's own dialog has, and Qt wants its options set before other properties.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(760, 440);
    if (auto* details = dialog.findChild<QTreeView*>()) {
        for (int column = 1; column < 4; ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// Our dialog for an INI file, in the folder of the last one chosen.
QString AskIni(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode, QString& last)
{
    QFileDialog dialog(parent, title);
    UseOwnDialog(dialog);
    dialog.setAcceptMode(mode);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(IniFilter());
    // A name typed without a suffix gets this one: "tables" comes back as "tables.ini".
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (!last.isEmpty())
        dialog.setDirectory(QFileInfo(last).absolutePath());
    // Only the folder is carried over from the last choice. A save proposes menu.ini in it again,
    // whatever name was used before.
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(QStringLiteral("menu.ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Stored only after a confirmed choice, so cancelling keeps the earlier folder. Export and
    // import pass the same string, so an import starts where the last export went.
    last = Chosen(dialog);
    return last;
}

}  // namespace

void QtUserDialogs::ShowMessage(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, Displayed(text), QMessageBox::Ok, parent_);
    box.exec();
}

void QtUserDialogs::ShowFailure(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, Displayed(text), QMessageBox::Ok, parent_);
    box.exec();
}

QString QtUserDialogs::AskExecutable()
{
    QFileDialog dialog(parent_, OpenExeTitle());
    UseOwnDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The one-string form of the filter is cut at ";;" into the two entries the list needs, with
    // gta_sa.exe first and so preselected.
    dialog.setNameFilters(OpenExeFilter().split(QStringLiteral(";;")));
    // Selecting by full path also moves the dialog to that file's folder.
    if (!lastFile_.isEmpty())
        dialog.selectFile(lastFile_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastFile_ = Chosen(dialog);
    return lastFile_;
}

QString IniFilter() { return QStringLiteral("INI files (*.ini)"); }

QString QtUserDialogs::AskExportFile()
{
    return AskIni(parent_, QStringLiteral("Export all tables"), QFileDialog::AcceptSave, lastIni_);
}

QString QtUserDialogs::AskImportFile()
{
    return AskIni(parent_, QStringLiteral("Import tables"), QFileDialog::AcceptOpen, lastIni_);
}

QString QtUserDialogs::AskGameFolder(const QString& start)
{
    QFileDialog dialog(parent_, QStringLiteral("Game folder (the folder of gta_sa.exe)"));
    UseOwnDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The caller supplies the starting folder each time, so no choice is stored here. With an
    // empty start the dialog picks its own folder.
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return Chosen(dialog);
}

QString QtUserDialogs::AskPictureFile()
{
    QFileDialog dialog(parent_, QStringLiteral("Save preview as PNG"));
    UseOwnDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PNG pictures (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Unlike the INI dialog, this one proposes the whole last path, name included, so saving again
    // aims at the same picture.
    if (!lastPicture_.isEmpty())
        dialog.selectFile(lastPicture_);
    else
        dialog.selectFile(QStringLiteral("preview.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastPicture_ = Chosen(dialog);
    return lastPicture_;
}

QString QtUserDialogs::AskModFile(bool saving)
{
    QFileDialog dialog(parent_, saving ? QStringLiteral("Save changes as mod") : QStringLiteral("Open mod"));
    UseOwnDialog(dialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Kelvaro mods (*.mod)"), QStringLiteral("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("mod"));
    // Opening and saving share this folder. No name is proposed for a save, so the user has to
    // type or pick one.
    if (!lastMod_.isEmpty())
        dialog.setDirectory(QFileInfo(lastMod_).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    lastMod_ = Chosen(dialog);
    return lastMod_;
}

bool QtUserDialogs::AskModReview(const ModReview& review)
{
    ModReviewDialog dialog(review, parent_);
    // Acceptance alone is not enough: a review that may not go ahead answers false however the
    // dialog was closed.
    return dialog.exec() == QDialog::Accepted && review.canGo;
}

UnappliedAnswer QtUserDialogs::AskUnapplied(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelvaro"), Displayed(text),
                    QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    // Enter, Escape and closing the box all come out as Cancel, so unapplied edits are neither
    // applied nor dropped by a stray key.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Apply: return UnappliedAnswer::Apply;
    case QMessageBox::Discard: return UnappliedAnswer::Discard;
    default: return UnappliedAnswer::Cancel;
    }
}

int QtUserDialogs::AskChoice(const QString& question, const QStringList& choices)
{
    bool ok = false;
    // The list starts at entry 0 and cannot be edited, so an accepted answer is one of the given
    // choices.
    const QString chosen = QInputDialog::getItem(parent_, QStringLiteral("Kelvaro"), question, choices, 0, false, &ok);
    // The answer arrives as text and is looked up again, which gives the first equal entry; the
    // choices should therefore differ. With "A" and "B", picking "B" returns 1, and cancelling
    // returns -1.
    return ok ? static_cast<int>(choices.indexOf(chosen)) : -1;
}

std::optional<std::vector<LanguageText>> QtUserDialogs::AskTexts(const QString& key,
                                                                 const std::vector<LanguageText>& texts)
{
    TextsDialog dialog(key, texts, parent_);
    // No value means cancelled, which a caller can tell apart from accepted texts that happen to
    // be unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Texts();
}

void QtUserDialogs::Beep() { QApplication::beep(); }

}  // namespace kelvaro
