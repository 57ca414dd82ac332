#pragma once

#include <cstdint>

// The time the game thread spends inside GL and EGL calls (wall clock): the benchmark program puts
// its own definitions of the entry points the renderer uses in front of the driver's (they forward
// to it), so the engine's share of a GL frame is the frame's time outside them. Off until switched on.
namespace gl_timing {

void setEnabled(bool enabled);
// Since the program started, while enabled.
double insideSeconds();
std::uint64_t calls();

} // namespace gl_timing
