#pragma once

#include "engine/base/math.h"
#include "engine/platform/key_code.h"

#include <memory>

namespace stage {

class Application;
class NullRenderer;
class Renderer;

// Drives the director without a window: fixed frames of 1/60 s, so the same inputs and waits always
// give the same run. Input is queued and reaches the listeners at the start of the next frame, in the
// order it was given.
class HeadlessLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Frames are drawn with `renderer`, or with a null renderer of the loop's own when none is given.
    explicit HeadlessLoop(Renderer* renderer = nullptr);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    // Context attributes, then launching; false when launching fails.
    bool launch(Application& app);

    // The window the view stretches the design area over (applied once the app has a view).
    void setWindowSize(Size pixels);

    // Runs up to n frames, fewer when the game ends; returns how many ran.
    int frames(int n);
    // Seconds rounded to whole frames.
    int wait(double seconds);

    void touchDown(Vec2 at, int id = 0);
    void touchMove(Vec2 at, int id = 0);
    void touchUp(Vec2 at, int id = 0);
    void touchCancel(Vec2 at, int id = 0);
    // Down, one frame, up (the up arrives with the next frame).
    void tap(Vec2 at);
    void keyPress(KeyCode code);
    void keyRelease(KeyCode code);
    // Pressed and released, as the phone's back key sends it.
    void backKey();

    // The launched app leaves the screen / comes back.
    void enterBackground();
    void enterForeground();

    bool isEnded() const;
    Renderer& renderer() { return *m_renderer; }

private:
    void applyWindowSize();

    std::unique_ptr<NullRenderer> m_ownRenderer;
    Renderer* m_renderer = nullptr;
    Application* m_app = nullptr;
    Size m_windowSize;
    bool m_hasWindowSize = false;
};

} // namespace stage
