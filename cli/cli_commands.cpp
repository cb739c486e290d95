/*
 * Carries out one command on a game executable's menu tables or on a GXT file. RunCli turns argv
 * into strings, Dispatch chooses the command by name and argument count, and the command's return
 * value becomes the exit status. Commands that need the tables go through OpenAccepted and return
 * Rejected() when it yields nothing. Results go to standard output and warnings to standard error,
 * while wrong usage and failures travel as exceptions up to RunCli, which prints them and returns
 * kExitFailure.
 */
#include "cli_commands.h"

#include "cli/cli_common.h"
#include "cli/cli_mod.h"

#include "base/app_dir.h"
#include "base/failure.h"
#include "dict/dictionary.h"
#include "exe/exe_build.h"
#include "exe/menu_export.h"
#include "exe/open_sequence.h"
#include "exe/table_ops.h"
#include "game/game_folder.h"
#include "game/gxt_file.h"
#include "game/gxt_writer.h"
#include "nav/menu_map_text.h"
#include "nav/menu_navigation.h"
#include "scene/menu_layout.h"
#include "scene/menu_scene.h"

#include <filesystem>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro {

namespace {

// Kept apart from kUsage because Dispatch prints kModUsage between the two.
const char* const kUsageEnd =
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 done, 1 the executable was rejected, 2 a failure or a wrong usage.\n";

const char* const kUsage =
    "Usage: kelvaro-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  locate EXE        search EXE for the menu and picture blocks and tell whether it is accepted\n"
    "  build EXE         which build of the game EXE is, its size and where its menu block lies\n"
    "  list EXE          list the 44 menu tables of EXE as the editor lists them\n"
    "  pictures EXE      print the eleven picture values of EXE, one per line\n"
    "  export EXE INI    write all 44 tables of EXE into the INI file (sections Table_0 .. Table_43)\n"
    "  import [--no-backup] INI EXE\n"
    "                    write the tables of the INI file's Table_<n> sections into EXE; before the\n"
    "                    first change EXE is copied to EXE.bak when that does not exist\n"
    "  layout EXE N      where the game draws the 12 lines of table N (0..43) on its 640 x 448 frame:\n"
    "                    <row> <x> <y> <left|right|centre> <shown|hidden> <auto|set>; warnings on stderr\n"
    "  text [--charset NAME|FILE] GXT KEY...\n"
    "                    the text of each key in the San Andreas GXT file, one line each (UTF-8);\n"
    "                    a missing key gives an empty line and a warning on stderr\n"
    "  text --set [--no-backup] [--charset NAME|FILE] GXT KEY TEXT [KEY TEXT]...\n"
    "                    give each key of the GXT file's MAIN table its text (UTF-8), adding keys it\n"
    "                    lacks; before the first change GXT is copied to GXT.bak when that does not\n"
    "                    exist; a text the table cannot write or a bad key writes nothing\n"
    "                    --charset: the edition's character table, standard (the default), russian,\n"
    "                    or a table file of UNICODE=GXT hexadecimal pairs; options in any order\n"
    "  scene EXE N [--game DIR] [--language NAME] [--current ROW] [--charset NAME|FILE] [--mode main|game]\n"
    "                    what the game draws for table N, back to front, one primitive a line:\n"
    "                    fill X0 Y0 X1 Y1 R G B A | sprite NAME X0 Y0 X1 Y1 R G B A |\n"
    "                    glyph TEXTURE ID X0 Y0 X1 Y1 R G B A EDGE | box X0 Y0 X1 Y1 R G B A TEXT;\n"
    "                    the game folder is EXE's own unless DIR is given, the language american\n"
    "                    (or french, german, italian, spanish), no line current unless ROW (1..12);\n"
    "                    the settings of a fresh install, in a game unless --mode main (before one)\n"
    "  map EXE [--dot]   where each line of the 44 tables leads: <table> <row> <action> <to>, to a\n"
    "                    screen (several joined by |), back:<parent>, close, start or exit; then\n"
    "                    start <screens>; warnings on stderr. --dot prints a Graphviz DOT graph\n";

const char* const kShortUsage = "Usage: kelvaro-cli COMMAND ARGUMENTS (kelvaro-cli --help lists the commands)\n";

// Uses LocateBlocks rather than OpenAccepted, so the two positions are printed for a rejected file
// as well; the verdict then decides the exit status.
int Locate(const std::string& exe)
{
    const BlockPositions found = LocateBlocks(exe, ExeAccess::ReadOnly);
    std::cout << "MenuBase " << found.MenuBase << "\n"
              << "PictureBase " << found.PictureBase << "\n"
              << (IsAcceptedExecutable(found) ? "accepted" : kRejectedText) << "\n";
    return IsAcceptedExecutable(found) ? kExitDone : kExitRejected;
}

// Does not ask whether the executable is accepted: a file without a menu block is still described,
// and the status is kExitDone.
int Build(const std::string& exe)
{
    const FileAccess file(exe, ExeAccess::ReadOnly);
    const BlockPositions found = LocateBlocks(exe, ExeAccess::ReadOnly);
    std::cout << BuildOf(file) << "\n"
              << "size " << file.Size() << "\n"
              << (found.MenuBase >= 0 ? "MenuBase " + std::to_string(found.MenuBase) : std::string("no menu block"))
              << "\n";
    // Flushed first so that the warning follows the results when both streams go to one terminal.
    // The airstrip check needs a menu position, and a negative one means no block was found.
    std::cout.flush();
    if (found.MenuBase >= 0 && !AirstripFollows(file, found.MenuBase))
        std::cerr << "The bytes after the menu block are not the radar's airstrip table that follows it in the 1.0 "
                     "builds: the block may not be the one the game reads\n";
    return kExitDone;
}

int Map(const std::string& exe, bool dot)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    // All tables are read before the map is made, since a line of one table can lead to another.
    // Warnings come after the whole map and leave the exit status at kExitDone.
    const MenuNavigation map = NavigateMenus(ReadAllTables(opened->binding));
    std::cout << (dot ? MapDot(map, opened->outcome.tableList) : MapLines(map));
    std::cout.flush();
    for (const NavigationWarning& warning : map.warnings)
        std::cerr << warning.Line() << "\n";
    return kExitDone;
}

