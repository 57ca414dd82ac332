#pragma once

#include <cstdint>

// Heap allocations made through operator new while counting is on: the benchmark program replaces
// the global operator new, so a frame's allocations can be counted (per-frame paths should make none).
namespace alloc_count {

void setCounting(bool on);
std::uint64_t allocations();

} // namespace alloc_count
