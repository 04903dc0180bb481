// A test's own temporary folder: made empty under the system's temporary
// folder, and removed with everything in it when the test's scope ends,
// whatever the outcome, so that the suite leaves nothing behind.
#pragma once

#include <filesystem>

struct TempFolder {
    TempFolder();
    // Made in `parent` instead of the system's temporary folder.
    explicit TempFolder(const std::filesystem::path& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder(TempFolder&&) = delete;
    TempFolder& operator=(TempFolder&&) = delete;

    std::filesystem::path path;
};
