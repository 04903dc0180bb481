#include "shell/picture_argument.h"

#include "base/message.h"

bool loadPictureArgument(const char* path, PictureTexels& texels)
{
    PictureMessage message = {};
    if (loadPictureFile(path, texels, message)) {
        return true;
    }
    sayProblem({path, ": ", message.data()});
    return false;
}
