/*
 * Checks that AppDir ends in the platform's separator, so a file name can be appended directly,
 * and that this test program is found there.
 */
#include "base/app_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvaro {
namespace {

TEST(AppDir, IsTheFolderOfTheRunningProgram)
{
    const std::string dir = AppDir();
    // Stops on an empty path, since back() needs a character.
    ASSERT_FALSE(dir.empty());
#ifdef _WIN32
    EXPECT_EQ(dir.back(), '\\');
#else
    EXPECT_EQ(dir.back(), '/');
#endif
#ifdef _WIN32
    const char* const self = "kelvaro_base_tests.exe";
#else
    const char* const self = "kelvaro_base_tests";
#endif
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(dir + self))) << dir;
}

}  // namespace
}  // namespace kelvaro
