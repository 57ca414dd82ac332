/*
 * Holds back a context that never swaps, by keeping one fence from each frame until the next. The
 * constructor takes whichever EGL display is current, and settles there whether fences can be
 * used. Each finished frame then inserts its own fence, waits for the held one, destroys it and
 * keeps the new one in its place.
 */
#include "engine/render/internal/frame_pacer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace stage {

namespace {

struct FenceCalls {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
};

// The entry points are looked up once, on the first call, and then shared by all pacers.
FenceCalls& calls() {
    static FenceCalls fence{
        reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR")),
        reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR")),
        reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR")),
    };
    return fence;
}

bool hasFences(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY)
        return false;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_KHR_fence_sync") == nullptr)
        return false;
    const FenceCalls& f = calls();
    return f.create != nullptr && f.wait != nullptr && f.destroy != nullptr;
}

} // namespace

FramePacer::FramePacer() : m_display(eglGetCurrentDisplay()) {
    m_fences = hasFences(m_display);
}

FramePacer::~FramePacer() {
    if (m_previous != nullptr)
        calls().destroy(m_display, m_previous);
}

void FramePacer::frameIssued() {
    if (!m_fences) {
        glFinish();
        return;
    }
    // The fence goes in first: it flushes this frame, which then draws while the previous one is
    // waited for.
    EGLSyncKHR fence = calls().create(m_display, EGL_SYNC_FENCE_KHR, nullptr);
    if (m_previous != nullptr) {
        calls().wait(m_display, m_previous, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        calls().destroy(m_display, m_previous);
    }
    m_previous = fence;
    // No new fence means the next call has nothing to wait for, so this frame is finished here.
    if (fence == EGL_NO_SYNC_KHR)
        glFinish();
}

} // namespace stage
