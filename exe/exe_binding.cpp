/*
 * Reopens the bound executable for one operation and compares it with what was noted when it was
 * opened, using the same handle that File() then gives out.
 */
#include "exe_binding.h"

#include "base/failure.h"
#include "find.h"

namespace kelvaro {

const std::string& BoundExeFile(const ExeBinding& binding)
{
    if (!binding.ExeFile)
        RaiseIoError(kIoFileNotAssigned);
    return *binding.ExeFile;
}

BoundExecutable::BoundExecutable(const ExeBinding& binding) : file_(BoundExeFile(binding), binding.access)
{
    const std::string mark = MenuMarkBytes(binding.MenuMarkLength);
    // An empty mark would match every file, so it counts as a change.
    bool same = !mark.empty() && file_.Size() == binding.FileSize;
    if (same) {
        std::string found(mark.size(), '\0');
        // With MenuBase 1000 and a mark of 5 bytes this reads bytes 995 to 999.
        file_.ReadAt(binding.MenuBase - static_cast<std::int64_t>(mark.size()),
                     reinterpret_cast<std::uint8_t*>(found.data()), found.size());
        same = found == mark;
    }
    if (!same)
        throw FileFailure("The executable has changed since it was opened; open it again");
}

}  // namespace kelvaro