int List(const std::string& exe)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    // The entries were already made when the executable was opened, so no table is read here.
    for (const std::string& entry : opened->outcome.tableList)
        std::cout << entry << "\n";
    return kExitDone;
}

std::string LocaleDecimalSeparator()
{
    // A C program starts in the "C" locale, whose separator is a point; the empty name switches to
    // the user's own, where it may be a comma. The change holds for the whole process from here
    // on, and Pictures is the only caller.
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

int Pictures(const std::string& exe)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    for (const std::string& text : PictureTexts(opened->outcome.pictures, LocaleDecimalSeparator()))
        std::cout << text << "\n";
    return kExitDone;
}

int Export(const std::string& exe, const std::string& ini)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    ExportMenuTables(opened->binding, ini);
    return kExitDone;
}

int Import(const std::string& ini, const std::string& exe, bool withBackup)
{
    // Import needs write access from the start, unlike the commands that only read the executable.
    const auto opened = OpenAccepted(exe, ExeAccess::ReadWrite);
    if (!opened)
        return Rejected();
    // BackupStep works both ways: wanted goes in with the caller's choice, and made comes back
    // filled when there is a copy to report.
    BackupStep backup;
    backup.wanted = withBackup;
    int written = 0;
    try {
        written = ImportMenuTables(opened->binding, ini, &backup);
    } catch (const ImportValueFailure& failure) {
        // The caught failure tells where the bad value is; the INI file's path is put in front
        // here, and the new Failure ends in RunCli.
        throw Failure(ini + ": " + failure.Located() + "; nothing was written");
    }
    if (backup.made)
        std::cout << BackupNote(*backup.made) << "\n";
    std::cout << "Imported " << written << (written == 1 ? " table" : " tables") << " into " << exe << ".\n";
    return kExitDone;
}

// A table number 0..43 written as plain decimal digits; a usage error otherwise.
int TableNumber(const std::string& text)
{
    // The order of the tests matters: length and digits are checked before std::stoi, which
    // therefore can neither throw nor overflow. "07" is read as 7, while "", "-1" and "044" are
    // refused without a conversion.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) >= kTableCount)
        throw UsageError(text + " is not a table number (0..43)");
    return std::stoi(text);
}

