#include "cli_commands.h"

#include "base/app_dir.h"
#include "base/failure.h"
#include "dict/dictionary.h"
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

constexpr int kExitDone = 0;
constexpr int kExitRejected = 1;
constexpr int kExitFailure = 2;

const char* const kUsage =
    "Usage: kelvaro-cli COMMAND ARGUMENTS\n"
    "\n"
    "Commands:\n"
    "  locate EXE        search EXE for the menu and picture blocks and tell whether it is accepted\n"
    "  list EXE          list the 44 menu tables of EXE as the editor lists them\n"
    "  pictures EXE      print the eleven picture values of EXE, one per line\n"
    "  export EXE INI    write all 44 tables of EXE into the INI file (sections Table_0 .. Table_43)\n"
    "  import [--no-backup] INI EXE\n"
    "                    write the tables of the INI file's Table_<n> sections into EXE; before the\n"
    "                    first change EXE is copied to EXE.bak when that does not exist\n"
    "  layout EXE N      where the game draws the 12 lines of table N (0..43) on its 640 x 448 frame:\n"
    "                    <row> <x> <y> <left|right|centre> <shown|hidden> <auto|set>; warnings on stderr\n"
    "  text GXT KEY...   the text of each key in the San Andreas GXT file, one line each (UTF-8);\n"
    "                    a missing key gives an empty line and a warning on stderr\n"
    "  text --set [--no-backup] GXT KEY TEXT [KEY TEXT]...\n"
    "                    give each key of the GXT file's MAIN table its text (UTF-8), adding keys it\n"
    "                    lacks; before the first change GXT is copied to GXT.bak when that does not\n"
    "                    exist; a text the game's font cannot show or a bad key writes nothing\n"
    "  scene EXE N [--game DIR] [--language NAME] [--current ROW]\n"
    "                    what the game draws for table N, back to front, one primitive a line:\n"
    "                    fill X0 Y0 X1 Y1 R G B A | sprite NAME X0 Y0 X1 Y1 R G B A |\n"
    "                    glyph TEXTURE ID X0 Y0 X1 Y1 R G B A EDGE | box X0 Y0 X1 Y1 R G B A TEXT;\n"
    "                    the game folder is EXE's own unless DIR is given, the language american\n"
    "                    (or french, german, italian, spanish), no line current unless ROW (1..12)\n"
    "  map EXE [--dot]   where each line of the 44 tables leads: <table> <row> <action> <to>, to a\n"
    "                    screen (several joined by |), back:<parent>, close, start or exit; then\n"
    "                    start <screens>; warnings on stderr. --dot prints a Graphviz DOT graph\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 done, 1 the executable was rejected, 2 a failure or a wrong usage.\n";

int Rejected()
{
    std::cerr << kRejectedText << "\n";
    return kExitRejected;
}

int Locate(const std::string& exe)
{
    const BlockPositions found = LocateBlocks(exe);
    std::cout << "MenuBase " << found.MenuBase << "\n"
              << "PictureBase " << found.PictureBase << "\n"
              << (IsAcceptedExecutable(found) ? "accepted" : kRejectedText) << "\n";
    return IsAcceptedExecutable(found) ? kExitDone : kExitRejected;
}

// An executable opened as the editor opens it: the Open sequence with the shipped key names, then
// bound to the file.
struct OpenedExe {
    OpenOutcome outcome;
    ExeBinding binding;
    KeyLookup keyNames;  // the shipped dictionary of key texts
};

// Every command that works on an executable opens it here; nothing when it was rejected.
std::optional<OpenedExe> OpenAccepted(const std::string& exe)
{
    const Dictionary gxtKeys(GxtKeysPath(AppDir()));
    OpenedExe opened{RunOpenSequence(exe, gxtKeys.Snapshot()), {}, gxtKeys.Snapshot()};
    if (!opened.outcome.accepted)
        return std::nullopt;
    opened.binding = BindOpened(exe, opened.outcome);
    return opened;
}

int Map(const std::string& exe, bool dot)
{
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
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
    for (const std::string& entry : opened->outcome.tableList)
        std::cout << entry << "\n";
    return kExitDone;
}

std::string LocaleDecimalSeparator()
{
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
    const auto opened = OpenAccepted(exe);
    if (!opened)
        return Rejected();
    BackupStep backup;
    backup.wanted = withBackup;
    ImportMenuTables(opened->binding, ini, &backup);
    if (backup.made)
        std::cout << BackupNote(*backup.made) << "\n";
    return kExitDone;
}

// A table number 0..43 written as plain decimal digits; nothing otherwise.
std::optional<int> TableNumber(const std::string& text)
{
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    return n < kTableCount ? std::optional<int>(n) : std::nullopt;
}

