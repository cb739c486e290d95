// Bad executables through the command-line tool: each gives its exact text and changes no byte.
#include "tests/support/exe/bad_executables.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/base/files.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// The command line names the executable in a failure; the commands that only read it open it for
// reading, so that a file only an administrator may write (or a running program's) is still read,
// and import, which writes it, is refused as the window refuses it.
TEST(BadExecutables, EachGivesItsTextAndChangesNothing)
{
    test::BadExecutables bad;
    test::WriteText(bad.Dir().File("one.ini"), "[Table_0]\r\n");
    for (const test::BadCase& c : bad.Cases()) {
        const auto before = test::Snapshot(c.path);
        const std::string failure = c.rejected ? c.text + "\n" : c.path + ": " + c.text + ".\n";
        const auto run = [&](const std::vector<std::string>& args) {
            return c.unprivileged ? test::RunCliUnprivileged(args) : test::RunCli(args);
        };
        if (c.forWriting) {
            const auto listed = run({"list", c.path});
            EXPECT_NE(listed.err, failure) << c.name << ": a reading command opens it for reading only";
            const auto imported = run({"import", "--no-backup", bad.Dir().File("one.ini"), c.path});
            EXPECT_EQ(imported.exitCode, 2) << c.name;
            EXPECT_EQ(imported.err, failure) << c.name;
        } else {
            for (const char* command : {"list", "export"}) {
                std::vector<std::string> args{command, c.path};
                if (std::string(command) == "export")
                    args.push_back(bad.Dir().File("menu.ini"));
                const auto r = run(args);
                EXPECT_EQ(r.exitCode, c.rejected ? 1 : 2) << c.name << " " << command;
                EXPECT_EQ(r.err, failure) << c.name << " " << command;
                EXPECT_EQ(r.out, "") << c.name;
            }
        }
        EXPECT_EQ(test::Snapshot(c.path), before) << c.name;
        EXPECT_FALSE(test::Exists(bad.Dir().File("menu.ini"))) << c.name;
    }
}

}  // namespace
}  // namespace kelvaro
