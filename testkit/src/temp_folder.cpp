#include "testkit/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent)
{
    std::string pattern = (parent / "vase-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    path = pattern;
}

TempFolder::~TempFolder()
{
    // A folder a test made unreadable is still removed: root may, and the
    // test restores what it must before it ends.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
