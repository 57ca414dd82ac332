#include "engine/core/director.h"

#include "engine/base/design_size.h"
#include "engine/base/event_log.h"
#include "engine/core/scheduler.h"
#include "engine/core/transition.h"
#include "engine/platform/freed_memory.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <utility>

namespace stage {

// --- the view ---

Size Director::winSize() const {
    return m_view ? m_view->designResolutionSize() : kDesignSize;
}

Size Director::visibleSize() const {
    return m_view ? m_view->visibleSize() : kDesignSize;
}

Vec2 Director::visibleOrigin() const {
    return m_view ? m_view->visibleOrigin() : Vec2();
}

AffineTransform Director::viewTransform() const {
    const Vec2 origin = visibleOrigin();
    return AffineTransform::translation(-origin.x, -origin.y);
}

namespace {
void tellVisibleAreaChanged(Node* node) {
    if (!node)
        return;
    node->onVisibleAreaChanged();
    // NOTE: on a copy of the handles: a handler may add or remove children.
    const std::vector<RefPtr<Node>> children = node->getChildren();
    for (const RefPtr<Node>& child : children)
        tellVisibleAreaChanged(child.get());
}
} // namespace

void Director::setFrameSize(Size pixels) {
    if (!m_view)
        return;
    const Size size = m_view->visibleSize();
    const Vec2 origin = m_view->visibleOrigin();
    m_view->setFrameSize(pixels);
    if (m_view->visibleSize() == size && m_view->visibleOrigin() == origin)
        return;
    tellVisibleAreaChanged(m_running.get());
    if (m_transition && m_transition->outScene() != m_running.get())
        tellVisibleAreaChanged(m_transition->outScene());
    if (m_nextScene && m_nextScene.get() != m_running.get())
        tellVisibleAreaChanged(m_nextScene.get());
}

Size Director::frameSize() const {
    return m_view ? m_view->frameSize() : kDesignSize;
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (m_running || m_nextScene) {
        replaceScene(scene);
        return;
    }
    m_running = scene;
    enter(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    m_nextScene = scene;
    m_nextTransition.reset();
}

void Director::replaceScene(Transition* transition) {
    if (!transition || !transition->inScene())
        return;
    m_nextScene = transition->inScene();
    m_nextTransition = transition;
}

void Director::enter(Scene* scene) {
    scene->onEnter();
    std::string name;
    for (const RefPtr<Node>& child : scene->getChildren()) {
        if (dynamic_cast<Layer*>(child.get())) {
            name = child->className();
            break;
        }
    }
    m_lastSceneName = name.empty() ? scene->className() : name;
    EventLog::shared().record("scene", {{"name", m_lastSceneName}});
}

void Director::leave(RefPtr<Scene>& scene) {
    if (!scene)
        return;
    RefPtr<Scene> leaving = std::move(scene);
    if (leaving->isRunning())
        leaving->onExit();
    leaving->cleanup();
    m_sceneLeft = true;
    // `leaving` goes out of scope here: the director's one reference is released exactly once.
}

void Director::stepTransition(float dt) {
    if (m_transition && !m_paused && m_transition->step(dt))
        finishTransition();
    if (m_nextScene)
        startNext();
}

void Director::startNext() {
    RefPtr<Scene> incoming = std::move(m_nextScene);
    RefPtr<Transition> transition = std::move(m_nextTransition);
    // A change asked for during a transition ends that one at once.
    if (m_transition)
        finishTransition();
    if (incoming == m_running)
        return;

    if (!transition) {
        leave(m_running);
        m_running = incoming;
        enter(incoming.get());
        return;
    }
    m_outgoing = std::move(m_running);
    m_running = incoming;
    m_transition = transition;
    // The new scene starts (its actions and timers run) while the old one is still shown.
    enter(incoming.get());
    transition->start(m_outgoing.get());
}

void Director::finishTransition() {
    RefPtr<Transition> done = std::move(m_transition);
    done->finish();
    leave(m_outgoing);
}

// --- the loop ---

void Director::end() {
    if (m_ended)
        return;
    m_ended = true;
    EventLog::shared().record("quit");
    if (!m_inFrame)
        purge();
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        if (m_finger && *m_finger != id)
            return;
        m_finger = id;
    } else {
        if (m_finger != id)
            return;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            m_finger.reset();
    }
    QueuedInput input;
    input.phase = phase;
    input.id = id;
    input.location = location;
    m_input.push_back(input);
}

void Director::queueKey(KeyCode code, bool pressed) {
    QueuedInput input;
    input.isKey = true;
    input.code = code;
    input.pressed = pressed;
    m_input.push_back(input);
}

void Director::deliverInput() {
    // Input a handler queues waits for the next frame.
    m_delivering.swap(m_input);
    EventDispatcher& dispatcher = EventDispatcher::shared();
    for (const QueuedInput& input : m_delivering) {
        if (m_ended)
            break;
        // Looked up per event: a handler may have replaced the scene (that takes effect later).
        Scene* root = m_running.get();
        if (input.isKey)
            dispatcher.dispatchKey(root, input.code, input.pressed);
        else
            dispatcher.dispatchTouch(root, input.phase, input.id, input.location);
    }
    m_delivering.clear();
}

void Director::mainLoop(float dt) {
    if (m_ended)
        return;
    m_inFrame = true;
    m_time += dt;
    ++m_frames;
    EventLog::shared().setTime(m_time);

    deliverInput();
    if (!m_paused && !m_ended)
        Scheduler::shared().tick(dt);
    if (!m_ended)
        stepTransition(dt);
    AutoreleasePool::shared().drain();
    releaseLeftPictures();
    if (!m_ended && m_renderer)
        render(m_drawsEveryFrame ? *m_renderer : m_pixelFree);
    settleDecodedPictures();
    if (!m_ended && m_renderer)
        readyIncoming(m_drawsEveryFrame ? *m_renderer : m_pixelFree);

    // Pixels let go this frame (uploads, pictures that went) leave the process, not only the heap.
    FreedMemory::returnIfDue();
    m_inFrame = false;
    if (m_ended)
        purge();
    else
        SettingsStore::shared().flushAtFrameEnd();
}

void Director::settleDecodedPictures() {
    // A scene being built decodes its pictures on the worker while its transition runs; any other
    // frame ends with every picture in, so what comes later never depends on the worker's speed.
    TextureCache& cache = TextureCache::shared();
    if (m_transition || m_nextScene) {
        cache.collectDecoded();
    } else if (cache.decodingCount() > 0) {
        // Uploaded as they come in, even in a run that draws no pixels this frame: held once, by
        // the renderer that will draw them, rather than decoded until their first draw.
        cache.finishDecoding(m_ended ? nullptr : m_renderer);
    }
}

void Director::readyIncoming(Renderer& renderer) {
    // While a transition runs, the scene coming in is readied a budget a frame (its pictures uploaded
    // as they finish decoding, its texts rasterised), so the frame that first shows it does not do it
    // all at once. Not in the frame that built it, which has done enough. Nothing drawn depends on it.
    constexpr std::size_t kBytesPerFrame = 2u << 20;
    if (!m_transition || m_transition->progress() <= 0.0f || !m_running)
        return;
    m_readying.build(m_running.get());
    std::size_t spent = 0;
    for (const DrawEntry& entry : m_readying) {
        spent += entry.node->prepareToDraw(renderer);
        if (spent >= kBytesPerFrame)
            break;
    }
    m_readying.clear();
}

void Director::releaseLeftPictures() {
    if (!m_sceneLeft)
        return;
    m_sceneLeft = false;
    // Only after the drain is the old scene's last node gone; the scene showing holds what it draws.
    TextureCache::shared().releaseUnused();
}

void Director::setOverlay(Node* node) {
    m_overlay = node;
}

void Director::drawFrame() {
    if (m_renderer && !m_ended)
        render(*m_renderer);
}

void Director::render(Renderer& renderer) {
    // The frame spans the visible area; the view transform puts the design area in it.
    renderer.beginFrame(visibleSize(), Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    const AffineTransform view = viewTransform();
    if (m_transition)
        m_transition->draw(renderer, m_drawOrder);
    else
        m_drawOrder.draw(renderer, m_running.get(), view);
    m_drawOrder.draw(renderer, m_overlay.get(), view);
    renderer.endFrame();
    // Entries point at nodes that may go in the next drain.
    m_drawOrder.clear();
}

void Director::purge() {
    m_nextScene.reset();
    m_nextTransition.reset();
    if (m_transition) {
        RefPtr<Transition> done = std::move(m_transition);
        done->finish();
    }
    leave(m_outgoing);
    leave(m_running);
    m_input.clear();
    m_finger.reset();
    EventDispatcher::shared().dropTouches();
    // Release what the scenes left to the pool now rather than at a frame that never comes.
    AutoreleasePool::shared().drain();
    releaseLeftPictures();
    // The game ends here: what its last frame or the scenes' exits changed is written now.
    SettingsStore::shared().flush();
}

void Director::reset() {
    m_inFrame = false;
    purge();
    m_view.reset();
    m_renderer = nullptr;
    m_drawsEveryFrame = true;
    m_animationInterval = 1.0 / 60.0;
    m_displayStats = false;
    m_lastSceneName.clear();
    m_overlay.reset();
    m_paused = false;
    m_ended = false;
    m_time = 0.0;
    m_frames = 0;
    EventDispatcher::shared().setEnabled(true);
}

} // namespace stage
