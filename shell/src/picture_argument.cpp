#include "shell/picture_argument.h"

#include "base/message.h"

bool loadPictureArgument(const char* path, PictureTexels& texels, PictureSides& sides)
{
    PictureMessage message = {};
    if (loadPictureFile(path, texels, sides, message)) {
        return true;
    }
    sayProblem({path, ": ", message.data()});
    return false;
}
