// Bad executables through the command-line tool: each gives its exact text and changes no byte.
#include "tests/support/exe/bad_executables.h"
#include "tests/cli/cli_runner.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(BadExecutables, EachGivesItsTextAndChangesNothing)
{
    test::BadExecutables bad;
    for (const test::BadCase& c : bad.Cases()) {
        const auto before = test::Snapshot(c.path);
        for (const char* command : {"list", "export"}) {
            std::vector<std::string> args{command, c.path};
            if (std::string(command) == "export")
                args.push_back(bad.Dir().File("menu.ini"));
            const auto r = c.unprivileged ? test::RunCliUnprivileged(args) : test::RunCli(args);
            EXPECT_EQ(r.exitCode, c.rejected ? 1 : 2) << c.name << " " << command;
            EXPECT_EQ(r.err, c.text + (c.rejected ? "\n" : ".\n")) << c.name << " " << command;
            EXPECT_EQ(r.out, "") << c.name;
        }
        EXPECT_EQ(test::Snapshot(c.path), before) << c.name;
        EXPECT_FALSE(test::Exists(bad.Dir().File("menu.ini"))) << c.name;
    }
}

}  // namespace
}  // namespace kelvaro
