/*
 * Turns the outcome of the platform's ReplaceFileWith into either a plain return or a Failure with
 * a text for the user.
 */
#include "careful_file.h"

#include "failure.h"

#include <filesystem>

namespace kelvaro {

void ReplaceFileOrRaise(const SaveTarget& target, const std::string& bytes, const std::string& failure)
{
    switch (ReplaceFileWith(target, bytes)) {
    case ReplaceOutcome::Replaced: return;
    case ReplaceOutcome::ChangedMeanwhile:
        throw Failure(target.path + " was changed by another program since Kelvaro read it; nothing was written");
    case ReplaceOutcome::OwnerNotKept:
        throw Failure(target.path +
                      " belongs to another user or group, which Kelvaro cannot give the new file; nothing was written");
    case ReplaceOutcome::Failed: break;
    }
    // Only the Failed outcome breaks out of the switch to here, so the caller's own text is used
    // just for a failed write.
    throw Failure(failure);
}

std::string HardLinksNote(const std::string& path)
{
    return std::filesystem::u8path(path).filename().u8string() +
           " had other hard links; they still hold the old bytes.";
}

}  // namespace kelvaro
