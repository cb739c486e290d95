#include "cli_commands.h"

#include "../dict/dictionary.h"
#include "../exe/failure.h"
#include "../exe/open_sequence.h"

#include <cstdio>
#include <iostream>
#include <new>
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
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 done, 1 the executable was rejected, 2 a failure or a wrong usage.\n";

int Locate(const std::string& exe)
{
    const BlockPositions found = LocateBlocks(exe);
    std::cout << "MenuBase " << found.menuBase << "\n"
              << "PictureBase " << found.pictureBase << "\n"
              << (IsAcceptedExecutable(found) ? "accepted" : kRejectedText) << "\n";
    return IsAcceptedExecutable(found) ? kExitDone : kExitRejected;
}

int List(const std::string& exe)
{
    const Dictionary gxtKeys(GxtKeysPath(AppDir()));
    const OpenOutcome outcome = RunOpenSequence(exe, gxtKeys.Snapshot());
    if (!outcome.accepted) {
        std::cerr << kRejectedText << "\n";
        return kExitRejected;
    }
    for (const std::string& entry : outcome.tableList)
        std::cout << entry << "\n";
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
    }
    return kExitFailure;
}

}  // namespace kelvaro
