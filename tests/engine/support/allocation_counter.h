#pragma once

// Counts every allocation of the test program through a replaced global operator new, so a test can
// show that a steady frame allocates nothing.
// NOTE: the replacement is a definition: include this from one file per test program only.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace stage::test {

inline std::size_t g_allocationCount = 0;

inline std::size_t allocationCount() {
    return g_allocationCount;
}

} // namespace stage::test

void* operator new(std::size_t size) {
    ++stage::test::g_allocationCount;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