const char* AlignName(TextAlign align)
{
    switch (align) {
    case TextAlign::Left: return "left";
    case TextAlign::Right: return "right";
    case TextAlign::Centre: return "centre";
    }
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

int Text(const std::string& file, const std::vector<std::string>& keys)
{
    const GxtTexts gxt = GxtTexts::FromFile(file);
    for (const std::string& warning : gxt.Warnings())
        std::cerr << warning << "\n";
    for (const std::string& key : keys) {
        const std::optional<std::string> text = gxt.Text(key);
        std::cout << text.value_or("") << "\n";
        if (!text) {
            std::cout.flush();
            std::cerr << key << " is not in " << file << "\n";
        }
    }
    return kExitDone;
}

// "text --set [--no-backup] GXT KEY TEXT [KEY TEXT]...": the arguments after "--set".
int SetTexts(std::vector<std::string> args)
{
    const bool withBackup = args.empty() || args.front() != "--no-backup";
    if (!withBackup)
        args.erase(args.begin());
    if (args.size() < 3 || args.size() % 2 == 0) {
        std::cerr << kUsage;
        return kExitFailure;
    }
    std::vector<GxtTextEdit> edits;
    for (std::size_t i = 1; i + 1 < args.size(); i += 2)
        edits.push_back({args[i], args[i + 1]});
    BackupStep backup;
    backup.wanted = withBackup;
    WriteGxtTexts(args.front(), edits, &backup);
    if (backup.made)
        std::cout << BackupNote(*backup.made) << "\n";
    return kExitDone;
}

struct SceneOptions {
    std::string exe;
    int table = 0;
    std::optional<std::string> game;
    GameLanguage language = GameLanguage::American;
    int current = -1;
};

// The arguments after "scene"; nothing when they are not a valid use.
std::optional<SceneOptions> ReadSceneOptions(const std::vector<std::string>& args)
{
    if (args.size() < 3)
        return std::nullopt;
    const auto table = TableNumber(args[2]);
    if (!table)
        return std::nullopt;
    SceneOptions options{args[1], *table, std::nullopt, GameLanguage::American, -1};
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return std::nullopt;
        const std::string& value = args[i + 1];
        if (args[i] == "--game") {
            options.game = value;
        } else if (args[i] == "--language") {
            const auto language = GameLanguageNamed(value);
            if (!language)
                return std::nullopt;
            options.language = *language;
        } else if (args[i] == "--current") {
            if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            const int row = std::stoi(value);
            if (row < 1 || row > kLineCount)
                return std::nullopt;
            options.current = row - 1;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The folder a file lies in, "." for a bare file name.
std::string FolderOf(const std::string& file)
{
    const std::filesystem::path parent = std::filesystem::u8path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.u8string();
}

int Scene(const SceneOptions& options)
{
    const auto opened = OpenAccepted(options.exe);
    if (!opened)
        return Rejected();
    TableTexts texts;
    ShowTable(opened->binding, options.table, texts);
    const MenuLayout layout = LayOutTexts(texts, options.table);
    const GameAssets assets = ReadGameFolder(options.game.value_or(FolderOf(options.exe)), options.language);
    const MenuScene scene = BuildMenuScene(layout, {&assets, opened->keyNames, options.current, {}, {}});
    for (const ScenePrimitive& primitive : scene.primitives)
        std::cout << SceneLine(primitive) << "\n";
    std::cout.flush();
    for (const std::string& warning : assets.warnings)
        std::cerr << warning << "\n";
    for (const std::string& warning : scene.warnings)
        std::cerr << warning << "\n";
    return kExitDone;
}

int Dispatch(const std::vector<std::string>& args)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return kExitDone;
    }
    if (args.size() == 2 && args[0] == "locate")
        return Locate(args[1]);
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if (args.size() == 2 && args[0] == "map")
        return Map(args[1], false);
    if (args.size() == 3 && args[0] == "map" && args[2] == "--dot")
        return Map(args[1], true);
    if (args.size() == 2 && args[0] == "pictures")
        return Pictures(args[1]);
    if (args.size() == 3 && args[0] == "export")
        return Export(args[1], args[2]);
    if (args.size() == 3 && args[0] == "import")
        return Import(args[1], args[2], true);
    if (args.size() == 4 && args[0] == "import" && args[1] == "--no-backup")
        return Import(args[2], args[3], false);
    if (args.size() >= 2 && args[0] == "text" && args[1] == "--set")
        return SetTexts(std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() >= 3 && args[0] == "text")
        return Text(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (!args.empty() && args[0] == "scene") {
        if (const auto options = ReadSceneOptions(args))
            return Scene(*options);
    }
    if (args.size() == 3 && args[0] == "layout") {
        if (const auto n = TableNumber(args[2]))
            return Layout(args[1], *n);
    }
    std::cerr << kUsage;
    return kExitFailure;
}

}  // namespace

int RunCli(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Dispatch(args);
    } catch (const Failure& failure) {
        std::cout.flush();
        std::cerr << WithFullStop(failure.what()) << "\n";
    } catch (const std::bad_alloc&) {
        std::cerr << WithFullStop("Out of memory") << "\n";
    } catch (const std::exception& e) {  // a fault of Kelvaro's own, said in one line rather than an abort
        std::cout.flush();
        std::cerr << WithFullStop(std::string("Kelvaro failed: ") + e.what()) << "\n";
    }
    return kExitFailure;
}

}  // namespace kelvaro
