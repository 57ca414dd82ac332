#include "engine/platform/freed_memory.h"

#include "engine/support/resident_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using stage::FreedMemory;
using stage::test::residentBytes;

TEST(FreedMemory, BlocksFreedInTheMiddleOfTheHeapGoBackOnceAMegabyteHasGoneAndTheFrameEnds) {
    if (!stage::test::kFreedBlocksStayResident)
        GTEST_SKIP() << "only glibc's allocator keeps freed blocks resident";
    FreedMemory::returnIfDue();
    // Blocks the allocator keeps in its heap (under its threshold for mapping a block of its own),
    // with one more after them so they are not the heap's top when they go.
    constexpr std::size_t kBlock = 64u << 10, kBlocks = 128, kHalf = kBlock * kBlocks / 2;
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
    ASSERT_GT(residentBytes() + kHalf, held) << "the allocator gave the blocks back by itself";

    FreedMemory::noteFreed(kBlock * kBlocks);
    ASSERT_GT(residentBytes() + kHalf, held) << "given back before the frame's end";
    FreedMemory::returnIfDue();
    EXPECT_LT(residentBytes() + kHalf, held) << "the freed blocks are still resident";
    std::free(after);
}

} // namespace
