/*
 * Drains the pending GL errors, logging each with the call text and source position passed in.
 */
#include "engine/render/internal/gl_check.h"

#include "engine/base/log.h"

namespace stage {

bool reportGlError(const char* call, const char* file, int line) {
    bool any = false;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log("gl", "error 0x%04x after %s (%s:%d)", error, call, file, line);
        any = true;
    }
    return any;
}

} // namespace stage
