/*
 * Gives a screen its input, its fit to the visible area and a single way out. init() binds the
 * listeners that the input style asks for; they turn touches into layer coordinates, offer a touch
 * down to the taps first and then call the virtual handlers. Input is switched either at the
 * shared dispatcher or at the screen's own listeners. Every exit goes through beginLeaving(),
 * which marks the outermost screen layer, so a screen and the overlays inside it can leave only
 * once between them.
 */
#include "app/ScreenLayer.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/touch.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr char kLogTag[] = "screen";
constexpr char kEnableKeyBackTimer[] = "EnabledKeyBack";
constexpr char kTouchOnTimer[] = "TouchOn";
// The back key of the listener-flag screens sleeps this long after the build.
constexpr float kKeyBackDelay = 1.0f;

stage::EventDispatcher& dispatcher() {
    return stage::EventDispatcher::shared();
}

} // namespace

ScreenLayer::ScreenLayer(const ScreenInput& input) : m_input(input) {}

// A false result makes Screen::create() release the layer and return null, so an override must
// call this first and pass a failure on.
bool ScreenLayer::init() {
    if (!Layer::init())
        return false;
    const stage::Director& director = stage::Director::shared();
    Visible_Size = director.visibleSize();
    const stage::Vec2 origin = director.visibleOrigin();
    // Adding the origin matters when it is not zero: origin (0, -100) and size 720 by 1480 give
    // the centre (360, 640).
    Visible_Center = stage::Vec2(origin.x + Visible_Size.width / 2.0f, origin.y + Visible_Size.height / 2.0f);
    switch (m_input.style) {
    case InputStyle::AllInput:
        Enable_Keyback();
        addTouchListener();
        break;
    case InputStyle::ListenerFlag:
        addStoredKeyListener();
        addTouchListener();
        // An all-input screen that left with its input off leaves the dispatcher off. TouchOn() in
        // this style reaches only the own listener, so the build has to switch the dispatcher on.
        dispatcher().setEnabled(true);
        break;
    case InputStyle::ListenerFlagTouchOnly:
        addTouchListener();
        break;
    }
    return true;
}

void ScreenLayer::onEnter() {
    Layer::onEnter();
    layOutVisibleArea();
}

void ScreenLayer::onVisibleAreaChanged() {
    layOutVisibleArea();
}

void ScreenLayer::coverVisibleArea(std::initializer_list<stage::Node*> covers) {
    m_visibleLayout.cover(covers);
    layOutVisibleArea();
}

// The scale is set first because the layout call right after it grows the cover from there.
void ScreenLayer::showCover(stage::Node& cover, float scale) {
    cover.setScale(scale);
    coverVisibleArea({&cover});
}

void ScreenLayer::keepAtTop(std::initializer_list<stage::Node*> nodes) {
    m_visibleLayout.pinToTop(nodes);
    layOutVisibleArea();
}

// The shift is how far the visible top lies above the design area's top. With origin y -100,
// visible height 1480 and design height 1280 it is 100. It is added in world space, so in a layer
// squeezed to 0.8 the point moves by 125 layer units.
stage::Vec2 ScreenLayer::atTop(stage::Vec2 layerPoint) const {
    const stage::Director& director = stage::Director::shared();
    const float shift =
        director.visibleOrigin().y + director.visibleSize().height - director.winSize().height;
    const stage::Vec2 top = convertToWorldSpace(layerPoint);
    return convertToNodeSpace({top.x, top.y + shift});
}

stage::Rect ScreenLayer::visibleAreaInLayer() const {
    const stage::Director& director = stage::Director::shared();
    const stage::Vec2 origin = director.visibleOrigin();
    const stage::Size size = director.visibleSize();
    const stage::Vec2 a = convertToNodeSpace(origin);
    const stage::Vec2 b = convertToNodeSpace({origin.x + size.width, origin.y + size.height});
    // The minimum and the absolute values keep the size positive even if a mirrored layer swaps
    // the two corners.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void ScreenLayer::layOutVisibleArea() {
    const stage::Director& director = stage::Director::shared();
    const stage::Size design = director.winSize();
    m_visibleLayout.apply({0.0f, 0.0f, design.width, design.height},
                          {director.visibleOrigin(), director.visibleSize()});
}

void ScreenLayer::Enable_Keyback() {
    auto* listener = stage::EventListenerKey::create();
    // The callback holds a bare pointer to this layer, so it must not run once the layer is gone.
    listener->onKeyReleased = [this](stage::KeyCode code) { handleKeyReleased(code); };
    dispatcher().addListener(listener, this);
}

