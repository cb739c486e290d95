/*
 * Opens an executable for the commands in two steps, the open sequence first and the binding only
 * once that sequence accepts the file, and prints the rejection text they share.
 */
#include "cli/cli_common.h"

#include "base/app_dir.h"
#include "dict/dictionary.h"

#include <filesystem>
#include <iostream>

namespace kelvaro {

int Rejected()
{
    std::cerr << kRejectedText << "\n";
    return kExitRejected;
}

std::optional<OpenedExe> OpenAccepted(const std::string& exe, ExeAccess access)
{
    const Dictionary gxtKeys(GxtKeysPath(AppDir()));
    OpenedExe opened{RunOpenSequence(exe, gxtKeys.Snapshot(), access), {}, gxtKeys.Snapshot()};
    if (!opened.outcome.accepted)
        return std::nullopt;
    // Until here the binding is a default one, bound to no file.
    opened.binding = BindOpened(exe, opened.outcome, access);
    return opened;
}

std::string FolderOf(const std::string& file)
{
    const std::filesystem::path parent = std::filesystem::u8path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.u8string();
}

}  // namespace kelvaro
