// Counts the allocations made through operator new between start and stop,
// for tests that hold a path to allocating nothing. Linking it replaces the
// program's global operator new and delete.
#pragma once

namespace allocation_count {

void start();
// The allocations since start.
int stop();

}  // namespace allocation_count
