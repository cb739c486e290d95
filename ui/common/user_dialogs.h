// The modal boxes, the open dialog and the sound the windows use, behind one interface so that
// tests can answer them.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvaro {

// What the user chose about edits that are not applied.
enum class UnappliedAnswer { Apply, Discard, Cancel };

// A key's text in one language.
struct LanguageText {
    QString language;  // "american", as the GXT file is named
    QString text;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A command's result: OK button only, no icon. A carriage return in text is a line break.
    virtual void ShowMessage(const QString& text, const QString& caption) = 0;

    // A failure: stop icon, OK button.
    virtual void ShowFailure(const QString& text, const QString& caption) = 0;

    // The open-file dialog for the executable; the chosen file's full path, or empty when cancelled.
    virtual QString AskExecutable() = 0;

    // The save dialog for an export of all tables (INI files, "menu.ini" offered); empty when cancelled.
    virtual QString AskExportFile() = 0;

    // The open dialog for an INI file to import; empty when cancelled.
    virtual QString AskImportFile() = 0;

    // The folder dialog for the game folder, opened at start; empty when cancelled.
    virtual QString AskGameFolder(const QString& start) = 0;

    // The save dialog for a picture of the preview (PNG files); empty when cancelled.
    virtual QString AskPictureFile() = 0;

    // The question before edits that are not applied would be dropped: Apply, Discard or Cancel.
    virtual UnappliedAnswer AskUnapplied(const QString& text) = 0;

    // One of several cases (a list to pick from, OK and Cancel); the index chosen, or -1 when cancelled.
    virtual int AskChoice(const QString& question, const QStringList& choices) = 0;

    // "Texts of <KEY>": the key's text in each language, editable; the texts as typed, or nothing
    // when cancelled.
    virtual std::optional<std::vector<LanguageText>> AskTexts(const QString& key,
                                                              const std::vector<LanguageText>& texts) = 0;

    // The default message sound.
    virtual void Beep() = 0;
};

}  // namespace kelvaro
