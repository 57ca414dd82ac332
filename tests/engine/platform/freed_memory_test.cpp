#include "engine/platform/freed_memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(FreedMemory, BlocksFreedInTheMiddleOfTheHeapGoBackToTheSystemOnceAMegabyteHasGone) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's allocator keeps freed blocks resident";
#else
    // Blocks the allocator keeps in its heap (under its threshold for mapping a block of its own),
    // with one more after them so they are not the heap's top when they go.
    constexpr std::size_t kBlock = 64u << 10, kBlocks = 128;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        auto* block = static_cast<char*>(std::malloc(kBlock));
        ASSERT_NE(block, nullptr);
        for (std::size_t at = 0; at < kBlock; at += 1024)
            static_cast<volatile char*>(block)[at] = 1;
        blocks.push_back(block);
    }
    void* after = std::malloc(64);
    const std::size_t held = residentBytes();
    for (char* block : blocks)
        std::free(block);
    const std::size_t freed = residentBytes();
    ASSERT_GT(freed + kBlock * kBlocks / 2, held) << "the allocator gave the blocks back by itself";

    stage::FreedMemory::noteFreed(kBlock * kBlocks);
    EXPECT_LT(residentBytes() + kBlock * kBlocks / 2, freed) << "the freed blocks are still resident";
    std::free(after);
#endif
}

} // namespace
