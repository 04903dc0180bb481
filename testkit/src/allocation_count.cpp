// The replacement operator new and delete: malloc and free, and a count
// while one is asked for. A translation unit of its own, so that no caller
// sees the replacement inlined.
#include "testkit/allocation_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting = false;
std::atomic<int> count = 0;

}  // namespace

namespace allocation_count {

void start()
{
    count = 0;
    counting = true;
}

int stop()
{
    counting = false;
    return count;
}

}  // namespace allocation_count

namespace {

void* allocate(std::size_t size) noexcept
{
    if (counting) {
        ++count;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size)
{
    void* const memory = allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

// Every form that takes memory from malloc is replaced, and every form that
// gives it back: a library may pair any of them (new with nothrow, then plain
// delete), and the sanitizers hold each pair to one allocator.
void* operator new(std::size_t size) { return allocateOrThrow(size); }

void* operator new[](std::size_t size) { return allocateOrThrow(size); }

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    return allocate(size);
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete[](void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

void operator delete[](void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept { std::free(memory); }

void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept { std::free(memory); }
