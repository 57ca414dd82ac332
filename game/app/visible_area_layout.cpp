#include "app/visible_area_layout.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace {

// How much a box must grow about `centre` to cover `area`: 1 when it already does, or when it does not
// reach past the centre on some side (growing would never cover that side).
float growthToCover(const stage::Rect& box, stage::Vec2 centre, const stage::Rect& area) {
    const float reach[4] = {centre.x - box.minX(), box.maxX() - centre.x, centre.y - box.minY(),
                            box.maxY() - centre.y};
    const float need[4] = {centre.x - area.minX(), area.maxX() - centre.x, centre.y - area.minY(),
                           area.maxY() - centre.y};
    float growth = 1.0f;
    for (int side = 0; side < 4; ++side) {
        if (reach[side] <= 0.0f)
            return 1.0f;
        growth = std::max(growth, need[side] / reach[side]);
    }
    return growth;
}

// The node's box in scene coordinates.
stage::Rect sceneBox(const stage::Node& node) {
    const stage::Rect box = node.getBoundingBox();
    const stage::Node* parent = node.getParent();
    if (!parent)
        return box;
    const stage::AffineTransform toScene = parent->nodeToWorldTransform();
    const stage::Vec2 a = toScene.apply({box.minX(), box.minY()});
    const stage::Vec2 b = toScene.apply({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Moves the node so that its position, seen from the scene, is `to`.
void placeInScene(stage::Node& node, stage::Vec2 to) {
    const stage::Node* parent = node.getParent();
    node.setPosition(parent ? parent->convertToNodeSpace(to) : to);
}

// A vertical shift of `shift` scene units as a shift of the node's position.
float shiftInParent(const stage::Node& node, float shift) {
    const stage::Node* parent = node.getParent();
    if (!parent)
        return shift;
    return parent->convertToNodeSpace({0.0f, shift}).y - parent->convertToNodeSpace({0.0f, 0.0f}).y;
}

stage::Vec2 positionInScene(const stage::Node& node) {
    const stage::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// Grows the cover's box, as laid out before a growth of `applied`, to cover `visible`; returns the
// growth now applied.
float growCover(stage::Node& node, float applied, const stage::Rect& design, const stage::Rect& visible) {
    const stage::Vec2 centre{design.midX(), design.midY()};
    const stage::Rect now = sceneBox(node);
    const float back = 1.0f / applied;
    const stage::Rect laidOut(centre.x + (now.minX() - centre.x) * back,
                              centre.y + (now.minY() - centre.y) * back, now.size.width * back,
                              now.size.height * back);
    const float growth = growthToCover(laidOut, centre, visible);
    const float step = growth * back;
    if (step == 1.0f)
        return growth;
    const stage::Vec2 at = positionInScene(node);
    placeInScene(node, {centre.x + (at.x - centre.x) * step, centre.y + (at.y - centre.y) * step});
    node.setScale(node.getScaleX() * step, node.getScaleY() * step);
    return growth;
}

} // namespace

void VisibleAreaLayout::cover(std::initializer_list<stage::Node*> nodes) {
    add(Kind::Cover, nodes);
}

void VisibleAreaLayout::pinToTop(std::initializer_list<stage::Node*> nodes) {
    add(Kind::Top, nodes);
}

void VisibleAreaLayout::add(Kind kind, std::initializer_list<stage::Node*> nodes) {
    for (stage::Node* node : nodes)
        if (node && std::none_of(m_entries.begin(), m_entries.end(),
                                 [node](const Entry& entry) { return entry.node.get() == node; }))
            m_entries.push_back({stage::RefPtr<stage::Node>(node),
                                 kind,
                                 kind == Kind::Cover ? 1.0f : 0.0f,
                                 {node->getScaleX(), node->getScaleY()}});
}

void VisibleAreaLayout::apply(const stage::Rect& design, const stage::Rect& visible) {
    for (Entry& entry : m_entries) {
        stage::Node& node = *entry.node;
        switch (entry.kind) {
        case Kind::Cover: {
            // A scale the game set since is the cover as laid out now.
            if (stage::Vec2(node.getScaleX(), node.getScaleY()) != entry.scaleLeft)
                entry.applied = 1.0f;
            entry.applied = growCover(node, entry.applied, design, visible);
            entry.scaleLeft = {node.getScaleX(), node.getScaleY()};
            break;
        }
        case Kind::Top: {
            const float shift = visible.maxY() - design.maxY();
            // In the parent's units, which may be squeezed, and may have changed since the last apply
            // (an overlay built before it was added to its screen).
            const float local = shiftInParent(node, shift);
            const stage::Vec2 at = node.getPosition();
            node.setPosition(at.x, at.y + local - entry.applied);
            entry.applied = local;
            break;
        }
        }
    }
}
