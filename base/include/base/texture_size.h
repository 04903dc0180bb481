// The texture every room agrees on: a square of red, green and blue bytes,
// which the picture loader scales to, the raw file fills, the scene draws
// and the mesh files carry.
#pragma once

inline constexpr int TEXTURE_SIZE = 256;
inline constexpr int TEXEL_BYTES = 3;
inline constexpr int TEXTURE_BYTES = TEXTURE_SIZE * TEXTURE_SIZE * TEXEL_BYTES;
