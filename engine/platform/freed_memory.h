#pragma once

#include <cstddef>

namespace stage {

// Large blocks freed in the middle of the heap stay resident with some allocators: glibc's keeps
// them for its next allocations and gives back only the top of the heap. So a picture's pixels let
// go after the upload went on counting against the process whenever the GPU copy made next (software
// GL keeps those in the process) or any later block did not fit where they were. Whoever frees such
// blocks says how many bytes went; at the end of a frame in which a megabyte or more has gone, the
// director has the allocator's free pages given back to the system (once a frame at most: a large
// heap takes up to half a millisecond). Elsewhere nothing is needed: the phones' allocators give
// large freed blocks back on their own, and a page's memory never shrinks (its allocator reuses
// what was freed).
class FreedMemory {
public:
    static constexpr std::size_t kReturnEvery = 1u << 20;

    // Game loop only, like every other engine call.
    static void noteFreed(std::size_t bytes);
    static void returnIfDue();

private:
    static inline std::size_t s_sinceReturn = 0;
};

} // namespace stage
