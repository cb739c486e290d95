#include "careful_file.h"

#include "base/test_stop.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro {

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// The file a path finally names after following its symbolic links (the path itself when it is none);
// nothing when the links go round in circles or cannot be read.
std::optional<std::string> FinalTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size())
            return std::nullopt;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is read from the folder that holds the link.
        const auto slash = path.find_last_of('/');
        path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return std::nullopt;
}

FileStamp StampOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr const char* kTemporaryMark = ".kelvaro-";

// The temporary file a write has under a name, removed if the program is interrupted meanwhile. The
// handler may only use what is safe in a signal: the name lies in a fixed buffer.
char g_temporary[PATH_MAX + 1];
volatile std::sig_atomic_t g_hasTemporary = 0;
struct sigaction g_previous[2];
constexpr int kCleanedSignals[2] = {SIGINT, SIGTERM};

void RemoveTemporaryAndStop(int signal)
{
    if (g_hasTemporary)
        ::unlink(g_temporary);
    for (std::size_t i = 0; i < 2; ++i)
        if (kCleanedSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    ::raise(signal);
}

// While a temporary file has a name, an interruption removes it before the program ends as it would.
class NamedTemporary {
public:
    explicit NamedTemporary(const std::string& path)
    {
        if (path.size() > PATH_MAX)
            return;
        std::memcpy(g_temporary, path.c_str(), path.size() + 1);
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < 2; ++i)
            ::sigaction(kCleanedSignals[i], &action, &g_previous[i]);
        g_hasTemporary = 1;
    }
    ~NamedTemporary()
    {
        if (!g_hasTemporary)
            return;
        g_hasTemporary = 0;
        for (std::size_t i = 0; i < 2; ++i)
            ::sigaction(kCleanedSignals[i], &g_previous[i], nullptr);
    }
    NamedTemporary(const NamedTemporary&) = delete;
    NamedTemporary& operator=(const NamedTemporary&) = delete;
};