const char* AlignName(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return "left";
    case TextAlign::Right: return "right";
    case TextAlign::Centre: return "centre";
    }
    // Reached only by a value outside the three cases. With no default label, a compiler can warn
    // when TextAlign gains an enumerator.
    return "centre";
}

int Layout(const std::string& exe, int n)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    TableTexts texts;
    ShowTable(opened->binding, n, texts);
    const MenuLayout layout = LayOutTexts(texts, n);
    for (const PlacedLine& p : layout.lines)
        std::cout << p.line + 1 << " " << p.x << " " << p.y << " " << AlignName(p.align) << " "
                  << (p.drawn ? "shown" : "hidden") << " " << (p.autoPlaced ? "auto" : "set") << "\n";
    std::cout.flush();
    for (const LayoutWarning& w : layout.warnings)
        std::cerr << w.text << "\n";
    return kExitDone;
}

int Text(const std::string& file, const std::vector<std::string>& keys, const CharTable& table)
{
    const GxtTexts gxt = GxtTexts::FromFile(file);
    for (const std::string& warning : gxt.Warnings())
        std::cerr << warning << "\n";
    // Each key gives its output in the order asked, and a missing one still prints an empty line,
    // so a script can match texts to keys by position.
    for (const std::string& key : keys) {
        const std::optional<std::string> text = gxt.Text(key, table);
        std::cout << text.value_or("") << "\n";
        if (!text) {
            // Flushed so that the warning appears after the empty line it explains.
            std::cout.flush();
            std::cerr << key << " is not in " << file << "\n";
        }
    }
    return kExitDone;
}

// "text --set GXT KEY TEXT [KEY TEXT]...": the arguments after the options.
int SetTexts(const std::vector<std::string>& args, bool withBackup, const CharTable& table)
{
    if (args.size() < 3)
        throw UsageError("text --set takes a GXT file and at least one KEY TEXT pair");
    // The file plus whole pairs makes an odd count. GXT A TextA B is four arguments, so the last
    // one, B, is the key left without a text.
    if (args.size() % 2 == 0)
        throw UsageError("text --set: the key " + args.back() + " has no text");
    std::vector<GxtTextEdit> edits;
    // Pairs start behind the file name: with five arguments i takes the values 1 and 3.
    for (std::size_t i = 1; i + 1 < args.size(); i += 2)
        edits.push_back({args[i], args[i + 1]});
    BackupStep backup;
    backup.wanted = withBackup;
    // All edits go in one call rather than pair by pair, so that one bad key or text can stop the
    // whole write, as the usage text promises.
    const std::optional<std::string> note = WriteGxtTexts(args.front(), edits, &backup, table);
    if (backup.made)
        std::cout << BackupNote(*backup.made) << "\n";
    if (note)
        std::cout << *note << "\n";
    return kExitDone;
}

// "text [--set] [--no-backup] [--charset NAME|FILE] …": the options before the files, in any order.
int TextCommand(std::vector<std::string> args)
{
    bool set = false;
    bool withBackup = true;
    std::optional<std::string> charset;
    // Options are taken only from the front, up to the first argument that does not start with
    // "--". A later TEXT such as "--x" is therefore kept as text.
    while (!args.empty() && args.front().rfind("--", 0) == 0) {
        // A copy, not a reference, because the erase on the next line would leave a reference
        // showing the following argument or nothing.
        const std::string option = args.front();
        args.erase(args.begin());
        if (option == "--set") {
            set = true;
        } else if (option == "--no-backup") {
            withBackup = false;
        } else if (option == "--charset") {
            if (args.empty())
                throw UsageError("--charset needs a table's name (standard, russian) or file");
            charset = args.front();
            args.erase(args.begin());
        } else {
            throw UsageError(option + " is not an option of text");
        }
    }
    // Checked after the loop because --set may come after --no-backup.
    if (!withBackup && !set)
        throw UsageError("--no-backup goes with text --set");
    const CharTable table = CharTable::Named(charset.value_or("standard"));
    if (set)
        return SetTexts(args, withBackup, table);
    if (args.size() < 2)
        throw UsageError("text takes GXT KEY... or --set [--no-backup] GXT KEY TEXT...");
    return Text(args.front(), std::vector<std::string>(args.begin() + 1, args.end()), table);
}

