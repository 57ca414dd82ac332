#pragma once

// Private to the GL renderer: GL headers stay out of anything game code includes.
#include <GLES2/gl2.h>

namespace stage {

// Logs a pending GL error with the call that raised it; true when there was one.
bool reportGlError(const char* call, const char* file, int line);

} // namespace stage

// Debug builds check every wrapped GL call; release builds call it bare.
#ifndef NDEBUG
#define STAGE_GL(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
        ::stage::reportGlError(#call, __FILE__, __LINE__);                                                   \
    } while (false)
#else
#define STAGE_GL(call)                                                                                       \
    do {                                                                                                     \
        call;                                                                                                \
    } while (false)
#endif
