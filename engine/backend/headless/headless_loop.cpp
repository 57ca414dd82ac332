/*
 * Takes the place of a window and its event loop: the input methods hand events to deliverInput(),
 * and frames() runs the shared director with a fixed time step. Touch points are given in design
 * units, so no window mapping applies to them. The constructor gives the director its renderer.
 * Before launch() has stored the app, background and foreground events reach no app.
 */
#include "engine/backend/headless/headless_loop.h"

#include "engine/backend/input_delivery.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/input_event.h"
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

// Defined here because NullRenderer is only declared in the header, and unique_ptr needs the full
// type to delete it.
HeadlessLoop::~HeadlessLoop() {
    // A renderer set by someone else in the meantime is left in place.
    if (Director::shared().renderer() == m_renderer)
        Director::shared().setRenderer(nullptr);
}

bool HeadlessLoop::launch(Application& app) {
    m_app = &app;
    app.initContextAttributes();
    bool launched = app.applicationDidFinishLaunching();
    // A size set before launch may have found no view and been dropped, so it is sent again after
    // the app has had its chance to make one.
    applyWindowSize();
    return launched;
}

void HeadlessLoop::setWindowSize(Size pixels) {
    m_windowSize = pixels;
    m_hasWindowSize = true;
    applyWindowSize();
}

void HeadlessLoop::applyWindowSize() {
    if (m_hasWindowSize)
        deliverInput(InputEvent::resize(m_windowSize), m_app);
}

int HeadlessLoop::frames(int n) {
    Director& director = Director::shared();
    int ran = 0;
    for (; ran < n && !director.isEnded(); ++ran)
        director.mainLoop(kFrameSeconds);
    return ran;
}

int HeadlessLoop::wait(double seconds) {
    // 0.1 s divided by the float frame time is just under 6, so cutting off would give 5 frames;
    // rounding gives 6.
    return frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void HeadlessLoop::touchDown(Vec2 at, int id) {
    deliverInput(InputEvent::designTouch(TouchPhase::Began, id, at), m_app);
}

void HeadlessLoop::touchMove(Vec2 at, int id) {
    deliverInput(InputEvent::designTouch(TouchPhase::Moved, id, at), m_app);
}

void HeadlessLoop::touchUp(Vec2 at, int id) {
    deliverInput(InputEvent::designTouch(TouchPhase::Ended, id, at), m_app);
}

void HeadlessLoop::touchCancel(Vec2 at, int id) {
    deliverInput(InputEvent::designTouch(TouchPhase::Cancelled, id, at), m_app);
}

void HeadlessLoop::tap(Vec2 at) {
    touchDown(at);
    frames(1);
    touchUp(at);
}

void HeadlessLoop::keyPress(KeyCode code) {
    deliverInput(InputEvent::keyEvent(code, true), m_app);
}

void HeadlessLoop::keyRelease(KeyCode code) {
    deliverInput(InputEvent::keyEvent(code, false), m_app);
}

void HeadlessLoop::backKey() {
    keyPress(KeyCode::Back);
    keyRelease(KeyCode::Back);
}

void HeadlessLoop::enterBackground() {
    deliverInput(InputEvent::lifecycle(InputEvent::Kind::Background), m_app);
}

void HeadlessLoop::enterForeground() {
    deliverInput(InputEvent::lifecycle(InputEvent::Kind::Foreground), m_app);
}

bool HeadlessLoop::isEnded() const {
    return Director::shared().isEnded();
}

} // namespace stage
