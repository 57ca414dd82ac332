#include "engine/platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage {

void FreedMemory::noteFreed(std::size_t bytes) {
    s_sinceReturn += bytes;
}

void FreedMemory::returnIfDue() {
    if (s_sinceReturn < kReturnEvery)
        return;
    s_sinceReturn = 0;
#if defined(__GLIBC__)
    // Every free page of every arena, not only the top.
    malloc_trim(0);
#endif
}

} // namespace stage
