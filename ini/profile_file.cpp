#include "profile_file.h"

#include "base/failure.h"
#include "profile_document.h"
#include "save_file.h"

namespace kelvaro {

namespace {

[[noreturn]] void RaiseUnableToWrite(const std::string& path) { throw Failure("Unable to write to " + path); }

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::FILE* f = OpenForReading(path);
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buf[65536];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return bytes;
}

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
        const auto bytes = ReadWholeFile(target->path);
        if (!bytes)
            RaiseUnableToWrite(path);
        old = *bytes;
    }

    ProfileDocument doc = ProfileDocument::FromBytes(old);
    for (const ProfileEdit& e : edits)
        doc.Write(e.section, e.key, e.value);
    const std::string bytes = doc.ToBytes();
    if (target->exists && bytes == old)
        return;  // nothing changes: the file is left alone
    if (!ReplaceFileWith(*target, bytes))
        RaiseUnableToWrite(path);
}

}  // namespace kelvaro