// Removes the temporary files of Kelvaro's processes that are no longer running from a folder.
void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const auto mark = name.rfind(kTemporaryMark);
        if (name.empty() || name.front() != '.' || mark == std::string::npos || mark == 0)
            continue;
        const std::string rest = name.substr(mark + std::strlen(kTemporaryMark));
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (pid <= 0 || end == rest.c_str() || *end != '-' || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

std::string TemporaryName(const std::string& path)
{
    static std::mt19937_64 random{std::random_device{}()};
    char tail[17];
    std::snprintf(tail, sizeof tail, "%016llx", static_cast<unsigned long long>(random()));
    return FolderOf(path) + "/." + NameOf(path) + kTemporaryMark + std::to_string(::getpid()) + "-" + tail;
}

// What the new file takes from the one it stands in for.
struct NewFileLooks {
    mode_t mode;
    std::optional<std::pair<uid_t, gid_t>> owner;
    bool ownerRequired;  // a replacement must keep it; a backup takes it where it may
};

enum class Prepared { Ok, Failed, OwnerNotKept };

Prepared FillFile(int fd, const std::string& bytes, const NewFileLooks& looks)
{
    if (looks.owner) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            return Prepared::Failed;
        if ((st.st_uid != looks.owner->first || st.st_gid != looks.owner->second) &&
            ::fchown(fd, looks.owner->first, looks.owner->second) != 0 && looks.ownerRequired)
            return Prepared::OwnerNotKept;
    }
    // After the owner, which may clear the set-id bits.
    if (::fchmod(fd, looks.mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return Prepared::Failed;
    return Prepared::Ok;
}

// A file holding bytes, on the disk, given the name `name` only once whole: on Linux written with no
// name at all, so that a crash while writing leaves nothing; elsewhere under a temporary name of
// Kelvaro's own, `fallback`, given its final name by the caller. `named` says which it got.
Prepared WriteWhole(const std::string& folder, const std::string& name, const std::string& bytes,
                    const NewFileLooks& looks, const std::string& fallback, bool& named)
{
    RemoveStaleTemporaries(folder);
    named = false;
#ifdef O_TMPFILE
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        const Prepared filled = FillFile(unnamed, bytes, looks);
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
        named =
            filled == Prepared::Ok && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        const int linkError = errno;
        ::close(unnamed);
        if (filled != Prepared::Ok || named)
            return filled;
        if (linkError == EEXIST)
            return Prepared::Failed;  // the name is taken
        // No /proc to name it through: the named way below.
    }
#endif
    const int fd = ::open(fallback.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return Prepared::Failed;
    NamedTemporary guard(fallback);
    const Prepared filled = FillFile(fd, bytes, looks);
    if (::close(fd) != 0 || filled != Prepared::Ok) {
        ::unlink(fallback.c_str());
        return filled == Prepared::Ok ? Prepared::Failed : filled;
    }
    return Prepared::Ok;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<SaveTarget> FindSaveTarget(const std::string& path)
{
    const auto resolved = FinalTarget(path);
    if (!resolved)
        return std::nullopt;
    SaveTarget target;
    target.path = *resolved;
    struct stat st {};
    if (::stat(target.path.c_str(), &st) == 0) {
        target.exists = true;
        target.writable = S_ISREG(st.st_mode) && ::access(target.path.c_str(), W_OK) == 0;
        target.mode = st.st_mode & 07777;
        target.owner = st.st_uid;
        target.group = st.st_gid;
        target.links = static_cast<unsigned>(st.st_nlink);
        target.stamp = StampOf(st);
    } else if (errno != ENOENT) {
        return std::nullopt;
    }
    return target;
}

ReplaceOutcome ReplaceFileWith(const SaveTarget& target, const std::string& bytes)
{
    NewFileLooks looks{NewFileMode(), std::nullopt, true};
    if (target.exists) {
        looks.mode = target.mode;
        looks.owner = std::make_pair(static_cast<uid_t>(target.owner), static_cast<gid_t>(target.group));
    }
    // The new file is named a temporary of Kelvaro's own, then renamed over the target.
    const std::string temp = TemporaryName(target.path);
    bool named = false;
    switch (WriteWhole(FolderOf(target.path), temp, bytes, looks, temp, named)) {
    case Prepared::Ok: break;
    case Prepared::Failed: return ReplaceOutcome::Failed;
    case Prepared::OwnerNotKept: return ReplaceOutcome::OwnerNotKept;
    }
    NamedTemporary guard(temp);
    // The file must still be the one found: another program's write since then would be lost.
    struct stat st {};
    const bool there = ::stat(target.path.c_str(), &st) == 0;
    if (there != target.exists || (there && target.stamp && StampOf(st) != *target.stamp)) {
        ::unlink(temp.c_str());
        return ReplaceOutcome::ChangedMeanwhile;
    }
    StopHereWhenAsked("before-rename");
    if (std::rename(temp.c_str(), target.path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return ReplaceOutcome::Failed;
    }
    return ReplaceOutcome::Replaced;
}

bool CreateFileWith(const std::string& path, const std::string& bytes, const std::optional<std::string>& like)
{
    NewFileLooks looks{NewFileMode(), std::nullopt, false};
    struct stat original {};
    if (like && ::stat(like->c_str(), &original) == 0) {
        looks.mode = original.st_mode & 07777;
        looks.owner = std::make_pair(original.st_uid, original.st_gid);
    }
    // On Linux the whole file takes the name at once, only when it is free; elsewhere through a
    // temporary file of Kelvaro's own.
    const std::string temp = TemporaryName(path);
    bool named = false;
    if (WriteWhole(FolderOf(path), path, bytes, looks, temp, named) != Prepared::Ok)
        return false;
    if (named)
        return true;
    NamedTemporary guard(temp);
    // A hard link takes the name only when it is free; file systems without links (FAT) get a rename
    // after a last look.
    bool placed = ::link(temp.c_str(), path.c_str()) == 0;
    if (!placed && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS)) {
        struct stat st {};
        placed = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT && std::rename(temp.c_str(), path.c_str()) == 0;
    }
    ::unlink(temp.c_str());
    return placed;
}

}  // namespace kelvaro
