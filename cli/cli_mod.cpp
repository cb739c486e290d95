/*
 * Runs the mod commands: ModCommand parses the word, its options and its files, and hands over to
 * one function for each word. Making compares the tables and texts of two copies and writes the
 * differences to a mod file; checking and writing go the other way, from a mod file to one
 * executable and its game folder. Rejections and conflicts come back as exit codes, while wrong
 * usage and failures leave as exceptions. The character table is built once in ModCommand and
 * passed down by reference, so it outlives the work done with it.
 */
#include "cli/cli_mod.h"

#include "base/app_dir.h"
#include "base/file_backup.h"
#include "cli/cli_common.h"
#include "dict/dictionary.h"
#include "exe/exe_build.h"
#include "exe/find.h"
#include "exe/table_ops.h"
#include "mod/mod_apply.h"
#include "mod/mod_check.h"
#include "mod/mod_file.h"
#include "mod/mod_files.h"
#include "mod/mod_making.h"

#include <iostream>
#include <optional>

namespace kelvaro {

const char* const kModUsage =
    "  mod make [--name TEXT] [--charset NAME|FILE] BEFORE_EXE AFTER_EXE MOD\n"
    "                    write into MOD every table field and game text (the GXTs of each\n"
    "                    executable's game folder) that differs between the two copies\n"
    "  mod show MOD      the mod's changes, one a line: table, row and column or language and key,\n"
    "                    before and after\n"
    "  mod check [--charset NAME|FILE] MOD EXE\n"
    "                    whether the mod applies to EXE and its game folder's texts: exit 0 when it\n"
    "                    applies cleanly, 1 when it is applied already, 2 when it conflicts (each\n"
    "                    conflict on a line of its own on stderr) or cannot be read\n"
    "  mod apply [--no-backup] [--charset NAME|FILE] MOD EXE\n"
    "  mod remove [--no-backup] [--charset NAME|FILE] MOD EXE\n"
    "                    write the mod into EXE and its game folder's GXTs, or take it off: all or\n"
    "                    nothing, every check first; each file is first copied to FILE.bak when that\n"
    "                    does not exist; exit 2 with the conflicts and nothing written. --charset:\n"
    "                    the game folder's character table, as for text\n";

namespace {

// The build of an executable, for a mod's Build line and the warning when a mod goes to another.
std::string BuildOfExe(const std::string& exe)
{
    return NamingExe(exe, [&] { return BuildOf(FileAccess(exe, ExeAccess::ReadOnly)); });
}

// A mod made from one build applied to another: a warning, never a refusal (the signature search and
// the values before are the real checks).
void WarnOfOtherBuild(const Mod& mod, const std::string& exe)
{
    const std::string build = BuildOfExe(exe);
    // A mod without a build gives no warning, since there is nothing to compare.
    if (!mod.build.empty() && build != mod.build)
        std::cerr << "The mod was made from " << mod.build << "; " << exe << " is "
                  << (build == "unknown build" ? "an unknown build" : build) << "\n";
}

// The tables of an accepted executable; nothing (said on stderr) when it was rejected.
// The 44 tables of an accepted executable, with the letters of table 0's name its signature covers.
struct ExeTables {
    std::vector<MenuTable> tables;
    std::string signedName;
};

std::optional<ExeTables> TablesOf(const std::string& exe)
{
    // The return type is spelled out because the two returns differ, an empty optional and the
    // struct. OpenAccepted is called with its read-only default, so taking the tables needs no
    // write access.
    return NamingExe(exe, [&]() -> std::optional<ExeTables> {
        const auto opened = OpenAccepted(exe);
        if (!opened)
            return std::nullopt;
        return ExeTables{ReadAllTables(opened->binding), SignedNameBytes(opened->binding.MenuMarkLength)};
    });
}

// The first executable's tables are read before the second is opened, and a rejection of either
// ends the command before the mod file is touched.
int Make(const std::string& name, const std::string& beforeExe, const std::string& afterExe, const std::string& file,
         const CharTable& table)
{
    auto before = TablesOf(beforeExe);
    if (!before)
        return Rejected();
    auto after = TablesOf(afterExe);
    if (!after)
        return Rejected();
    // The state holds the address of the character table, so table must live until ChangesBetween
    // is done; the caller owns it.
    const GameState was{std::move(before->tables), ReadGameTexts(FolderOf(beforeExe)), &table};
    std::vector<std::string> leftOut;
    Mod mod = ChangesBetween(was, {std::move(after->tables), ReadGameTexts(FolderOf(afterExe)), &table},
                             Dictionary(GxtKeysPath(AppDir())).Keys(), &leftOut);
    // at() throws for a language that was.texts does not hold, so each language left out must have
    // an entry there; an entry that tests false means that the second folder has the file.
    for (const std::string& language : leftOut)
        std::cerr << "text/" << language << ".gxt is in " << (was.texts.at(language) ? "the first" : "the second")
                  << " game folder only; its texts are left out\n";
    mod.name = name;
    // The build recorded is that of the copy before the changes, and WarnOfOtherBuild later
    // compares it with the target's.
    mod.build = BuildOfExe(beforeExe);
    WriteModFile(mod, file);
    std::cout << mod.fields.size() << (mod.fields.size() == 1 ? " field" : " fields") << " and " << mod.texts.size()
              << (mod.texts.size() == 1 ? " text" : " texts") << " written to " << file << ".\n";
    return kExitDone;
}

int Show(const std::string& file)
{
    // For text without a line break find gives npos, and npos + 1 wraps to 0, so the whole text
    // would be printed.
    const std::string text = WriteMod(ReadModFile(file));
    std::cout << text.substr(text.find('\n') + 1);  // all but the format's line
    return kExitDone;
}

int Check(const std::string& file, const std::string& exe, const CharTable& table)
{
    const Mod mod = ReadModFile(file);
    const auto tables = TablesOf(exe);
    if (!tables) {
        Rejected();
        return kExitFailure;  // 1 says "applied already"
    }
    WarnOfOtherBuild(mod, exe);
    const ModCheck check = CheckMod(mod, tables->tables, tables->signedName, ReadGameTexts(FolderOf(exe), mod), table);
    for (const std::string& conflict : check.conflicts)
        std::cerr << conflict << "\n";
    // Conflicts are tested before the count of changes, so a mod with conflicts is not reported as
    // applied even when nothing is left to make.
    if (!check.conflicts.empty()) {
        std::cout << "The mod does not apply to " << exe << ": " << check.conflicts.size()
                  << (check.conflicts.size() == 1 ? " conflict" : " conflicts") << ".\n";
        return kExitFailure;
    }
    if (check.ToMake() == 0) {
        std::cout << "The mod is applied to " << exe << " already.\n";
        return kExitRejected;
    }
    std::cout << "The mod applies to " << exe << ": " << check.ToMake()
              << (check.ToMake() == 1 ? " change" : " changes") << " to make, " << check.Made() << " made already.\n";
    return kExitDone;
}

// Both directions share this path: Oriented turns the mod for the wanted direction and ApplyMod
// does the rest. The mod file is read outside NamingExe, so a failure to read it is not blamed on
// the executable.
int Write(const std::string& file, const std::string& exe, ModDirection direction, bool withBackups,
          const CharTable& table)
{
    const Mod mod = ReadModFile(file);
    return NamingExe(exe, [&] {
        const auto opened = OpenAccepted(exe, ExeAccess::ReadWrite);
        if (!opened) {
            // Rejected only prints here; its return value, 1, is dropped for 2, the code that
            // conflicts give as well.
            Rejected();
            return kExitFailure;
        }
        WarnOfOtherBuild(mod, exe);
        const ModWriting writing =
            ApplyMod(Oriented(mod, direction), opened->binding, FolderOf(exe), withBackups, table);
        for (const std::string& conflict : writing.check.conflicts)
            std::cerr << conflict << "\n";
        const bool applying = direction == ModDirection::Apply;
        if (!writing.check.conflicts.empty()) {
            std::cout << "Nothing was written: " << writing.check.conflicts.size()
                      << (writing.check.conflicts.size() == 1 ? " conflict" : " conflicts") << ".\n";
            return kExitFailure;
        }
        // Nothing to do counts as done, so repeating an apply or a remove exits with 0, where
        // Check gives 1 for a mod already applied.
        if (writing.check.ToMake() == 0) {
            std::cout << "The mod is " << (applying ? "applied to " : "not applied to ") << exe
                      << (applying ? " already" : "") << "; nothing was written.\n";
            return kExitDone;
        }
        for (const std::string& backup : writing.backups)
            std::cout << BackupNote(backup) << "\n";
        for (const std::string& note : writing.notes)
            std::cout << note << "\n";
        std::cout << (applying ? "Applied " : "Removed ") << writing.check.ToMake()
                  << (writing.check.ToMake() == 1 ? " change" : " changes");
        if (writing.check.Made() > 0)
            std::cout << " (" << writing.check.Made() << " made already)";
        std::cout << ".\n";
        return kExitDone;
    });
}

}  // namespace

int ModCommand(const std::vector<std::string>& args)
{
    const auto usage = [] {
        return UsageError(
            "mod takes make [--name TEXT] [--charset NAME|FILE] BEFORE_EXE AFTER_EXE MOD, show MOD, check "
            "[--charset NAME|FILE] MOD EXE, apply [--no-backup] [--charset NAME|FILE] MOD EXE or remove "
            "[--no-backup] [--charset NAME|FILE] MOD EXE");
    };
    if (args.empty())
        throw usage();
    const std::string& word = args[0];
    // The options stand before the files, in any order.
    std::optional<std::string> name;
    std::optional<std::string> charset;
    bool withBackups = true;
    std::size_t at = 1;
    // The index ends on the first file. For make --name A B C M it starts at 1, the name takes
    // index 2, and the loop stops at 3, leaving B, C and M as files.
    for (; at < args.size() && args[at].rfind("--", 0) == 0; ++at) {
        const std::string& option = args[at];
        const bool valued = option == "--name" || option == "--charset";
        // Checked before the ++at below, which would otherwise index past the end. The value is
        // taken as it stands, even when it begins with two dashes.
        if (valued && at + 1 >= args.size())
            throw UsageError(option + " needs a value");
        // An option is matched together with the word it belongs to, so a known option given to
        // the wrong command ends in the usage error, as an unknown one does. A repeated option
        // keeps its last value.
        if (option == "--name" && word == "make")
            name = args[++at];
        else if (option == "--charset" && word != "show")
            charset = args[++at];
        else if (option == "--no-backup" && (word == "apply" || word == "remove"))
            withBackups = false;
        else
            throw usage();
    }
    const std::vector<std::string> files(args.begin() + static_cast<std::ptrdiff_t>(at), args.end());
    const CharTable table = CharTable::Named(charset.value_or("standard"));
    if (word == "show" && files.size() == 1)
        return Show(files[0]);
    if (word == "check" && files.size() == 2)
        return Check(files[0], files[1], table);
    if ((word == "apply" || word == "remove") && files.size() == 2)
        return Write(files[0], files[1], word == "apply" ? ModDirection::Apply : ModDirection::Remove, withBackups,
                     table);
    if (word == "make" && files.size() == 3)
        return Make(name.value_or(""), files[0], files[1], files[2], table);
    throw usage();
}

}  // namespace kelvaro
