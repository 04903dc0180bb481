#include "mesh_stream.h"

namespace {

// Large enough that a sink's writes are few and large, small enough to
// leave the program's memory as it was.
constexpr std::size_t BUFFER_BYTES = std::size_t{1} << 20U;

}  // namespace

MeshStream openMeshStream(MeshSink& sink, MeshStreamStorage& storage)
{
    storage.resize(BUFFER_BYTES);
    return {.sink = &sink, .buffer = storage, .used = 0, .ok = true};
}

bool flushMeshStream(MeshStream& stream)
{
    if (stream.used > 0 && stream.ok) {
        stream.ok = stream.sink->write(stream.sink->context, stream.buffer.first(stream.used));
    }
    stream.used = 0;
    return stream.ok;
}

void reserveMeshStream(MeshStream& stream, std::size_t bytes)
{
    if (stream.used + bytes > stream.buffer.size()) {
        flushMeshStream(stream);
    }
}
