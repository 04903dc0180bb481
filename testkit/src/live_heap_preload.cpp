// The library a program is started with to count what it holds from malloc
// (testkit/live_heap.h). Every allocating function of the C library's
// allocator is taken here and handed on to the C library's own; each block
// counts at its usable size, which the C library tells for any block it
// made, so that a free takes back exactly what its allocation added. The
// counts live in this library alone: it is a program's allocator, which no
// caller can hand them to. Until the file is mapped (the C library and the
// loader allocate before any constructor runs) they are kept in the
// library's own memory.
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "testkit/live_heap.h"

// The C library's own allocator, under the names it exports for allocators
// that wrap it; and below, the allocator's own names, which must be these.
// NOLINTBEGIN(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* memory);
}
// NOLINTEND(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)

namespace {

struct Counts {
    std::atomic<std::int64_t> bytes;
    std::atomic<std::int64_t> blocks;
};
static_assert(sizeof(Counts) == 2 * sizeof(std::int64_t));

Counts early = {};
std::atomic<Counts*> counts = &early;

void added(void* memory)
{
    if (memory != nullptr) {
        Counts* const now = counts.load(std::memory_order_acquire);
        now->bytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory)),
                             std::memory_order_relaxed);
        now->blocks.fetch_add(1, std::memory_order_relaxed);
    }
}

void removed(void* memory)
{
    if (memory != nullptr) {
        Counts* const now = counts.load(std::memory_order_acquire);
        now->bytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)),
                             std::memory_order_relaxed);
        now->blocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

// Moves the counts into the file the variable names, once the program is
// loaded and still has one thread.
__attribute__((constructor)) void mapCounts()
{
    const char* const path = std::getenv(LIVE_HEAP_FILE_VARIABLE);
    if (path == nullptr) {
        return;
    }
    const int file = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0 || ftruncate(file, sizeof(Counts)) != 0) {
        return;
    }
    void* const mapped = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (mapped == MAP_FAILED) {
        return;
    }
    auto* const shared = static_cast<Counts*>(mapped);
    shared->bytes.store(early.bytes.load());
    shared->blocks.store(early.blocks.load());
    counts.store(shared, std::memory_order_release);
}

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

void* malloc(std::size_t size)
{
    void* const memory = __libc_malloc(size);
    added(memory);
    return memory;
}

void* calloc(std::size_t count, std::size_t size)
{
    void* const memory = __libc_calloc(count, size);
    added(memory);
    return memory;
}

void* realloc(void* memory, std::size_t size)
{
    const std::size_t before = memory != nullptr ? malloc_usable_size(memory) : 0;
    void* const moved = __libc_realloc(memory, size);
    if (moved == nullptr && size != 0) {
        return nullptr;  // failed: the block stays as it was
    }
    Counts* const now = counts.load(std::memory_order_acquire);
    now->bytes.fetch_sub(static_cast<std::int64_t>(before), std::memory_order_relaxed);
    now->blocks.fetch_sub(memory != nullptr ? 1 : 0, std::memory_order_relaxed);
    added(moved);
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size)
{
    void* const memory = __libc_memalign(alignment, size);
    added(memory);
    return memory;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** memory, std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* const taken = memalign(alignment, size);
    if (taken == nullptr) {
        return ENOMEM;
    }
    *memory = taken;
    return 0;
}

void* valloc(std::size_t size)
{
    void* const memory = __libc_valloc(size);
    added(memory);
    return memory;
}

void* pvalloc(std::size_t size)
{
    void* const memory = __libc_pvalloc(size);
    added(memory);
    return memory;
}

void free(void* memory)
{
    removed(memory);
    __libc_free(memory);
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
