// The real boxes and dialog, parented to the main window.
#pragma once

#include "ui/common/user_dialogs.h"

#include <QPointer>
#include <QWidget>

namespace kelvaro {

class QtUserDialogs : public UserDialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const QString& text, const QString& caption) override;
    void ShowFailure(const QString& text, const QString& caption) override;
    QString AskExecutable() override;
    QString AskExportFile() override;
    QString AskImportFile() override;
    QString AskGameFolder(const QString& start) override;
    QString AskPictureFile() override;
    QString AskModFile(bool saving) override;
    bool AskModReview(const ModReview& review) override;
    UnappliedAnswer AskUnapplied(const QString& text) override;
    int AskChoice(const QString& question, const QStringList& choices) override;
    std::optional<std::vector<LanguageText>> AskTexts(const QString& key,
                                                      const std::vector<LanguageText>& texts) override;
    void Beep() override;

private:
    QPointer<QWidget> parent_;
    QString lastFile_;  // offered again the next time the dialog opens
    QString lastIni_;   // the folder of the last INI file chosen
    QString lastPicture_;
    QString lastMod_;  // the folder of the last mod chosen
};

// The dialog's title and filter.
QString OpenExeTitle();
QString OpenExeFilter();
QString IniFilter();

}  // namespace kelvaro
