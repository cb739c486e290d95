// A folder of executables that must be refused, with the text each one gives.
#pragma once

#include "file_in_use.h"
#include "tests/support/base/temp_dir.h"

#include <memory>

#include <string>
#include <vector>

namespace kelvaro::test {

struct BadCase {
    std::string name;
    std::string path;
    std::string text;   // without the full stop
    bool rejected;      // "Invalid gta_sa.exe !" rather than a failure
    bool unprivileged;  // must be opened by a user who may not write it
    bool forWriting;    // refused only where the file is opened to be written (the window, import)
};

class BadExecutables {
public:
    BadExecutables();   // also starts a program from one of them (a file in use)
    ~BadExecutables();  // ends it

    const std::vector<BadCase>& Cases() const { return cases_; }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    std::vector<BadCase> cases_;
    std::unique_ptr<FileInUse> inUse_;
};

// A file's bytes, or a marker for what is not a readable regular file.
std::string Snapshot(const std::string& path);
bool Exists(const std::string& path);

}  // namespace kelvaro::test
