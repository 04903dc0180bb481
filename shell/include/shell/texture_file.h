// Which file the default texture is read from: the one in the working
// directory, as always, or else the copy installed with the program at
// ../share/vase/ beside its executable.
#pragma once

#include <linux/limits.h>

#include <array>

using FilePath = std::array<char, PATH_MAX>;

// Writes `executable`'s folder followed by /../share/vase/`fileName` into
// `path`. False, with `path` left empty, when `executable` names no folder
// or the result does not fit.
bool installedTexturePath(const char* executable, const char* fileName, FilePath& path);

// This process's executable, as the kernel resolved it. False when
// /proc/self/exe cannot be read or the path does not fit.
bool currentExecutablePath(FilePath& path);

// `localName` while it is in the working directory as a regular file (even
// one that cannot be read: it wins and is read as it is); otherwise
// `installed` when that opens as a regular file; otherwise `localName`, so
// that without either the program behaves exactly as without the file.
const char* chooseTextureFile(const char* localName, const char* installed);

// chooseTextureFile for this process's own installed copy of `localName`.
const char* textureFileToRead(const char* localName);
