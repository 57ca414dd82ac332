/*
 * Drives a wrapped interval action through a curve. Only the Ease keeps time: its inherited step()
 * calls update(), which passes curved progress straight to the inner update(). The inner step() is
 * not used, so the inner action neither counts time nor marks itself done.
 */
#include "engine/action/ease.h"

#include "engine/action/easing.h"

namespace stage {

Ease* Ease::make(IntervalAction* action, Curve curve, float parameter) {
    // Checked here because the constructor reads the action's duration.
    if (!action)
        return nullptr;
    return autoreleased(new Ease(action, curve, parameter));
}

Ease* Ease::in(IntervalAction* action, float rate) {
    return make(action, easing::in, rate);
}

Ease* Ease::out(IntervalAction* action, float rate) {
    return make(action, easing::out, rate);
}

Ease* Ease::inOut(IntervalAction* action, float rate) {
    return make(action, easing::inOut, rate);
}

Ease* Ease::sineInOut(IntervalAction* action) {
    // A lambda without captures converts to the plain function pointer that Curve needs; the 0
    // passed as parameter is ignored.
    return make(
        action, [](float t, float) { return easing::sineInOut(t); }, 0.0f);
}

Ease* Ease::backIn(IntervalAction* action) {
    return make(
        action, [](float t, float) { return easing::backIn(t); }, 0.0f);
}

Ease* Ease::backOut(IntervalAction* action) {
    return make(
        action, [](float t, float) { return easing::backOut(t); }, 0.0f);
}

Ease* Ease::backInOut(IntervalAction* action) {
    return make(
        action, [](float t, float) { return easing::backInOut(t); }, 0.0f);
}

Ease* Ease::bounceOut(IntervalAction* action) {
    return make(
        action, [](float t, float) { return easing::bounceOut(t); }, 0.0f);
}

Ease* Ease::elasticIn(IntervalAction* action, float period) {
    return make(action, easing::elasticIn, period);
}

Ease* Ease::elasticOut(IntervalAction* action, float period) {
    return make(action, easing::elasticOut, period);
}

Ease* Ease::elasticInOut(IntervalAction* action, float period) {
    return make(action, easing::elasticInOut, period);
}

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Lets the inner action record its starting values, such as the node's position, before the
    // first update.
    m_action->startWithTarget(target);
}

void Ease::update(float t) {
    m_action->update(m_curve(t, m_parameter));
}

void Ease::stop() {
    // The inner action holds its own pointer to the node, so it has to be told to let go as well.
    m_action->stop();
    IntervalAction::stop();
}

} // namespace stage
