// The file search: program directory, current directory, then PATH; over-long paths are not found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "file_search.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

class FileSearch : public ::testing::Test {
protected:
    // getenv gives null when PATH is unset, and a std::string must not be built from null, hence
    // the empty text in that case.
    FileSearch() : savedPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    // The destructor body runs before the members are destroyed, so PATH stops naming the
    // temporary folder before that folder goes. A PATH that was unset comes back as an empty one.
    ~FileSearch() override { ::setenv("PATH", savedPath_.c_str(), 1); }
    testing::TempDirectory directory{testing::TempDirectory::MakeCurrent};  // the search looks there

private:
    std::string savedPath_;
};

TEST_F(FileSearch, CurrentDirectoryComesBeforePath)
{
    std::filesystem::create_directory("elsewhere");
    testing::WriteBytes("elsewhere/only-on-path.txt", "x");
    testing::WriteBytes("elsewhere/both.txt", "x");
    testing::WriteBytes("both.txt", "x");
    std::filesystem::create_directory("dir.txt");  // a directory is no hit
    ::setenv("PATH", (directory.Path() / "elsewhere").c_str(), 1);

    // The file exists in both places, so this result proves the order and not merely that the file
    // can be found.
    EXPECT_EQ(SearchPath("both.txt"), (directory.Path() / "both.txt").string());
    EXPECT_EQ(SearchPath("only-on-path.txt"), (directory.Path() / "elsewhere" / "only-on-path.txt").string());
    EXPECT_EQ(SearchPath("dir.txt"), std::nullopt);
    EXPECT_EQ(SearchPath("nowhere.txt"), std::nullopt);
}

TEST_F(FileSearch, APathLongerThan255CharactersIsNotFound)
{
    // No single name is longer than 120 characters, so the file system accepts the folders; only
    // the joined path gets too long: 241 characters here and 10 for "/found.txt", plus the
    // temporary folder in front.
    const std::string deep = std::string(120, 'a') + "/" + std::string(120, 'b');
    std::filesystem::create_directories(deep);
    testing::WriteBytes(deep + "/found.txt", "x");
    ::setenv("PATH", (directory.Path() / deep).c_str(), 1);
    const std::string full = (directory.Path() / deep / "found.txt").string();
    ASSERT_GT(full.size(), 255u);
    EXPECT_EQ(SearchPath("found.txt"), std::nullopt);
}

TEST(ProgramDirectory, HoldsTheRunningTestProgram)
{
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    // The folder is checked by a file known to be in it: the test binary itself.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "files_tests"));
}

}  // namespace
}  // namespace quinzola
