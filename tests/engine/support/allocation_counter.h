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
// The library's temporary buffers (a stable sort, an in-place merge) come from the nothrow form: left
// to the sanitizer's own, its blocks would reach the free() above and be reported as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++stage::test::g_allocationCount;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
