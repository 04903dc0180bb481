// The two encoders behind the animation file, each streaming into the
// record's open file.
#pragma once

#include <cstdint>
#include <span>

#include "shell/animation_file.h"

// Each returns false after marking the record's file as failed.
bool startWebp(AnimationFile& animation);
bool addWebpFrame(AnimationFile& animation, std::span<const std::uint8_t> topFirstRgb);
bool endWebp(AnimationFile& animation);
// Frees what the encoder holds without writing it.
void dropWebp(AnimationFile& animation);

bool startGif(AnimationFile& animation);
bool addGifFrame(AnimationFile& animation, std::span<const std::uint8_t> topFirstRgb);
bool endGif(AnimationFile& animation);
