/*
 * Loads the picture named on the command line into a texture of at most PICTURE_TEXTURE_MAX_SIDE,
 * and on failure says the path followed by the loader's reason.
 */
#include "shell/picture_argument.h"

#include "base/message.h"

bool loadPictureArgument(const char* path, PictureTexture& texture, PictureSides& sides)
{
    PictureMessage message = {};
    if (loadSharpPictureFile(path, PICTURE_TEXTURE_MAX_SIDE, texture, sides, message)) {
        return true;
    }
    sayProblem({path, ": ", message.data()});
    return false;
}
