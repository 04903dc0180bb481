// The texture every room agrees on: a square of red, green and blue bytes,
// which the picture loader scales to, the raw file fills, the scene draws
// and the mesh files carry.
#pragma once

inline constexpr int TEXTURE_SIZE = 256;
inline constexpr int TEXEL_BYTES = 3;
inline constexpr int TEXTURE_BYTES = TEXTURE_SIZE * TEXTURE_SIZE * TEXEL_BYTES;

// A picture of the user's is kept sharper than that: at its own size, or
// with its long side brought down to this, its aspect kept. The texture it
// makes then takes at most PICTURE_TEXTURE_MAX_BYTES (12 MiB), held once by
// the program beside what the picture's decoding takes.
inline constexpr int PICTURE_TEXTURE_MAX_SIDE = 2048;
inline constexpr long long PICTURE_TEXTURE_MAX_BYTES =
    static_cast<long long>(PICTURE_TEXTURE_MAX_SIDE) * PICTURE_TEXTURE_MAX_SIDE * TEXEL_BYTES;
