// The texture as the PNG picture the files carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct MeshTexture;

// The encoder's bytes, grown as libpng hands them over.
struct MeshPngFree {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

struct MeshPng {
    std::unique_ptr<std::uint8_t, MeshPngFree> bytes;
    std::size_t size;
};

// Encodes the texels upright: the picture as it stands on each quarter, its
// top at the rim and reading left to right as seen from outside. Each row
// is stood upright as it is encoded, so that no upright copy of the whole
// texture is held beside it. False when libpng gives up or the memory is
// not there.
bool encodeMeshTexture(const MeshTexture& texture, MeshPng& png);