// The choices of one scene command, filled by ReadSceneOptions and read by Scene. The order of the
// fields matters, as they are initialised by position.
struct SceneOptions {
    std::string exe;
    int table = 0;
    // Without a value, Scene takes the folder the executable lies in.
    std::optional<std::string> game;
    GameLanguage language = GameLanguage::American;
    // Counted from 0, with -1 for no current line; the command line counts rows from 1.
    int current = -1;
    std::string charset = "standard";
    FrontEndMode mode = FrontEndMode::InGame;
};

// The arguments after "scene"; a usage error names what is wrong with them.
SceneOptions ReadSceneOptions(const std::vector<std::string>& args)
{
    if (args.size() < 3)
        throw UsageError("scene takes EXE N and its options");
    // Fills the first five fields in their declared order; charset and mode keep their defaults.
    // Moving a field or adding one among these five means changing this line too.
    SceneOptions options{args[1], TableNumber(args[2]), std::nullopt, GameLanguage::American, -1};
    // Name and value are read as a pair, hence the step of 2. When an option is repeated, the last
    // value stands.
    for (std::size_t i = 3; i < args.size(); i += 2) {
        // The name is checked before its value, so an unknown option at the end is reported as
        // unknown, not as lacking a value. It also leaves --current as the one name for the final
        // else.
        if (args[i] != "--game" && args[i] != "--language" && args[i] != "--current" && args[i] != "--charset" &&
            args[i] != "--mode")
            throw UsageError(args[i] + " is not an option of scene");
        if (i + 1 >= args.size())
            throw UsageError(args[i] + " needs a value");
        const std::string& value = args[i + 1];
        if (args[i] == "--charset") {
            options.charset = value;
        } else if (args[i] == "--mode") {
            if (value != "main" && value != "game")
                throw UsageError(value + " is not a mode (main, game)");
            options.mode = value == "main" ? FrontEndMode::MainMenu : FrontEndMode::InGame;
        } else if (args[i] == "--game") {
            options.game = value;
        } else if (args[i] == "--language") {
            const auto language = GameLanguageNamed(value);
            if (!language)
                throw UsageError(value + " is not a language (american, french, german, italian, spanish)");
            options.language = *language;
        } else {
            const bool digits =
                !value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos;
            // Text that is not one or two digits becomes 0 and fails the range test below with the
            // same message as a row out of range. "3" is stored as 2.
            const int row = digits ? std::stoi(value) : 0;
            if (row < 1 || row > kLineCount)
                throw UsageError(value + " is not a row (1..12)");
            options.current = row - 1;
        }
    }
    return options;
}

int Scene(const SceneOptions& options)
{
    const auto opened = OpenAccepted(options.exe);
    if (!opened)
        return Rejected();
    TableTexts texts;
    ShowTable(opened->binding, options.table, texts);
    FrontEndState state;
    state.mode = options.mode;
    // The current row is given to the layout here and again to the scene below; both must get the
    // same one.
    const MenuLayout layout = LayOutTexts(texts, options.table, state, options.current);
    // The scene draws a few dozen texts: each is read from the GXT as it is asked for.
    const GameAssets assets =
        ReadGameFolder(options.game.value_or(FolderOf(options.exe)), options.language, TextReading::AsAsked);
    const CharTable table = CharTable::Named(options.charset);
    // The assets and the character table are passed by address, so both have to outlive this call.
    const MenuScene scene = BuildMenuScene(layout, {&assets, opened->keyNames, options.current, {}, {}, &table});
    // The order of the primitives is the drawing order, back to front, so it must not be changed
    // when printing.
    for (const ScenePrimitive& primitive : scene.primitives)
        std::cout << SceneLine(primitive) << "\n";
    std::cout.flush();
    for (const std::string& warning : assets.warnings)
        std::cerr << warning << "\n";
    for (const std::string& warning : scene.warnings)
        std::cerr << warning << "\n";
    return kExitDone;
}

