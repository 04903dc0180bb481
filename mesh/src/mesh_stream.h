// Bytes gathered into one large buffer and handed to the sink when it is
// full: the writers' one way out.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "mesh/mesh_files.h"

static_assert(std::endian::native == std::endian::little,
              "the files are little-endian and written as the memory holds them");

struct MeshStream {
    MeshSink* sink;
    std::span<std::uint8_t> buffer;
    std::size_t used;
    bool ok;
};

// The bytes a stream gathers in, the writing call's own.
using MeshStreamStorage = std::vector<std::uint8_t>;

// A stream over `storage`, which it sizes.
MeshStream openMeshStream(MeshSink& sink, MeshStreamStorage& storage);
// Hands what is buffered to the sink; false once anything failed.
bool flushMeshStream(MeshStream& stream);
// Makes room for `bytes` more (at most the buffer's size).
void reserveMeshStream(MeshStream& stream, std::size_t bytes);

inline void putBytes(MeshStream& stream, const void* bytes, std::size_t length)
{
    reserveMeshStream(stream, length);
    std::memcpy(&stream.buffer[stream.used], bytes, length);
    stream.used += length;
}

inline void putText(MeshStream& stream, std::string_view text)
{
    putBytes(stream, text.data(), text.size());
}

inline void putU32(MeshStream& stream, std::uint32_t value) { putBytes(stream, &value, 4); }

inline void putF32(MeshStream& stream, float value) { putBytes(stream, &value, 4); }
