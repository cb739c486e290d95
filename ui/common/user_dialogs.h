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

// What a mod does to the open copy, shown before anything is written; also the changes since Open.
struct ModReview {
    struct Change {
        QString line;   // as the mod writes it: "Table 33, String 3, Dest. menu: 36 -> 4"
        QString state;  // "to apply", "applied already", "conflict", …
        bool conflict = false;
    };
    QString title;                                 // the dialog's caption
    QString stateHeading = QStringLiteral("Now");  // the heading of the states' column
    QString about;  // the mod's name, author, description and build; a warning line or two
    std::vector<Change> changes;
    QStringList conflicts;  // every conflict, one a line
    QString summary;        // what the button would do, or why it cannot
    QString go;             // the button that goes on ("Apply", "Remove", …); empty: the list is only read
    bool canGo = false;
};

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

    // The dialogs for a mod's file (mods, *.mod): to save one (saving: true) or to open one; the chosen
    // file's full path, or empty when cancelled.
    virtual QString AskModFile(bool saving) = 0;

    // The list of a mod's changes with where each stands; true when the user chose the go button.
    virtual bool AskModReview(const ModReview& review) = 0;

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
