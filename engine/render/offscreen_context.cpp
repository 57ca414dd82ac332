/*
 * Makes a GL ES 2 context current without a window. The factory tries its display candidates in
 * order, and openOn takes each through initialising, choosing a config, creating a context and
 * making it current, undoing its own objects when a step fails. The first success ends the search
 * and its handles move into the new object, which releases them when destroyed. If none succeeds,
 * the reasons are joined into one message.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <string_view>

namespace stage {

struct OffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // Only where the display cannot make a context current without a surface.
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// Compares whole names between spaces, because a substring search would also accept a longer name
// that merely contains this one.
bool hasExtension(const char* list, std::string_view name) {
    if (list == nullptr)
        return false;
    for (std::string_view rest(list); !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name)
            return true;
        // The last name has no space after it; substr with npos has already compared it whole.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

EGLDisplay platformDisplay(EGLenum platform, const char* extension) {
    // Client extensions are queried without a display, since they tell which kinds of display can
    // be asked for. A null answer counts as an empty list in hasExtension.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(client, "EGL_EXT_platform_base") || !hasExtension(client, extension))
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(platform, EGL_DEFAULT_DISPLAY, nullptr);
}

// eglGetError reports on the latest EGL call of this thread, so call this straight after the
// failure, before any clean-up call replaces the code.
std::string eglFailure(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what,
                  static_cast<unsigned>(eglGetError()));
    return text;
}

// On success the context is current and `out` holds it; on failure what was made is released
// (the display stays initialised, see the destructor).
bool openOn(EGLDisplay display, OffscreenContext::Handles& out, std::string& why) {
    if (display == EGL_NO_DISPLAY) {
        why = "no EGL display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        why = eglFailure("eglInitialize");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = eglFailure("eglBindAPI");
        return false;
    }
    // With this extension a context can be current on EGL_NO_SURFACE. The config then needs no
    // pbuffer support, and a surface type mask of 0 rules nothing out.
    const bool surfaceless =
        hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed and still match nothing, so the count is tested too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        why = "no EGL config for GL ES 2";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        why = eglFailure("eglCreateContext");
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        // Drawing goes to framebuffer objects; the pbuffer only makes the context current.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            why = eglFailure("eglCreatePbufferSurface");
            eglDestroyContext(display, context);
            return false;
        }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        why = eglFailure("eglMakeCurrent");
        if (surface != EGL_NO_SURFACE)
            eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        return false;
    }
    // Written only once every step has worked, so a failed attempt leaves nothing behind in the
    // handles that the next candidate reuses.
    out.display = display;
    out.context = context;
    out.surface = surface;
    return true;
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string* error) {
    auto handles = std::make_unique<Handles>();
    std::string reasons;
    // Surfaceless first: it needs neither a display server nor a GPU device node.
    const EGLDisplay candidates[] = {
        platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, "EGL_MESA_platform_surfaceless"),
        platformDisplay(EGL_PLATFORM_DEVICE_EXT, "EGL_EXT_platform_device"),
        eglGetDisplay(EGL_DEFAULT_DISPLAY),
    };
    for (EGLDisplay display : candidates) {
        std::string why;
        if (openOn(display, *handles, why))
            return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(handles)));
        reasons += reasons.empty() ? why : "; " + why;
    }
    if (error != nullptr)
        *error = "no offscreen GL ES 2 context: " + reasons;
    return nullptr;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

OffscreenContext::~OffscreenContext() {
    // Unbound first, because EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(m_handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_handles->surface != EGL_NO_SURFACE)
        eglDestroySurface(m_handles->display, m_handles->surface);
    eglDestroyContext(m_handles->display, m_handles->context);
    // NOTE: no eglTerminate: Mesa hands out one display per platform per process, and another
    // context made later in the same process (the next test) would find it terminated under it.
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(m_handles->display, m_handles->surface, m_handles->surface, m_handles->context);
}

std::string OffscreenContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on an error, and a std::string must not be built from null.
    return name != nullptr ? name : "unknown";
}

} // namespace stage