void ScreenLayer::addStoredKeyListener() {
    m_keyListener = stage::EventListenerKey::create();
    m_keyListener->onKeyReleased = [this](stage::KeyCode code) { handleKeyReleased(code); };
    dispatcher().addListener(m_keyListener, this);
    // NOTE: dead for the first second, so a back press meant for the screen before is not taken here.
    m_keyListener->setEnabled(false);
    scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelay, kEnableKeyBackTimer);
}

void ScreenLayer::addTouchListener() {
    auto* listener = stage::EventListenerTouch::create();
    listener->onTouchBegan = [this](stage::Touch* touch) { return handleTouchBegan(touch); };
    listener->onTouchMoved = [this](stage::Touch* touch) { handleTouchMoved(touch); };
    listener->onTouchEnded = [this](stage::Touch* touch) { handleTouchEnded(touch); };
    switch (m_input.cancel) {
    case CancelHandling::Unbound:
        break;
    case CancelHandling::Ignore:
        listener->onTouchCancelled = [](stage::Touch*) {};
        break;
    case CancelHandling::Log:
        listener->onTouchCancelled = [](stage::Touch*) { stage::log(kLogTag, "touch cancelled"); };
        break;
    }
    listener->setSwallowTouches(m_input.swallowsTouches);
    dispatcher().addListener(listener, this);
    // Stays null in the all-input style, which is why TouchOn() and TouchOff() check the style
    // before they use it.
    if (m_input.style != InputStyle::AllInput)
        m_touchListener = listener;
}

void ScreenLayer::EnabledKeyBack() {
    // Only the ListenerFlag style has this listener; in the others the call does nothing.
    if (m_keyListener)
        m_keyListener->setEnabled(true);
}

void ScreenLayer::DisableKeyBack() {
    if (m_keyListener)
        m_keyListener->setEnabled(false);
}

void ScreenLayer::TouchOn() {
    if (m_input.style == InputStyle::AllInput)
        dispatcher().setEnabled(true);
    else
        m_touchListener->setEnabled(true);
}

// In the all-input style this silences every listener of the dispatcher, not just this screen's.
// The other styles need init() to have run, since it creates the listener.
void ScreenLayer::TouchOff() {
    if (m_input.style == InputStyle::AllInput)
        dispatcher().setEnabled(false);
    else
        m_touchListener->setEnabled(false);
}

void ScreenLayer::Touch_Method(float delay) {
    if (m_input.style != InputStyle::AllInput || m_input.touchMethodSwitchesAllInput) {
        TouchOff();
        // Drops the timer of an earlier call, so the last call decides. With a delay of 0.5 s at
        // time 0 and again at 0.3, input returns at 0.8, not at 0.5.
        unschedule(kTouchOnTimer);
        scheduleOnce([this](float) { TouchOn(); }, delay, kTouchOnTimer);
        return;
    }
    makeBusy(delay);
}

bool ScreenLayer::isBusy() const {
    // Any action on the busy node counts, not only the wait from makeBusy(). A screen without a
    // busy node is never busy.
    return m_busyNode && m_busyNode->getNumberOfRunningActions() > 0;
}

void ScreenLayer::makeBusy(float seconds) {
    if (m_busyNode)
        m_busyNode->runAction(stage::DelayTime::create(seconds));
}

ScreenLayer& ScreenLayer::outermost() {
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting the const away is valid because the search starts from a non-const layer.
    return const_cast<ScreenLayer&>(std::as_const(*this).outermost());
}

const ScreenLayer& ScreenLayer::outermost() const {
    const ScreenLayer* outer = this;
    // Goes on to the root instead of stopping at the first match, and steps over plain nodes. An
    // overlay inside an overlay thus finds the screen, and a layer with no screen above it finds
    // itself.
    for (const stage::Node* node = getParent(); node; node = node->getParent())
        if (const auto* layer = dynamic_cast<const ScreenLayer*>(node))
            outer = layer;
    return *outer;
}

bool ScreenLayer::isLeaving() const {
    if (outermost().m_leaving)
        return true;
    // A scene this screen's timers still run in while a transition shows the next one.
    const stage::Node* top = this;
    while (top->getParent())
        top = top->getParent();
    // A layer not yet placed in a scene does not count as leaving, so a screen still being built
    // can already ask to leave.
    return dynamic_cast<const stage::Scene*>(top) && top != stage::Director::shared().runningScene();
}

