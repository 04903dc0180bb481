// Which file the default texture is read from: the one in the working
// directory, as always; else the one beside the executable, where the build
// tree has it; else the copy installed with the program at ../share/vase/
// beside its executable.
#pragma once

#include <linux/limits.h>

#include <array>
#include <span>

using FilePath = std::array<char, PATH_MAX>;

// Writes `executable`'s folder followed by /`fileName` into `path`. False,
// with `path` left empty, when `executable` names no folder or the result
// does not fit.
bool besideExecutablePath(const char* executable, const char* fileName, FilePath& path);

// Writes `executable`'s folder followed by /../share/vase/`fileName` into
// `path`, on the same terms.
bool installedTexturePath(const char* executable, const char* fileName, FilePath& path);

// This process's executable, as the kernel resolved it. False when
// /proc/self/exe cannot be read or the path does not fit.
bool currentExecutablePath(FilePath& path);

// `localName` while it is in the working directory as a regular file (even
// one that cannot be read: it wins and is read as it is); otherwise the first
// of `copies` that opens as a regular file (nullptr and "" are passed over);
// otherwise `localName`, so that without any the program behaves exactly as
// without the file.
const char* chooseTextureFile(const char* localName, std::span<const char* const> copies);

// Where this process's copies of a file may be: beside its executable, and
// installed with it.
struct TextureCopies {
    FilePath beside;
    FilePath installed;
};

// chooseTextureFile for this process's copies of `localName`: the one beside
// its executable, then the installed one. The answer may point into `paths`.
const char* textureFileToRead(const char* localName, TextureCopies& paths);
