/*
 * Prepares a temporary folder of files that a program must refuse and lists each with its expected
 * error text and the conditions under which it is refused. Damaged executables are cut or altered
 * from a good one, and the rest come from file system states. The cases differ by platform where a
 * busy or read-only file behaves differently. Snapshot and Exists report the state of a path so
 * that it can be compared later.
 */
#include "bad_executables.h"

#include "exe_builder.h"

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kelvaro::test {

BadExecutables::BadExecutables()
{
    // The three flags default to false, which describes a file that fails with an error for any
    // user and any kind of opening. The file itself has to be made separately.
    const auto add = [this](const std::string& name, const std::string& file, const std::string& text,
                            bool rejected = false, bool unprivileged = false, bool forWriting = false) {
        cases_.push_back({name, dir_.File(file), text, rejected, unprivileged, forWriting});
    };
    const std::string rejectedText = "Invalid gta_sa.exe !";

    WriteText(dir_.File("empty.exe"), "");
    add("empty", "empty.exe", rejectedText, true);
    ExeBuilder(10, 0).Write(dir_.File("ten.exe"));
    add("ten bytes", "ten.exe", rejectedText, true);
    ExeBuilder(100000, 0x90).Write(dir_.File("nosig.exe"));
    add("no signature", "nosig.exe", rejectedText, true);

    ExeLayout layout;
    auto cut = GoodExecutable(layout).Bytes();
    cut.resize(cut.size() - 5);  // picture signature stays, a menu signature is cut off at the end
    // The file now ends in the first five bytes of a signature, which must not count as a match.
    std::copy(MenuSignatureA.begin(), MenuSignatureA.begin() + 5, cut.end() - 5);
    ExeBuilder b(cut.size());
    b.Put(0, cut);
    auto noMenu = b.Bytes();
    // Clears the four bytes just before MenuBase, so that the cut-off copy is the only trace of a
    // menu signature left.
    std::fill(noMenu.begin() + layout.MenuBase - 4, noMenu.begin() + layout.MenuBase, 0);  // the real one gone
    WriteBytes(dir_.File("cutoff.exe"), noMenu);
    add("signature cut off at the end", "cutoff.exe", rejectedText, true);

    ExeLayout late;
    late.size = 20000;
    // That is 9944 bytes from here, while only 5000 remain in the file.
    late.MenuBase = 15000;  // the block would run to 24944
    late.PictureBase = 1000;
    late.tables.clear();
    GoodExecutable(late).Write(dir_.File("blockpast.exe"));
    add("block past the end", "blockpast.exe", "Read beyond end of file");

    ExeLayout pic;
    pic.size = static_cast<std::size_t>(pic.PictureBase) + 317;
    auto picBytes = GoodExecutable(pic).Bytes();
    // One byte short: 316 of the 317 bytes from PictureBase onward remain.
    picBytes.resize(picBytes.size() - 1);
    WriteBytes(dir_.File("picturepast.exe"), picBytes);
    add("picture block past the end", "picturepast.exe", "Read beyond end of file");

    std::filesystem::create_directory(dir_.File("folder.exe"));
    add("a directory", "folder.exe", "File access denied");
    // Neither this path nor the next is ever created. They differ in that here the folder exists,
    // and the expected texts tell the two apart.
    add("a missing file", "missing.exe", "File not found");
    add("a missing folder", "nofolder/gta_sa.exe", "Invalid filename");

    WriteText(dir_.File("huge.exe"), "");
    // 1 << 31 is 2147483648 bytes, exactly the limit named in the expected text.
    std::filesystem::resize_file(dir_.File("huge.exe"), std::uintmax_t{1} << 31);  // sparse: no disk used
    add("2 GiB (sparse)", "huge.exe", "File is too large: executables of 2 GiB or more are not searched");

    // Held as a member so that the file stays in use for as long as the cases do.
    inUse_ = std::make_unique<FileInUse>(dir_.File("in-use.exe"));
    // A running program's file: Linux refuses it for writing only; the Windows fixture holds it
    // shared with nobody, so it is refused for reading too.
#ifdef _WIN32
    add("a file in use", "in-use.exe", "I/O error 32");
#else
    add("a file in use", "in-use.exe", "I/O error 32", false, false, true);
#endif
#ifdef _WIN32
    // A read-only file is not tried here: Wine runs as the machine's user, and root may write anything.
#else
    GoodExecutable().Write(dir_.File("readonly.exe"));
    ::chmod(dir_.File("readonly.exe").c_str(), 0444);
    // Needs both flags: root ignores mode 0444, and any user may still open the file for reading.
    add("read-only as an unprivileged user", "readonly.exe", "File access denied", false, true, true);
#endif
}

// Members go in reverse order of declaration, so inUse_ lets go of its file before dir_ removes
// the folder. Keep inUse_ declared after dir_.
BadExecutables::~BadExecutables() = default;

std::string Snapshot(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(fs::u8path(path), ec);
    // A status that could not be found out counts as missing too.
    if (!fs::exists(status))
        return "<missing>";
    if (!fs::is_regular_file(status))
        return "<not a file>";
    const auto size = fs::file_size(fs::u8path(path), ec);
    // Files over 64 MiB are described by size and write time instead of being read; one of exactly
    // 64 MiB is still read whole.
    if (size > (1u << 26))
        return "<large " + std::to_string(size) + " " +
               std::to_string(fs::last_write_time(fs::u8path(path), ec).time_since_epoch().count()) + ">";
    return ReadText(path);
}

bool Exists(const std::string& path)
{
    // With the error code given, a failed lookup returns false instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::u8path(path), ec);
}

}  // namespace kelvaro::test