bool ScreenLayer::beginLeaving() {
    if (isLeaving())
        return false;
    ScreenLayer& outer = outermost();
    // Nothing here sets this back to false: once claimed, the way out stays taken for the layer's
    // life.
    outer.m_leaving = true;
    outer.m_leftInKeyPass = dispatcher().keyPassCount();
    return true;
}

void ScreenLayer::leaveBy(const Route& route) {
    // Capturing the route by reference works because leaveWith() runs the function before it
    // returns.
    leaveWith([&route] { changeScene(route); });
}

void ScreenLayer::goBy(const Route& route) {
    if (beginLeaving())
        changeScene(route);
}

// The way out is claimed now, but the scene changes only when the action runs. The caller must run
// it, because later requests are already refused. The route is copied since the action outlives
// this call. A refused request still gets an action, an empty one, so the caller's sequence needs
// no special case.
stage::Action* ScreenLayer::leaveLater(const Route& route) {
    if (!beginLeaving())
        return stage::CallFunc::create([] {});
    return stage::CallFunc::create([route] { changeScene(route); });
}

void ScreenLayer::leaveWith(const std::function<void()>& change) {
    // Checked before the switches, so a refused request leaves the input as it was.
    if (!beginLeaving())
        return;
    TouchOff();
    DisableKeyBack();
    change();
}

void ScreenLayer::squeezeForTall(bool tall, std::initializer_list<stage::Node*> stretched) {
    if (!tall)
        return;
    // The two factors cancel out: a background 1000 units high shrinks to 800 with the layer, and
    // 1.25 brings it back to 1000. This holds for direct children whose own vertical scale was 1,
    // since setScaleY() replaces the old value.
    setScaleY(0.8f);
    for (stage::Node* node : stretched)
        node->setScaleY(1.25f);
}

stage::Vec2 ScreenLayer::toLayerSpace(const stage::Touch* touch) const {
    // Touches arrive in design units with the origin bottom-left; the layer may be squeezed or its
    // scene shrunk for a banner, so go through the whole transform.
    return convertToNodeSpace(touch->location());
}

bool ScreenLayer::handleTouchBegan(stage::Touch* touch) {
    Touch_Point = toLayerSpace(touch);
    // A walk that ends in Done claims the touch, and the screen's own onTouchBegan() does not see
    // it.
    if (m_taps.walk(*this, Touch_Point) == TapTable::Walk::Done)
        return true;
    return onTouchBegan(touch);
}

void ScreenLayer::handleTouchMoved(stage::Touch* touch) {
    Touch_Point = toLayerSpace(touch);
    onTouchMoved(touch);
}

void ScreenLayer::handleTouchEnded(stage::Touch* touch) {
    Touch_Point = toLayerSpace(touch);
    switch (m_input.touchUpLog) {
    case TouchUpLog::None:
        break;
    case TouchUpLog::Plain:
        stage::log(kLogTag, "Vec2(%.0f,%.0f)", Touch_Point.x, Touch_Point.y);
        break;
    case TouchUpLog::Padded:
        // Pads each number to three places: the point (5, 12) gives "Vec2(  5, 12)", where the
        // plain form gives "Vec2(5,12)".
        stage::log(kLogTag, "Vec2(%3.0f,%3.0f)", Touch_Point.x, Touch_Point.y);
        break;
    }
    onTouchEnded(touch);
}

void ScreenLayer::handleKeyReleased(stage::KeyCode code) {
    if (code != stage::KeyCode::Back || stage::Director::shared().transition())
        return;
    // A way out taken before this key pass (a button's press, a timer) owns the screen's exit; one
    // taken in this pass does not silence the rest of it (an overlay leaves, then the screen below
    // only switches its input off).
    const ScreenLayer& outer = outermost();
    // If an overlay leaves in key pass 7, the screen below still gets its onBackKey() in pass 7,
    // but a press in pass 8 is dropped. A screen whose scene is merely no longer running has no
    // claim recorded and is dropped at once.
    if (isLeaving() && !(outer.m_leaving && outer.m_leftInKeyPass == dispatcher().keyPassCount()))
        return;
    onBackKey();
}

// By default a touch that no tap has ended is claimed, which is what lets its moves and its
// release reach this layer.
bool ScreenLayer::onTouchBegan(stage::Touch*) {
    return true;
}

void ScreenLayer::onTouchMoved(stage::Touch*) {}

void ScreenLayer::onTouchEnded(stage::Touch*) {}

// A screen that does not override this ignores the back key.
void ScreenLayer::onBackKey() {}
