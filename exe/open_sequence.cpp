/*
 * Opens an executable in a fixed order: locate the blocks, judge the positions, then load the
 * table list and pictures from them. BindOpened copies the positions of an accepted outcome into
 * the binding that later reads and writes use.
 */
#include "open_sequence.h"

namespace kelvaro {

OpenOutcome RunOpenSequence(const std::string& path, const KeyLookup& lookup, ExeAccess access)
{
    OpenOutcome outcome;
    outcome.positions = LocateBlocks(path, access);
    outcome.accepted = IsAcceptedExecutable(outcome.positions);
    // Both loaders read at the positions found, so a rejected file must return before them.
    if (!outcome.accepted)
        return outcome;
    outcome.tableList = LoadTableList(path, outcome.positions.MenuBase, lookup, access);
    outcome.pictures = LoadPictureValues(path, outcome.positions.PictureBase, access);
    return outcome;
}

ExeBinding BindOpened(const std::string& path, const OpenOutcome& outcome, ExeAccess access)
{
    ExeBinding binding;
    binding.access = access;
    binding.ExeFile = path;
    binding.MenuBase = outcome.positions.MenuBase;
    binding.FileSize = outcome.positions.SearchedSize;
    binding.MenuMarkLength = outcome.positions.MenuMarkLength;
    return binding;
}

}  // namespace kelvaro
