#include "profile_file.h"

#include "base/careful_file.h"
#include "base/failure.h"
#include "base/input_file.h"
#include "profile_document.h"

namespace kelvaro {

namespace {

[[noreturn]] void RaiseUnableToWrite(const std::string& path) { throw Failure("Unable to write to " + path); }

}  // namespace

void WriteProfileStrings(const std::string& path, const std::vector<ProfileEdit>& edits)
{
    if (path.empty())
        RaiseUnableToWrite(path);
    const auto target = FindSaveTarget(path);
    // A file the user may not write is refused, as the profile writer refuses it.
    if (!target || (target->exists && !target->writable))
        RaiseUnableToWrite(path);
    std::string old;
    if (target->exists) {
        old = ReadBoundedFileOrRaise(target->path, kIniFileLimit, "INI file");
    }

    ProfileDocument doc = ProfileDocument::FromBytes(old);
    for (const ProfileEdit& e : edits)
        doc.Write(e.section, e.key, e.value);
    const std::string bytes = doc.ToBytes();
    if (target->exists && bytes == old)
        return;  // nothing changes: the file is left alone
    ReplaceFileOrRaise(*target, bytes, "Unable to write to " + path);
}

}  // namespace kelvaro
