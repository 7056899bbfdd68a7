// Whole-file reads and atomic replacement: limits, permissions, and what a replacement leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "atomic_file.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryBehind)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("table.bin");
    ASSERT_TRUE(ReplaceFileAtomically(path, std::string("first\0bytes", 11)));
    EXPECT_EQ(ReadWholeFile(path), std::string("first\0bytes", 11));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(ReplaceFileAtomically(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

TEST(AtomicFile, ReadOnlyFileAndReadOnlyDirectoryAreLeftAlone)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("locked.bin");
    testing::WriteBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(IsReplaceable(path));
    EXPECT_FALSE(ReplaceFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "old");

    std::filesystem::create_directory("sealed");
    ::chmod("sealed", 0555);
    const bool root = ::geteuid() == 0;  // root writes into any directory
    EXPECT_EQ(ReplaceFileAtomically("sealed/new.bin", "x"), root);
}

TEST(AtomicFile, ReadsRespectTheLimitAndMissingFiles)
{
    testing::TempDirectory directory;
    testing::WriteBytes("ten.bin", "0123456789");
    EXPECT_EQ(ReadWholeFile("ten.bin", 10), "0123456789");
    EXPECT_EQ(ReadWholeFile("ten.bin", 9), std::nullopt);
    EXPECT_EQ(ReadWholeFile("missing.bin"), std::nullopt);
    EXPECT_EQ(ReadWholeFile("."), std::nullopt);
}

TEST(AtomicFile, CreateFileIfMissingKeepsContent)
{
    testing::TempDirectory directory;
    ASSERT_TRUE(CreateFileIfMissing("a.ini"));
    EXPECT_EQ(ReadWholeFile("a.ini"), "");
    testing::WriteBytes("a.ini", "kept");
    ASSERT_TRUE(CreateFileIfMissing("a.ini"));
    EXPECT_EQ(ReadWholeFile("a.ini"), "kept");
}

}  // namespace
}  // namespace quinzola