// What each command takes after its name, for a usage error's reason.
const char* ArgumentsOf(const std::string& command)
{
    // A command that Dispatch matches by argument count needs a row here. "list" without a file
    // then ends as "list takes EXE"; without the row it would be called no command at all.
    static const std::pair<const char*, const char*> kTakes[] = {
        {"locate", "EXE"},
        {"build", "EXE"},
        {"list", "EXE"},
        {"pictures", "EXE"},
        {"map", "EXE [--dot]"},
        {"export", "EXE INI"},
        {"import", "[--no-backup] INI EXE"},
        {"layout", "EXE N"},
        {"text", "[--charset NAME|FILE] GXT KEY... or --set [--no-backup] [--charset NAME|FILE] GXT KEY TEXT..."},
        {"scene", "EXE N [--game DIR] [--language NAME] [--current ROW] [--charset NAME|FILE] [--mode main|game]"},
    };
    for (const auto& [name, takes] : kTakes)
        if (command == name)
            return takes;
    return nullptr;
}

// Each test asks for the name and the exact number of arguments, so a known command with a wrong
// count falls through to the end, where ArgumentsOf supplies the reason.
int Dispatch(const std::vector<std::string>& args)
{
    if (args.empty())
        throw UsageError("No command given");
    const std::string& command = args[0];
    if (args.size() == 1 && (command == "--help" || command == "-h")) {
        std::cout << kUsage << kModUsage << kUsageEnd;
        return kExitDone;
    }
    const std::size_t n = args.size();
    if (n == 2 && command == "locate")
        return NamingExe(args[1], [&] { return Locate(args[1]); });
    if (n == 2 && command == "build")
        return NamingExe(args[1], [&] { return Build(args[1]); });
    if (n == 2 && command == "list")
        return NamingExe(args[1], [&] { return List(args[1]); });
    // The condition lets a third argument through only when it is --dot, so the count alone can
    // serve as the flag.
    if ((n == 2 || (n == 3 && args[2] == "--dot")) && command == "map")
        return NamingExe(args[1], [&] { return Map(args[1], n == 3); });
    if (n == 2 && command == "pictures")
        return NamingExe(args[1], [&] { return Pictures(args[1]); });
    if (n == 3 && command == "export")
        return NamingExe(args[1], [&] { return Export(args[1], args[2]); });
    // Import names the INI file first, so the executable given to NamingExe is args[2] here and
    // args[3] behind --no-backup.
    if (n == 3 && command == "import")
        return NamingExe(args[2], [&] { return Import(args[1], args[2], true); });
    if (n == 4 && command == "import" && args[1] == "--no-backup")
        return NamingExe(args[3], [&] { return Import(args[2], args[3], false); });
    // The number of arguments varies with the options and keys, so TextCommand gets everything
    // after the name and checks it itself.
    if (command == "text")
        return TextCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command == "scene") {
        // Read before NamingExe is entered, so a usage error does not pass through it; the table
        // number of layout is handled the same way.
        const SceneOptions options = ReadSceneOptions(args);
        return NamingExe(options.exe, [&] { return Scene(options); });
    }
    if (command == "mod")
        return ModCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (n == 3 && command == "layout") {
        const int table = TableNumber(args[2]);
        return NamingExe(args[1], [&] { return Layout(args[1], table); });
    }
    if (const char* takes = ArgumentsOf(command))
        throw UsageError(command + " takes " + takes);
    throw UsageError(command + " is not a command");
}

}  // namespace

// The outermost frame of a command: exceptions derived from std::exception end here as a message
// on standard error. The handler for std::exception has to stay last, since it would also catch
// std::bad_alloc.
int RunCli(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Dispatch(args);
    } catch (const UsageError& wrong) {
        std::cerr << WithFullStop(wrong.what()) << "\n" << kShortUsage;
    } catch (const Failure& failure) {
        // Results printed before the failure are pushed out first, so the message comes after
        // them.
        std::cout.flush();
        std::cerr << WithFullStop(failure.what()) << "\n";
    } catch (const std::bad_alloc&) {
        std::cerr << WithFullStop("Out of memory") << "\n";
    } catch (const std::exception& e) {  // a fault of Kelvaro's own, said in one line rather than an abort
        std::cout.flush();
        std::cerr << WithFullStop(std::string("Kelvaro failed: ") + e.what()) << "\n";
    }
    // Reached only from the handlers, as a finished command has already returned its own status.
    return kExitFailure;
}

}  // namespace kelvaro
