// The window's mods: the build beside the tabs, the texts at Open, the changes since Open shown and
// saved as a mod, and a mod applied to the open copy and its game folder's texts, or taken off, after
// the list of what it changes.
#include "ui/main_window/window_mods.h"

#include "base/failure.h"
#include "exe/exe_build.h"
#include "exe/find.h"
#include "exe/table_ops.h"
#include "mod/mod_apply.h"
#include "mod/mod_files.h"
#include "mod/mod_making.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/written_message.h"
#include "ui/preview/menu_preview_page.h"

#include <QDir>
#include <QFileInfo>

namespace kelvaro {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool Applying(ModDirection direction) { return direction == ModDirection::Apply; }

QString Counted(int n, const char* one, const char* many)
{
    // Only exactly one takes the singular, so a mod without texts reads "3 fields and 0 texts" and
    // a single change reads "1 change".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// "3 fields and 1 text".
QString FieldsAndTexts(const Mod& mod)
{
    return Counted(static_cast<int>(mod.fields.size()), "field", "fields") + QStringLiteral(" and ") +
           Counted(static_cast<int>(mod.texts.size()), "text", "texts");
}

// Each change as its line in the mod: the fields', then the texts'.
std::vector<QString> ChangeLines(const Mod& mod)
{
    // The order is relied on elsewhere: ReviewOf pairs line i with state i of the check, and
    // ShowChangesSinceOpen takes each index below mod.fields.size() for a table's change. Sorting
    // or filtering here would put wrong states beside the lines.
    std::vector<QString> lines;
    for (const FieldChange& change : mod.fields)
        lines.push_back(Q(ChangeLine(change)));
    for (const TextChange& change : mod.texts)
        lines.push_back(Q(ChangeLine(change)));
    return lines;
}

// Conflict leaves the switch for the last return, so a state added later without a case of its own
// would read "conflict" as well.
QString StateText(ChangeState state, ModDirection direction)
{
    switch (state) {
    case ChangeState::ToMake: return Applying(direction) ? QStringLiteral("to apply") : QStringLiteral("to take off");
    case ChangeState::Made:
        return Applying(direction) ? QStringLiteral("applied already") : QStringLiteral("taken off already");
    case ChangeState::Conflict: break;
    }
    return QStringLiteral("conflict");
}

// A build in a sentence: "1.0 US", "an unknown build".
QString BuildName(const std::string& build)
{
    return build == "unknown build" ? QStringLiteral("an unknown build") : Q(build);
}

// The mod's own lines: what it is and what it was made from.
QString AboutMod(const Mod& mod, const std::string& build)
{
    // Empty parts leave no blank line, but a missing name still gets one, so the text is never
    // empty. A mod that names no build is not compared with the open copy. One made from 1.0 US
    // and shown over an unrecognized copy reads "Made from 1.0 US; the open copy is an unknown
    // build".
    QStringList lines;
    lines << (mod.name.empty() ? QStringLiteral("A mod without a name") : Q(mod.name));
    if (!mod.author.empty())
        lines << QStringLiteral("by ") + Q(mod.author);
    if (!mod.description.empty())
        lines << Q(mod.description);
    if (!mod.build.empty()) {
        QString from = QStringLiteral("Made from %1").arg(BuildName(mod.build));
        if (mod.build != build)  // a warning only: the search and the values before are the real checks
            from += QStringLiteral("; the open copy is %1").arg(BuildName(build));
        lines << from;
    }
    return lines.join(QLatin1Char('\n'));
}

// Turns a finished check into what the dialog shows; nothing is read or written here. The lines
// come from the mod as its file has it, while the states come from a check of the mod turned to
// the direction, so both must keep the same order. The shorter of the two lists ends the pairing.
ModReview ReviewOf(const Mod& mod, const ModCheck& check, ModDirection direction, const std::string& build)
{
    ModReview review;
    review.title = Applying(direction) ? QStringLiteral("Apply mod") : QStringLiteral("Remove mod");
    review.about = AboutMod(mod, build);
    const std::vector<QString> lines = ChangeLines(mod);
    for (std::size_t i = 0; i < lines.size() && i < check.states.size(); ++i)
        review.changes.push_back(
            {lines[i], StateText(check.states[i], direction), check.states[i] == ChangeState::Conflict});
    for (const std::string& conflict : check.conflicts)
        review.conflicts << Q(conflict);
    review.go = Applying(direction) ? QStringLiteral("Apply") : QStringLiteral("Remove");
    // One conflict blocks the whole mod, even when other changes could be made, and a mod with
    // nothing left to make has nothing to confirm. With five changes of which two are made, the
    // summary starts "3 changes to apply, 2 made already"; with one conflict it is "1 conflict:
    // nothing can be written."
    review.canGo = check.conflicts.empty() && check.ToMake() > 0;
    if (!check.conflicts.empty())
        review.summary = Counted(static_cast<int>(check.conflicts.size()), "conflict", "conflicts") +
                         QStringLiteral(": nothing can be written.");
    else if (check.ToMake() == 0)
        review.summary = Applying(direction) ? QStringLiteral("The mod is applied already: nothing to write.")
                                             : QStringLiteral("The mod is not applied: nothing to write.");
    else
        review.summary = Counted(check.ToMake(), "change", "changes") +
                         (Applying(direction) ? QStringLiteral(" to apply") : QStringLiteral(" to take off")) +
                         (check.Made() > 0 ? QStringLiteral(", %1 made already").arg(check.Made()) : QString()) +
                         QStringLiteral(". Each file is first copied to FILE.bak when that does not exist.");
    return review;
}

}  // namespace

// Only references are stored, so everything passed in must outlive this object. No build or text
// is read yet: build_ stays empty until Opened.
WindowMods::WindowMods(UserDialogs& dialogs, CommandsHost& host, const ExeBinding& binding, const TablesAtOpen& atOpen,
                       MenuPreviewPage& preview, const Dictionary& gxtKeys, QLabel& buildLabel, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      host_(host),
      binding_(binding),
      atOpen_(atOpen),
      preview_(preview),
      gxtKeys_(gxtKeys),
      buildLabel_(buildLabel)
{
}

// Call it once the binding describes the new executable, because ShowBuild reads the tables'
// address from it. Both maps must be emptied: KeepTextsAtOpen skips a folder found in either, so
// an entry left from the Open before would become the state that this one is compared with.
void WindowMods::Opened(const QString& path)
{
    textsAtOpen_.clear();  // kept again as the page reads the game folder
    textsAtOpenFailed_.clear();
    ShowBuild(path);
}

// Also sets build_, which is later written into saved mods and compared with the build a mod
// names. A failed airstrip test only adds " (!)" to the label and a reason to its tooltip; the
// executable stays open and the commands are not blocked.
void WindowMods::ShowBuild(const QString& path)
{
    const FileAccess file(path.toStdString(), ExeAccess::ReadOnly);
    build_ = BuildOf(file);
    QString tip = QStringLiteral("%1 is %2; %3 bytes, the tables at %4.")
                      .arg(QFileInfo(path).fileName(), BuildName(build_))
                      .arg(file.Size())
                      .arg(binding_.MenuBase);
    QString text = Q(build_);
    if (!AirstripFollows(file, binding_.MenuBase)) {
        text += QStringLiteral(" (!)");
        tip += QStringLiteral(
            "\nThe bytes after the tables are not the radar's airstrip table that follows them in the 1.0 builds: "
            "these may not be the tables the game reads.");
    }
    buildLabel_.setText(text);
    buildLabel_.setToolTip(tip);
}

// May be called as often as the page reads the folder: the first result for a folder stands until
// the next Open, so texts written in between still count as changes. A failure is stored rather
// than thrown, and the folder is not tried again; ModSinceOpen reports the reason when the texts
// are needed.
void WindowMods::KeepTextsAtOpen()
{
    const QString folder = preview_.GameFolder();
    if (!atOpen_.Holds() || folder.isEmpty() || textsAtOpen_.count(folder) || textsAtOpenFailed_.count(folder))
        return;
    try {
        // The right side is evaluated first, so a read that throws leaves no empty entry in the
        // map. Such an entry would pass for the texts at Open and keep the real reason from being
        // shown.
        textsAtOpen_[folder] = ReadGameTexts(folder.toStdString());
    } catch (const Failure& failure) {
        textsAtOpenFailed_[folder] = Q(failure.what());
    }
}

// Compares two whole states, the one kept at Open and the one read now, and returns their
// differences as a mod without a name. The tables at Open must be held, as each is dereferenced
// without a test. It throws when the texts cannot be read.
Mod WindowMods::ModSinceOpen() const
{
    const QString folder = preview_.GameFolder();
    GameState before;
    before.charTable = &preview_.TextTable();
    for (int n = 0; n < kTableCount; ++n)
        before.tables.push_back(DecodeTable(*atOpen_.Table(n)));
    // Asked before the fallback below, which would otherwise read the folder now and hide that its
    // texts at Open are unknown.
    if (const auto failed = textsAtOpenFailed_.find(folder); failed != textsAtOpenFailed_.end())
        throw Failure("The game's texts could not be read after the Open: " + failed->second.toStdString());
    if (const auto texts = textsAtOpen_.find(folder); texts != textsAtOpen_.end())
        before.texts = texts->second;
    else  // a folder chosen after a failed read: its texts now are the ones to compare with
        before.texts = ReadGameTexts(folder.toStdString());
    // Read anew from the executable and the folder at each call, so edits that are still only in
    // the grid are not in the result. Both states use the same character table, so that a text
    // does not differ merely by how it was decoded.
    GameState after{ReadAllTables(binding_), ReadGameTexts(folder.toStdString()), &preview_.TextTable()};
    Mod mod = ChangesBetween(before, after, gxtKeys_.Keys());
    mod.build = build_;
    return mod;
}

// The list is only a view: going on from it does not save this mod but lets SaveChangesAsMod
// compute a new one. The question on unapplied edits comes in between and may change the tables,
// so the saved mod can hold more than the list did.
void WindowMods::ShowChangesSinceOpen()
{
    const Mod mod = ModSinceOpen();
    ModReview review;
    review.title = QStringLiteral("Changes since Open");
    review.stateHeading = QStringLiteral("In");
    review.about = QStringLiteral("%1 and the texts of %2 as they are now, against the Open.")
                       .arg(Q(BoundExeFile(binding_)), QDir::toNativeSeparators(preview_.GameFolder()));
    if (host_.HasUnappliedEdits())
        review.about += QStringLiteral("\nEdits not applied are not among them.");
    const std::vector<QString> lines = ChangeLines(mod);
    // The fields' lines come first, so with 3 fields and 1 text the indexes 0 to 2 are marked as a
    // table's and index 3 as a GXT's.
    for (std::size_t i = 0; i < lines.size(); ++i)
        review.changes.push_back(
            {lines[i], i < mod.fields.size() ? QStringLiteral("a table") : QStringLiteral("a GXT")});
    const bool any = !review.changes.empty();
    review.summary = any ? FieldsAndTexts(mod) + QStringLiteral(" changed since Open.")
                         : QStringLiteral("Nothing has changed since Open.");
    review.go = QStringLiteral("Save as mod\u2026");
    review.canGo = any;
    if (dialogs_.AskModReview(review))
        SaveChangesAsMod();
}

// The question comes before the comparison, so edits applied in answer to it are part of the mod.
// A refusal ends the command before a file is asked for.
void WindowMods::SaveChangesAsMod()
{
    if (!host_.LeaveShownTable())
        return;
    SaveModSinceOpen();
}

void WindowMods::SaveModSinceOpen()
{
    Mod mod = ModSinceOpen();
    // Needed although the list offers no saving when it is empty, because SaveChangesAsMod can
    // also be called without the list. No file is asked for when there is nothing to put in it.
    if (mod.fields.empty() && mod.texts.empty()) {
        dialogs_.ShowMessage(QStringLiteral("Nothing has changed since Open: there is no mod to save."),
                             QStringLiteral("Kelvaro"));
        return;
    }
    const QString path = dialogs_.AskModFile(true);
    if (path.isEmpty())
        return;
    // The file's name becomes the mod's, less the last suffix only: "my.mod.ini" gives "my.mod".
    mod.name = QFileInfo(path).completeBaseName().toStdString();
    WriteModFile(mod, path.toStdString());
    dialogs_.ShowMessage(FieldsAndTexts(mod) + QStringLiteral(" saved as a mod to :\r") + path,
                         QStringLiteral("Succes ."));
}

// Applying and removing take the same path; Oriented turns the mod to the direction for both the
// check and the writing. The shown table is left first, so that the check reads tables in which
// the user's edits are settled. A cancelled question, file choice or review returns before
// anything is written.
void WindowMods::Write(ModDirection direction)
{
    if (!host_.LeaveShownTable())
        return;
    const QString path = dialogs_.AskModFile(false);
    if (path.isEmpty())
        return;
    const Mod mod = ReadModFile(path.toStdString());
    const std::string folder = preview_.GameFolder().toStdString();
    const ModCheck check =
        CheckMod(Oriented(mod, direction), ReadAllTables(binding_), SignedNameBytes(binding_.MenuMarkLength),
                 ReadGameTexts(folder, mod), preview_.TextTable());
    if (!dialogs_.AskModReview(ReviewOf(mod, check, direction, build_)))
        return;
    ModWriting writing;
    try {
        // The mod is checked once more as it is written, and the messages below use this second
        // result, not the one the user saw.
        writing = ApplyMod(Oriented(mod, direction), binding_, folder, true, preview_.TextTable());
    } catch (const Failure&) {
        // The window must show the files again even on this path, since a failure can come after
        // some bytes were written. The exception then goes on to the caller, which reports it.
        host_.ShowWrittenFiles();  // what the files hold after the failure, put back or not
        throw;
    }
    if (!writing.check.conflicts.empty()) {  // the files changed since the list was shown
        QString text = QStringLiteral("Nothing was written:");
        for (const std::string& conflict : writing.check.conflicts)
            text += QStringLiteral("\r") + Q(conflict);
        dialogs_.ShowFailure(text, QStringLiteral("Failed !!!"));
        return;
    }
    host_.ShowWrittenFiles();
    const QString head = (Applying(direction) ? QStringLiteral("Applied ") : QStringLiteral("Removed ")) +
                         Counted(writing.check.ToMake(), "change", "changes") + QStringLiteral(" of :\r") + path;
    dialogs_.ShowMessage(
        WrittenMessage({head, QStringLiteral("Saved to :"), writing.files, writing.backups, writing.notes}),
        QStringLiteral("Succes ."));
}

}  // namespace kelvaro
