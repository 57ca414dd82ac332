#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace stage::test {

// Only glibc's allocator (without a sanitizer's in its place) keeps freed blocks resident, so only
// there can a test see them given back.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreedBlocksStayResident = true;
#else
inline constexpr bool kFreedBlocksStayResident = false;
#endif

// The process's resident bytes now.
inline std::size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace stage::test
