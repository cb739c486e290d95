#include "base/app_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelvaro {
namespace {

TEST(AppDir, IsTheFolderOfTheRunningProgram)
{
    const std::string dir = AppDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    struct stat st {};
    EXPECT_EQ(::stat((dir + "kelvaro_base_tests").c_str(), &st), 0) << dir;
}

}  // namespace
}  // namespace kelvaro
