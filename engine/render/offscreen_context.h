#pragma once

#include <memory>
#include <string>

namespace stage {

// A GL ES 2 context without a window (EGL surfaceless, else a tiny EGL pbuffer), current on the
// calling thread for as long as it lives. Headless runs render into framebuffer objects on it.
class OffscreenContext {
public:
    // Null when no context can be made here; `error` then says why.
    static std::unique_ptr<OffscreenContext> create(std::string* error = nullptr);
    ~OffscreenContext();

    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    // "llvmpipe (LLVM ...)" and the like, for logs.
    std::string rendererName() const;

    // EGL objects, opaque here so no EGL header leaks out.
    struct Handles;

private:
    explicit OffscreenContext(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> m_handles;
};

} // namespace stage
