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

}  // namespace kelvaro
