// Lossless animated WebP through libwebp's animation encoder, which keeps
// each frame compressed until the file is assembled at the end.
#include <webp/encode.h>
#include <webp/mux.h>

#include "animation_coders.h"
#include "base/frame_pixels.h"

namespace {

constexpr int MILLISECONDS = 1000;
// libwebp's lossless effort, 0 to 9: the files of the higher levels are
// hardly smaller and take several times longer.
constexpr int LOSSLESS_LEVEL = 1;
// The encoder's own words live in the encoder, which is gone by the time
// the failure is said.
constexpr const char* WEBP_ENCODER_FAILED = "the WebP encoder failed";

WebPAnimEncoder* encoderOf(const AnimationFile& animation)
{
    return static_cast<WebPAnimEncoder*>(animation.encoder);
}

bool failWebp(AnimationFile& animation, const char* reason)
{
    failOutputFile(animation.file, reason);
    return false;
}

}  // namespace

bool startWebp(AnimationFile& animation)
{
    WebPAnimEncoderOptions options;
    if (WebPAnimEncoderOptionsInit(&options) == 0) {
        return failWebp(animation, "libwebp is not the version the program was built with");
    }
    options.anim_params.loop_count = 0;  // for ever
    options.allow_mixed = 0;
    animation.encoder =
        WebPAnimEncoderNew(animation.settings.width, animation.settings.height, &options);
    return animation.encoder != nullptr || failWebp(animation, "cannot start the WebP encoder");
}

bool addWebpFrame(AnimationFile& animation, std::span<const std::uint8_t> topFirstRgb)
{
    WebPConfig config;
    WebPPicture picture;
    if (WebPConfigInit(&config) == 0 || WebPConfigLosslessPreset(&config, LOSSLESS_LEVEL) == 0 ||
        WebPPictureInit(&picture) == 0) {
        return failWebp(animation, "libwebp is not the version the program was built with");
    }
    const AnimationSettings& settings = animation.settings;
    picture.use_argb = 1;
    picture.width = settings.width;
    picture.height = settings.height;
    if (WebPPictureImportRGB(&picture, topFirstRgb.data(), settings.width * FRAME_CHANNELS) == 0) {
        WebPPictureFree(&picture);
        return failWebp(animation, "not enough memory for the WebP frame");
    }
    const int time = animationTime(settings, animation.added - 1, MILLISECONDS);
    const bool added = WebPAnimEncoderAdd(encoderOf(animation), &picture, time, &config) != 0;
    WebPPictureFree(&picture);
    return added || failWebp(animation, WEBP_ENCODER_FAILED);
}

bool endWebp(AnimationFile& animation)
{
    WebPAnimEncoder* const encoder = encoderOf(animation);
    if (encoder == nullptr) {
        return false;
    }
    WebPData data;
    WebPDataInit(&data);
    const int end = animationTime(animation.settings, animation.added, MILLISECONDS);
    bool written = WebPAnimEncoderAdd(encoder, nullptr, end, nullptr) != 0 &&
                   WebPAnimEncoderAssemble(encoder, &data) != 0;
    if (!written) {
        failWebp(animation, WEBP_ENCODER_FAILED);
    } else {
        written = writeOutputBytes(animation.file, {data.bytes, data.size});
    }
    WebPDataClear(&data);
    dropWebp(animation);
    return written;
}

void dropWebp(AnimationFile& animation)
{
    WebPAnimEncoderDelete(encoderOf(animation));
    animation.encoder = nullptr;
}
