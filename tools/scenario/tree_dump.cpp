/*
 * Writes a node tree as nested JSON by walking it depth first with one shared writer. Each node
 * opens its object, writes its own values, then recurses into its children before closing, so the
 * nesting of calls is the nesting of the output.
 */
#include "scenario/tree_dump.h"

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace scenario {

namespace {

void writePair(stage::JsonWriter& out, float x, float y) {
    out.beginArray().value(x).value(y).endArray();
}

void writeNode(stage::JsonWriter& out, const stage::Node& node) {
    out.beginObject();
    out.key("class").value(node.className());
    // Nodes that are not sprites, and sprites without an image name, get no image key.
    if (const auto* sprite = dynamic_cast<const stage::Sprite*>(&node)) {
        if (!sprite->getImageName().empty())
            out.key("image").value(sprite->getImageName());
    }
    // Unlike the image, a label's text is written even when empty.
    if (const auto* label = dynamic_cast<const stage::Label*>(&node))
        out.key("text").value(label->getString());

    out.key("position");
    writePair(out, node.getPositionX(), node.getPositionY());
    out.key("anchor");
    writePair(out, node.getAnchorPoint().x, node.getAnchorPoint().y);
    out.key("scale");
    writePair(out, node.getScaleX(), node.getScaleY());
    out.key("rotation").value(node.getRotation());
    out.key("opacity").value(static_cast<int>(node.getOpacity()));
    const stage::Color3B color = node.getColor();
    out.key("color").beginArray().value(static_cast<int>(color.r)).value(static_cast<int>(color.g));
    out.value(static_cast<int>(color.b)).endArray();
    out.key("visible").value(node.isVisible());
    out.key("tag").value(node.getTag());
    out.key("z").value(node.getLocalZOrder());

    const stage::Size size = node.getContentSize();
    // Maps the node's own rectangle, with its corner at 0, 0, through the world transform;
    // position and scale above are the node's own values.
    const stage::Rect box =
        node.nodeToWorldTransform().applyToRect(stage::Rect(0.0f, 0.0f, size.width, size.height));
    out.key("box").beginArray().value(box.origin.x).value(box.origin.y);
    out.value(box.size.width).value(box.size.height).endArray();
    out.key("actions").value(node.getNumberOfRunningActions());

    // Written for leaves too, as an empty array.
    out.key("children").beginArray();
    for (const stage::RefPtr<stage::Node>& child : node.getChildren())
        writeNode(out, *child);
    out.endArray();
    out.endObject();
}

} // namespace

std::string dumpTree(const stage::Node& root) {
    stage::JsonWriter out;
    writeNode(out, root);
    return out.str();
}

} // namespace scenario
