// The texture as the PNG picture the files carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct MeshRequest;

struct MeshPng {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size;
};

// Encodes the texels upright: the picture as it stands on each quarter, its
// top at the rim and reading left to right as seen from outside. False when
// libpng gives up or the memory is not there.
bool encodeMeshTexture(const MeshRequest& request, MeshPng& png);
