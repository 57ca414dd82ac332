// Timed forwarders for the GL entry points the renderer and the frame pacer call each frame. The
// program's own definitions win over the driver's library at link time; each reads the clock around
// the driver's function, found with dlsym(RTLD_NEXT).
#include "gl_timing.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

bool g_enabled = false;
// Both totals only grow; a measurement is the difference between two readings.
double g_inside = 0.0;
std::uint64_t g_calls = 0;

// The monotonic clock costs tens of nanoseconds here, a thread's CPU clock a microsecond (a system
// call), which would outweigh the cheap state calls it timed.
double now() {
    // The clock's starting point has no meaning of its own, so only differences of two values are
    // used.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void* driverSymbol(const char* name) {
    // RTLD_NEXT searches the libraries after this program. An ordinary lookup could find the
    // forwarder itself, which would then call itself without end.
    void* symbol = dlsym(RTLD_NEXT, name);
    // A forwarder has nothing to call without the driver's function, so the run ends here with the
    // name instead of in a jump to null.
    if (symbol == nullptr) {
        std::fprintf(stderr, "benchmarks: the GL library has no %s\n", name);
        std::abort();
    }
    return symbol;
}

// Times the scope it lives in. In a forwarder it is destroyed after the driver's call in the
// return statement has finished, so the whole call is covered and its result needs no variable.
class Inside {
public:
    // The switch is read once and remembered. If it were read again at the end, turning it on
    // during a call would add the time since the clock's start, as m_start would be 0.
    Inside() : m_timed(g_enabled), m_start(m_timed ? now() : 0.0) {}
    ~Inside() {
        if (!m_timed)
            return;
        g_inside += now() - m_start;
        ++g_calls;
    }
    // A copy would add the same span a second time.
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    // Must stay declared before m_start: members are initialised in this order, and m_start's
    // initialiser reads it.
    bool m_timed;
    double m_start;
};

// dlsym returns an object pointer; the bit cast turns it into the function type and compiles only
// if both have the same size.
template <typename Fn> Fn driver(const char* name) {
    return std::bit_cast<Fn>(driverSymbol(name));
}

} // namespace

