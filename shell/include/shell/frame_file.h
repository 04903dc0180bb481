// Saving the picture the program shows, without the list of controls, as a
// PNG file under the first free name vase-001.png, vase-002.png, ... in the
// working folder.
#pragma once

// Has `drawFrame` draw the frame into the back buffer, reads it and writes the file. Says
// the file's name on standard output, or what went wrong on standard error,
// where no partial file is left behind. Returns true when the file was saved.
bool saveFrameFile(void (*drawFrame)());
