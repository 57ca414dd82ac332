#pragma once

#include "engine/base/ref.h"

namespace stage {

class DrawOrder;
class Renderer;
class Scene;

// A timed change from the running scene to a new one. The director enters the new scene when the
// transition starts, keeps the old one running (and drawn) until the end, then exits and releases it;
// the transition only measures the time and draws the two scenes meanwhile.
class Transition : public Ref {
public:
    Scene* inScene() const { return m_in.get(); }
    // The scene being left (null before the start, or when nothing was running).
    Scene* outScene() const { return m_out; }
    float duration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float progress() const;
    bool isFinished() const { return m_finished; }

    // Called by the director: `outgoing` may be null (nothing was running). The director keeps the old
    // scene alive until finish().
    void start(Scene* outgoing);
    // Advances the clock; true once the end is reached (finish() has not run yet).
    bool step(float dt);
    // Ends at once, whatever the time.
    void finish();

    // Draws both scenes as they look at the current progress.
    virtual void draw(Renderer& renderer, DrawOrder& order) = 0;

protected:
    Transition(float duration, Scene* incoming);

    virtual void onStart() {}
    virtual void onFinish() {}

private:
    RefPtr<Scene> m_in;
    Scene* m_out = nullptr;
    float m_duration;
    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace stage
