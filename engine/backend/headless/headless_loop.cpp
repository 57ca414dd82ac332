#include "engine/backend/headless/headless_loop.h"

#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"

#include <cmath>

namespace stage {

HeadlessLoop::HeadlessLoop(Renderer* renderer) : m_renderer(renderer) {
    if (!m_renderer) {
        m_ownRenderer = std::make_unique<NullRenderer>();
        m_renderer = m_ownRenderer.get();
    }
    Director::shared().setRenderer(m_renderer);
}

HeadlessLoop::~HeadlessLoop() {
    if (Director::shared().renderer() == m_renderer)
        Director::shared().setRenderer(nullptr);
}

bool HeadlessLoop::launch(Application& app) {
    m_app = &app;
    app.initContextAttributes();
    bool launched = app.applicationDidFinishLaunching();
    applyWindowSize();
    return launched;
}

void HeadlessLoop::setWindowSize(Size pixels) {
    m_windowSize = pixels;
    m_hasWindowSize = true;
    applyWindowSize();
}

void HeadlessLoop::applyWindowSize() {
    if (m_hasWindowSize && Director::shared().view())
        Director::shared().view()->setFrameSize(m_windowSize);
}

int HeadlessLoop::frames(int n) {
    Director& director = Director::shared();
    int ran = 0;
    for (; ran < n && !director.isEnded(); ++ran)
        director.mainLoop(kFrameSeconds);
    return ran;
}

int HeadlessLoop::wait(double seconds) {
    return frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void HeadlessLoop::touchDown(Vec2 at, int id) {
    Director::shared().queueTouch(TouchPhase::Began, id, at);
}

void HeadlessLoop::touchMove(Vec2 at, int id) {
    Director::shared().queueTouch(TouchPhase::Moved, id, at);
}

void HeadlessLoop::touchUp(Vec2 at, int id) {
    Director::shared().queueTouch(TouchPhase::Ended, id, at);
}

void HeadlessLoop::touchCancel(Vec2 at, int id) {
    Director::shared().queueTouch(TouchPhase::Cancelled, id, at);
}

void HeadlessLoop::tap(Vec2 at) {
    touchDown(at);
    frames(1);
    touchUp(at);
}

void HeadlessLoop::keyPress(KeyCode code) {
    Director::shared().queueKey(code, true);
}

void HeadlessLoop::keyRelease(KeyCode code) {
    Director::shared().queueKey(code, false);
}

void HeadlessLoop::backKey() {
    keyPress(KeyCode::Back);
    keyRelease(KeyCode::Back);
}

void HeadlessLoop::enterBackground() {
    if (m_app)
        m_app->applicationDidEnterBackground();
    // The system may end a background app without a word.
    SettingsStore::shared().flush();
}

void HeadlessLoop::enterForeground() {
    if (m_app)
        m_app->applicationWillEnterForeground();
}

bool HeadlessLoop::isEnded() const {
    return Director::shared().isEnded();
}

} // namespace stage
