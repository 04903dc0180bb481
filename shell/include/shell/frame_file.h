// Saving the picture the program shows, without the list of controls, as a
// PNG file under the first free name vase-001.png, vase-002.png, ... in the
// working folder.
#pragma once

#include <cstdio>

// Reads the frame just drawn into the back buffer, in the viewport, and
// writes the file. Says the file's name on `said`, or what went wrong on
// standard error, where no partial file is left behind. Returns true when
// the file was saved.
bool saveFrameFile(std::FILE* said);
