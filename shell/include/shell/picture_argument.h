// The picture named on the command line, loaded before anything else starts.
#pragma once

#include "picture/picture_loader.h"

// Loads the picture at `path` as a sharp texture (up to
// PICTURE_TEXTURE_MAX_SIDE on its long side), or says in one line what is
// wrong with it ("vase: PATH: empty file") and returns false.
bool loadPictureArgument(const char* path, PictureTexture& texture, PictureSides& sides);
