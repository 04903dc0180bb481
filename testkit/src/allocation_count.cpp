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

void* operator new(std::size_t size)
{
    if (counting) {
        ++count;
    }
    void* const memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }
