// The turntable's files read back by the formats' own decoders: libwebp's
// animation decoder and giflib's DGifSlurp, each frame as a whole picture.
#pragma once

#include <string>
#include <vector>

#include "testkit/png_file.h"

struct DecodedAnimation {
    int width = 0;
    int height = 0;
    int loopCount = -1;  // 0: for ever; -1: no loop said
    std::vector<RgbImage> frames;
    // WebP: each frame's end in milliseconds; GIF: each frame's delay in hundredths.
    std::vector<int> times;
};

// False, with what was wrong in `why`, when the file cannot be decoded.
bool readWebpAnimation(const std::string& path, DecodedAnimation& animation, std::string& why);
bool readGifAnimation(const std::string& path, DecodedAnimation& animation, std::string& why);
