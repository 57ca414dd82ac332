/*
 * Replaces the global operator new and delete so that heap allocations can be counted while a
 * switch is on. The plain and array forms share one allocator and the over-aligned forms another;
 * both feed one counter.
 */
#include "alloc_count.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
// Never set back to zero: a caller takes the difference of two readings.
std::uint64_t g_allocations = 0;

void* allocate(std::size_t size) {
    if (g_counting)
        ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory here, while new must give
    // a real pointer even for size 0.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_counting)
        ++g_allocations;
    // Rounds the size up: 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64. Size 0 would
    // stay 0, so it takes one full alignment.
    const std::size_t a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a == 0 ? a : (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
// free takes blocks from malloc and aligned_alloc alike, so all the delete forms can be the same.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace alloc_count {

void setCounting(bool on) {
    g_counting = on;
}

std::uint64_t allocations() {
    return g_allocations;
}

} // namespace alloc_count
