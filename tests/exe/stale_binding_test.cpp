// A file replaced between the Open and a later command is never read or written at the old positions.
#include "exe/menu_export.h"
#include "exe/table_ops.h"
#include "tests/support/base/failure_matcher.h"
#include "tests/support/base/temp_dir.h"
#include "tests/support/exe/exe_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvaro {
namespace {

using test::FailsWith;

// Each command must give this very message, so a test also fails if another error, such as a bad
// read, comes first.
const char* const kChanged = "The executable has changed since it was opened; open it again";

struct Replacement {
    const char* name;
    std::function<test::ExeBuilder()> build;
};

// Each test starts with a good executable, a binding taken from it and a complete export. The
// binding keeps what was found at that moment, so it goes stale once a different file is written
// to the same path.
class StaleBinding : public testing::Test {
protected:
    void SetUp() override
    {
        test::GoodExecutable().Write(exe);
        binding = test::OpenedBinding(exe);
        ExportMenuTables(binding, ini);  // a complete file, so that an import gets as far as the executable
        exported = test::ReadText(ini);
    }

    test::TempDir dir;
    std::string exe = dir.File("gta_sa.exe");
    std::string ini = dir.File("menu.ini");
    ExeBinding binding;
    std::string exported;
};

TEST_F(StaleBinding, EveryCommandRefusesAReplacedFileAndWritesNothing)
{
    // Each replacement differs from the first file in one respect: its length, the position of the
    // block, or the signature put 5 bytes before the block. A check of the length alone would miss
    // the last two.
    const Replacement replacements[] = {
        {"a longer build",
         [] {
             test::ExeLayout l;
             l.size += 4096;
             return test::GoodExecutable(l);
         }},
        {"the same length, the block elsewhere",
         [] {
             test::ExeLayout l;
             l.MenuBase += 2000;
             return test::GoodExecutable(l);
         }},
        {"the same length, the other menu signature",
         [] {
             test::ExeLayout l;
             return test::GoodExecutable(l).Put(static_cast<std::size_t>(l.MenuBase) - 5, MenuSignatureB);
         }},
    };
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"show",
         [&] {
             TableTexts t;
             ShowTable(binding, 2, t);
         }},
        {"apply", [&] { (void)StoreTable(binding, 2, TableTexts{}); }},
        {"export", [&] { ExportMenuTables(binding, ini); }},
        {"import", [&] { ImportMenuTables(binding, ini); }},
    };
    for (const Replacement& r : replacements) {
        r.build().Write(exe);
        // Read after the replacement and before the first command, so a write by any of the four
        // commands shows as a difference.
        const auto before = test::ReadBytes(exe);
        for (const auto& [what, command] : commands) {
            EXPECT_THAT(command, FailsWith(kChanged)) << r.name << ", " << what;
            EXPECT_EQ(test::ReadBytes(exe), before) << r.name << ", " << what;
            EXPECT_EQ(test::ReadText(ini), exported) << r.name << ", " << what;
        }
    }
}

TEST_F(StaleBinding, AnUnchangedFileStillWorksAfterBeingRewritten)
{
    // Writing the same bytes anew must not count as a replacement: the binding stays good for
    // showing and for storing.
    test::WriteBytes(exe, test::ReadBytes(exe));  // a fresh copy of the same bytes
    TableTexts t;
    ASSERT_TRUE(ShowTable(binding, 2, t));
    t.cells[0][kColPosY] = "123";
    ASSERT_TRUE(StoreTable(binding, 2, t));
    TableTexts back;
    ASSERT_TRUE(ShowTable(binding, 2, back));
    EXPECT_EQ(back.cells[0][kColPosY], "123");
}

}  // namespace
}  // namespace kelvaro
