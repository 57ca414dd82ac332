#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/key_code.h"
#include "engine/platform/view.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/draw_order.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class Node;
class Renderer;
class Scene;
class Transition;

// Runs the game loop: one scene at a time, transitions between scenes, and the frame.
//
// A frame: deliver the input queued since the last frame (in order) → scheduler tick (updates, timers,
// actions) → transition step (scene changes asked for start here) → autorelease pool drain (then,
// in a frame that released a scene, the pictures nobody holds any more leave the texture cache) →
// draw → the settings store writes what the frame changed. Ending the loop writes the store too.
// A paused director skips the tick and the transition's progress but still delivers input and draws.
class Director {
public:
    static Director& shared();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- the view ---
    void setView(std::unique_ptr<View> view) { m_view = std::move(view); }
    // Null until the application installs one.
    View* view() const { return m_view.get(); }
    // The design area in design units (768 x 1024 unless the view says otherwise).
    Size winSize() const;
    // The part of the design plane the window shows (the design area unless the view extends it).
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Design points into the frame's drawing space, whose (0, 0) is the visible area's lower left.
    AffineTransform viewTransform() const;
    // The window changed size: the view takes it, and when that changes what is visible, every node
    // of the scenes alive hears it (onVisibleAreaChanged), so screens can lay themselves out again.
    void setFrameSize(Size pixels);
    // The window in pixels (the design size while there is no view).
    Size frameSize() const;

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double animationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // Not owned; frames are drawn only while a renderer is set.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* renderer() const { return m_renderer; }
    // A run that looks only at some frames (a headless scenario takes a screenshot now and then) turns
    // this off: each frame is then visited with a renderer without pixels, so the nodes' own drawing
    // work (a label's text, say) still happens frame by frame, and drawFrame() draws the current
    // state with the real renderer when its pixels are wanted.
    void setDrawsEveryFrame(bool every) { m_drawsEveryFrame = every; }
    void drawFrame();

    // --- scenes ---
    // The first scene, entered at once. With a scene already running this is replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next transition step (this frame's, when called from input or
    // a callback). A request made while another is waiting replaces that one.
    void replaceScene(Scene* scene);
    void replaceScene(Transition* transition);
    // The scene that gets input: during a transition, the one being shown next.
    Scene* runningScene() const { return m_running.get(); }
    Transition* transition() const { return m_transition.get(); }
    // Class of the first layer of the scene entered last (the scene's own class when it has none).
    const std::string& lastEnteredSceneName() const { return m_lastSceneName; }

    // Drawn over the running scene (and over a transition) every frame, in design units: the
    // backend's own layer, such as the desktop's question boxes. Held while set; null takes it away.
    void setOverlay(Node* node);
    Node* overlay() const { return m_overlay.get(); }

    // --- the loop ---
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Stops the loop after the current frame; the scenes are exited and released then.
    void end();
    bool isEnded() const { return m_ended; }

    // Input from the backend, in design units; delivered at the start of the next frame, in order.
    // One finger at a time: while a finger is down, the other fingers' touches are dropped until it
    // lifts (the game's listeners follow a single touch). A finger that begins again takes over.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    void queueKey(KeyCode code, bool pressed);

    void mainLoop(float dt);
    std::uint64_t frameCount() const { return m_frames; }
    // Seconds of game time since start-up: the sum of every frame's dt.
    double totalTime() const { return m_time; }

    // Exits and releases every scene and forgets all state, as at start-up (tests, and after end()).
    void reset();

private:
    friend class Engine;
    Director() = default;

    struct QueuedInput {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        KeyCode code = KeyCode::None;
        bool pressed = false;
    };

    void deliverInput();
    void stepTransition(float dt);
    void startNext();
    void finishTransition();
    void enter(Scene* scene);
    void leave(RefPtr<Scene>& scene);
    void render(Renderer& renderer);
    void releaseLeftPictures();
    void settleDecodedPictures();
    void readyIncoming(Renderer& renderer);
    void purge();

    std::unique_ptr<View> m_view;
    Renderer* m_renderer = nullptr;
    NullRenderer m_pixelFree;
    bool m_drawsEveryFrame = true;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;

    RefPtr<Scene> m_running;
    RefPtr<Scene> m_outgoing;
    RefPtr<Transition> m_transition;
    RefPtr<Scene> m_nextScene;
    RefPtr<Transition> m_nextTransition;
    std::string m_lastSceneName;
    RefPtr<Node> m_overlay;

    std::vector<QueuedInput> m_input;
    // The finger whose touches are queued, while it is down.
    std::optional<int> m_finger;
    std::vector<QueuedInput> m_delivering;
    DrawOrder m_drawOrder;
    DrawOrder m_readying;

    bool m_paused = false;
    bool m_ended = false;
    // A scene was released this frame: after the drain, the pictures only it used go.
    bool m_sceneLeft = false;
    bool m_inFrame = false;
    double m_time = 0.0;
    std::uint64_t m_frames = 0;
};

} // namespace stage
