// Temporary directories for file tests.
#include "temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace quinzola::testing {

// The delegated constructor runs first, so path_ already exists when the body enters it.
TempDirectory::TempDirectory(MakeCurrentTag) : TempDirectory()
{
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

TempDirectory::TempDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quinzola-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = name.data();
}

TempDirectory::~TempDirectory()
{
    std::error_code ignored;
    // Set only by the MakeCurrent constructor; leave the directory before deleting it.
    if (!previous_.empty()) {
        std::filesystem::current_path(previous_, ignored);
    }
    // A test may have made the directory read-only, which would stop its entries being removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quinzola::testing
