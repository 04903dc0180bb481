// The screenshot key's file: the first free name, opened exclusively so that
// no file of any kind is ever overwritten, written with libpng, removed
// again if any step fails.
#include "shell/frame_file.h"

#include "base/message.h"
#include "base/output_file.h"
#include "png_rows.h"

bool saveFrameFile(const FramePicture& picture, std::FILE* said)
{
    OutputFile file = {};
    if (!openNumberedFile(FRAME_FILE_NAME, file)) {
        return false;
    }
    writeRgbPng(file, {.width = picture.width, .height = picture.height, .rgb = picture.rgb});
    if (!finishOutputFile(file)) {
        return false;
    }
    saySaved(said, outputFileName(file));
    return true;
}
