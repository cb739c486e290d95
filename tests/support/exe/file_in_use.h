// A file the system will not let a writer open while this object lives: on Windows a handle that holds
// it without sharing (as a running game holds its executable), elsewhere a program started from it.
#pragma once

#include <memory>
#include <string>

namespace kelvaro::test {

class FileInUse {
public:
    // Writes a program to path (an executable the system can start, or the given bytes on Windows)
    // and keeps it in use until destroyed.
    explicit FileInUse(const std::string& path);
    ~FileInUse();
    FileInUse(const FileInUse&) = delete;
    FileInUse& operator=(const FileInUse&) = delete;

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};

}  // namespace kelvaro::test
