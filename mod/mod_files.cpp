/*
 * Moves a mod between memory and disk: the file is read whole, up to the size limit, before
 * parsing, and an unreadable line is raised again with the file's name in front.
 */
#include "mod/mod_files.h"

#include "base/careful_file.h"
#include "base/failure.h"
#include "base/input_file.h"

namespace kelvaro {

namespace {

constexpr std::size_t kModFileLimit = std::size_t{16} << 20;  // far more than 44 tables and 5 GXTs change

}  // namespace

Mod ReadModFile(const std::string& file)
{
    const std::string text = ReadBoundedFileOrRaise(file, kModFileLimit, "mod");
    try {
        return ReadMod(text);
    } catch (const ModFailure& failure) {
        throw Failure(file + ": " + failure.what() + "; nothing was used");
    }
}

void WriteModFile(const Mod& mod, const std::string& file)
{
    // Built before the target is looked for, so a header value WriteMod refuses raises with the
    // disk untouched.
    const std::string text = WriteMod(mod);
    const std::string failure = file + ": Unable to write the mod";
    const auto target = FindSaveTarget(file);
    if (!target)
        throw Failure(failure);
    if (target->exists)
        ReplaceFileOrRaise(*target, text, failure);
    else if (!CreateFileWith(target->path, text))
        throw Failure(failure);
}

}  // namespace kelvaro
