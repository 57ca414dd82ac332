#pragma once

#include <chrono>
#include <ctime>

// The two clocks the screen benchmarks read: the game thread's own CPU time, and the wall clock for
// what a GL frame waits for besides.
namespace bench_clock {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace bench_clock
