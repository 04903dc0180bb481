// Device nodes, FIFOs and full disks for the tests, made on file systems of
// their own that nobody else sees: the test process moves into a mount
// namespace of its own, where every tmpfs it mounts vanishes with it, and
// the machine's /dev is never touched.
#pragma once

#include <filesystem>
#include <string>

// Moves the whole process into a private mount namespace. Call it first in
// main, before any thread starts (the kernel refuses it to a process with
// threads); a failure is kept for requirePrivateMounts to tell.
void enterPrivateMounts();

// In a fixture's SetUp, inside ASSERT_NO_FATAL_FAILURE and followed by a
// return when IsSkipped(): fails the test when the namespace is missing and
// the tests run as root (as CI does: that must not pass unseen), skips it
// otherwise, where only root may make it.
void requirePrivateMounts();

// Mounts a tmpfs of `size` ("2m") on the folder; false with errno set when
// it cannot.
bool mountTmpfs(const std::filesystem::path& folder, const std::string& size);

// Undoes mountTmpfs, even while a process still works in it.
void unmountTmpfs(const std::filesystem::path& folder);

// Fills the file system that holds `folder` to the last byte with a file
// of that name in it. False when it could not.
bool fillFileSystem(const std::filesystem::path& file);
