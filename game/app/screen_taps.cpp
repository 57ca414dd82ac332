#include "app/screen_taps.h"

#include "app/ScreenLayer.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint8_t kLit = 255;

bool hits(const ScreenLayer& screen, const stage::Node& node, stage::Vec2 point) {
    const stage::Node* parent = node.getParent();
    // A node inside a child layer or a sprite is tested in that parent's space.
    const stage::Vec2 at =
        parent && parent != &screen ? parent->convertToNodeSpace(screen.convertToWorldSpace(point)) : point;
    const stage::Rect box = node.getBoundingBox();
    return box.contains(at);
}

bool asked(const Tap& tap) {
    const stage::Node& node = *tap.node;
    if (tap.onlyLit && node.getOpacity() != kLit)
        return false;
    if (tap.onlyVisible && !node.isVisible())
        return false;
    if (tap.onlyIdle && node.getNumberOfRunningActions() > 0)
        return false;
    if (tap.onlyWithArea) {
        const stage::Rect box = node.getBoundingBox();
        if (box.size.width <= 0.0f || box.size.height <= 0.0f)
            return false;
    }
    return !tap.when || tap.when();
}

} // namespace

bool TapTable::declares(const stage::Node* node) const {
    return std::any_of(m_taps.begin(), m_taps.end(), [node](const Tap& tap) { return tap.node == node; });
}

TapTable::Walk TapTable::walk(ScreenLayer& screen, stage::Vec2 point) const {
    bool busyAsked = false;
    // By index: an act may add taps.
    for (std::size_t i = 0; i < m_taps.size(); ++i) {
        const Tap& tap = m_taps[i];
        if (!tap.whileBusy && !busyAsked) {
            busyAsked = true;
            if (screen.isBusy())
                return Walk::Done;
        }
        // Heard while busy, but not once the screen is on its way out.
        if (tap.whileBusy && screen.isLeaving())
            continue;
        if (!asked(tap) || !hits(screen, *tap.node, point))
            continue;
        const bool ends = tap.ends;
        if (tap.inputOff)
            screen.TouchOff();
        // A copy: the act may add taps, which moves the table.
        const std::function<void()> act = tap.act;
        act();
        if (ends)
            return Walk::Done;
    }
    if (!busyAsked && screen.isBusy())
        return Walk::Done;
    return Walk::Open;
}
