#pragma once

namespace stage {

// Keeps a context that never swaps buffers from queueing frames without bound: after each frame,
// waits until the one before it is drawn, so at most two are in flight (one drawing while the next
// is built). Uses EGL fences where the current display has them, else waits for all work at once.
class FramePacer {
public:
    FramePacer();
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Call once the frame's commands are all issued.
    void frameIssued();

private:
    void* m_display = nullptr;
    // The fence after the previous frame; null when there is none yet or no fences here.
    void* m_previous = nullptr;
    bool m_fences = false;
};

} // namespace stage