// Defines one forwarder under the GL function's own name. For glClear, #name gives the string to
// look up, params the parameter list (GLbitfield a) and args the call (a). The lookup runs once,
// on the first call, and stands before the timer so that it is not counted as GL time. Returning
// the call works for void functions too.
#define TIMED_GL(ret, name, params, args)                                                                    \
    extern "C" GL_APICALL ret GL_APIENTRY name params {                                                      \
        using Fn = ret(GL_APIENTRY*) params;                                                                 \
        static const Fn real = driver<Fn>(#name);                                                            \
        const Inside timing;                                                                                 \
        return real args;                                                                                    \
    }

// Each signature must match the one in the GL header, or the two declarations conflict and the
// build fails. A GL function without an entry here goes straight to the driver, and its time
// counts as the engine's.
TIMED_GL(void, glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d))
TIMED_GL(void, glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))
TIMED_GL(void, glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
TIMED_GL(void, glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
TIMED_GL(void, glClear, (GLbitfield a), (a))
TIMED_GL(void, glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
TIMED_GL(void, glBindFramebuffer, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
TIMED_GL(void, glUseProgram, (GLuint a), (a))
TIMED_GL(void, glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED_GL(void, glVertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f),
         (a, b, c, d, e, f))
TIMED_GL(void, glEnableVertexAttribArray, (GLuint a), (a))
TIMED_GL(void, glDisableVertexAttribArray, (GLuint a), (a))
TIMED_GL(void, glBindTexture, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glBindBuffer, (GLenum a, GLuint b), (a, b))
TIMED_GL(void, glActiveTexture, (GLenum a), (a))
TIMED_GL(void, glTexParameteri, (GLenum a, GLenum b, GLint c), (a, b, c))
TIMED_GL(void, glBlendFunc, (GLenum a, GLenum b), (a, b))
TIMED_GL(void, glEnable, (GLenum a), (a))
TIMED_GL(void, glDisable, (GLenum a), (a))
TIMED_GL(void, glTexImage2D,
         (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h, const void* i),
         (a, b, c, d, e, f, g, h, i))
TIMED_GL(void, glGenTextures, (GLsizei a, GLuint* b), (a, b))
TIMED_GL(void, glDeleteTextures, (GLsizei a, const GLuint* b), (a, b))
TIMED_GL(void, glGenFramebuffers, (GLsizei a, GLuint* b), (a, b))
TIMED_GL(void, glDeleteFramebuffers, (GLsizei a, const GLuint* b), (a, b))
TIMED_GL(void, glFramebufferTexture2D, (GLenum a, GLenum b, GLenum c, GLuint d, GLint e), (a, b, c, d, e))
TIMED_GL(GLenum, glCheckFramebufferStatus, (GLenum a), (a))
TIMED_GL(void, glPixelStorei, (GLenum a, GLint b), (a, b))
TIMED_GL(void, glFinish, (void), ())
TIMED_GL(void, glFlush, (void), ())
TIMED_GL(void, glReadPixels, (GLint a, GLint b, GLsizei c, GLsizei d, GLenum e, GLenum f, void* g),
         (a, b, c, d, e, f, g))

// The frame pacer's fences come through eglGetProcAddress: it hands out timed ones.
namespace {

// The driver's functions, set by eglGetProcAddress below before it hands out the matching timed
// one, so they are filled in by the time a caller can use it.
PFNEGLCREATESYNCKHRPROC g_createSync = nullptr;
PFNEGLCLIENTWAITSYNCKHRPROC g_waitSync = nullptr;
PFNEGLDESTROYSYNCKHRPROC g_destroySync = nullptr;

EGLSyncKHR EGLAPIENTRY timedCreateSync(EGLDisplay display, EGLenum type, const EGLint* attributes) {
    const Inside timing;
    return g_createSync(display, type, attributes);
}

// Time spent blocked on the fence counts as inside as well, since the wall clock is read and not
// the CPU time.
EGLint EGLAPIENTRY timedWaitSync(EGLDisplay display, EGLSyncKHR sync, EGLint flags, EGLTimeKHR timeout) {
    const Inside timing;
    return g_waitSync(display, sync, flags, timeout);
}

EGLBoolean EGLAPIENTRY timedDestroySync(EGLDisplay display, EGLSyncKHR sync) {
    const Inside timing;
    return g_destroySync(display, sync);
}

} // namespace

// Passes each lookup to the driver and swaps the result for three fence functions. The lookup
// itself is not timed.
extern "C" EGLAPI __eglMustCastToProperFunctionPointerType EGLAPIENTRY eglGetProcAddress(const char* name) {
    using Fn = __eglMustCastToProperFunctionPointerType(EGLAPIENTRY*)(const char*);
    static const Fn real = driver<Fn>("eglGetProcAddress");
    const auto found = real(name);
    const auto as = [](auto fn) { return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(fn); };
    // A function the driver lacks must stay null, so that the caller sees it as missing and does
    // not get a timed wrapper around nothing. The null name check keeps strcmp from reading
    // through it.
    if (found == nullptr || name == nullptr)
        return found;
    if (std::strcmp(name, "eglCreateSyncKHR") == 0) {
        g_createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(found);
        return as(&timedCreateSync);
    }
    if (std::strcmp(name, "eglClientWaitSyncKHR") == 0) {
        g_waitSync = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(found);
        return as(&timedWaitSync);
    }
    if (std::strcmp(name, "eglDestroySyncKHR") == 0) {
        g_destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(found);
        return as(&timedDestroySync);
    }
    // Any other function is handed out as the driver gave it, untimed.
    return found;
}

namespace gl_timing {

// Takes effect from the next call on; one already under way keeps the setting it started with.
void setEnabled(bool enabled) {
    g_enabled = enabled;
}

double insideSeconds() {
    return g_inside;
}

// Includes the timed fence calls as well as the GL ones.
std::uint64_t calls() {
    return g_calls;
}

} // namespace gl_timing
