#include "open_sequence.h"

namespace kelvaro {

OpenOutcome RunOpenSequence(const std::string& path, const KeyLookup& lookup)
{
    OpenOutcome outcome;
    outcome.positions = LocateBlocks(path);
    outcome.accepted = IsAcceptedExecutable(outcome.positions);
    if (!outcome.accepted)
        return outcome;
    outcome.tableList = LoadTableList(path, outcome.positions.menuBase, lookup);
    outcome.pictures = LoadPictureValues(path, outcome.positions.pictureBase);
    return outcome;
}

ExeBinding BindOpened(const std::string& path, const OpenOutcome& outcome)
{
    ExeBinding binding;
    binding.ExeFile = path;
    binding.MenuBase = outcome.positions.menuBase;
    binding.FileSize = outcome.positions.searchedSize;
    binding.MenuMarkLength = outcome.positions.menuMarkLength;
    return binding;
}

}  // namespace kelvaro
