#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Action;
class NodeObserver;
class Renderer;
class Texture;

// Timer callbacks get the time since they last fired (or since they were scheduled).
using TimerCallback = std::function<void(float dt)>;

// An element of the scene graph. Position is where the anchor point lies in the parent; scale and
// rotation (degrees, clockwise) apply about the anchor. Opacity and tint belong to the node alone.
// Nodes are reference counted: create() hands out autoreleased nodes and a parent retains its children.
class Node : public Ref {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    static constexpr int kInvalidTag = -1;

    static Node* create();

    // Nodes alive now, of every kind (a running count, like Ref::liveCount()).
    static std::size_t liveCount() { return s_live; }

    // Second step of the factories; false makes the factory drop the object.
    virtual bool init() { return true; }

    // --- geometry ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Normalised: (0, 0) lower-left, (1, 1) upper-right of the content box.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    // When set, the position names the lower-left corner while scale and rotation still turn about the
    // anchor (scenes and layers: placed by their corner, squeezed about their centre).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    // The horizontal scale (the uniform one when both agree).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }

    // The node's own content box (children not included) with its transform, axis aligned, in the
    // parent's space.
    Rect getBoundingBox() const;

    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // World = the space of the root of the tree (the scene's parent space: design units on screen).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

    // --- appearance (never cascaded to children) ---
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B color) { m_color = color; }
    Color3B getColor() const { return m_color; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    // Children draw by local z, then by the order they were added. A changed z counts as a fresh
    // arrival: the child goes last among the siblings of its new z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Across the whole tree: entries of higher global z draw later (on top), ties keep tree order.
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }

    // --- tree ---
    void addChild(Node* child) { addChild(child, child->m_localZOrder, child->m_tag); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->m_tag); }
    void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Sorted in drawing order. NOTE: the reference is valid until the tree changes; a child removed
    // meanwhile leaves a null slot in it until the next call.
    const std::vector<RefPtr<Node>>& getChildren() const {
        settleChildren();
        return m_children;
    }
    std::size_t getChildrenCount() const { return m_children.size() - m_childHoles; }
    Node* getParent() const { return m_parent; }

    // A removed node stays alive until the end of the frame (the autorelease pool takes it over), so
    // plain pointers held by the game stay valid while the frame runs. Cleanup stops its actions and
    // timers (and its children's).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    // --- running state ---
    // Entered with a running scene (or when added to a running parent): held actions and timers start.
    // Overrides call the base first.
    virtual void onEnter();
    // Leaving the running tree pauses the node's actions and timers. Overrides call the base.
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // The window now shows another part of the design plane (the director tells every node of its
    // scenes); a node laid out from the visible area places itself again.
    virtual void onVisibleAreaChanged() {}
    // Stops actions and timers of this node and its children.
    virtual void cleanup();

    // --- actions ---
    // Takes the action over (retains it) and starts it on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ---
    // Calls update(dt) every frame; lower priorities first, ties in order of scheduling.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Interval 0 fires every frame; the callback fires 1 + repeat times (kRepeatForever: until
    // unscheduled), first after `delay` if it is positive, else after one interval. Scheduling the
    // same key again replaces the old timer.
    void schedule(TimerCallback callback, std::string_view key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(TimerCallback callback, float delay, std::string_view key);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Stops the update and every timer of this node; actions keep running.
    void unscheduleAllCallbacks();

    // Holds (or releases) this node's actions, timers and update.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    virtual void update(float dt) {}

    // Draws the node's own content; `toScene` maps node space to the scene's space. Node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& toScene) {}
    // What draw() leaves on a frame, for skipping what is hidden: whether it draws nothing outside the
    // content box (and nothing else happens in it), and a rectangle of its own space that it covers
    // with opaque pixels, hiding what was drawn there before (false: none).
    virtual bool drawsInsideContentBox() const { return false; }
    virtual bool opaqueBox(Rect& box) const { return false; }
    // Does ahead what its first draw would do (a picture uploaded, a text rasterised) and returns the
    // bytes that moved, so a screen coming in can be readied a little each frame. Waits for nothing.
    virtual std::size_t prepareToDraw(Renderer& renderer) { return 0; }

    // Frame animations show a picture through this; nodes with a picture (sprites) override it.
    virtual void setDisplayTexture(Texture* texture) {}

    // The class name without namespaces ("Sprite", "LoadingScreen"), for tree dumps and scene checks.
    virtual std::string className() const;

    static void addObserver(NodeObserver* observer);
    static void removeObserver(NodeObserver* observer);

protected:
    Node();
    ~Node() override;

private:
    static inline std::size_t s_live = 0;

    void appendChild(Node* child);
    void vacateSlot(Node* child);
    void detachChild(Node* child, bool cleanup);
    // Compacts the slots left by removed children and merges the unsorted newcomers into place.
    void settleChildren() const;
    std::vector<RefPtr<Node>> settledChildrenCopy() const;

    // What actions touch every frame comes first, on the object's first cache line.
    Vec2 m_position;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    mutable bool m_transformDirty = true;
    bool m_visible = true;
    bool m_running = false;
    // Actions and timers of a node outside a running scene are held until it is entered.
    bool m_paused = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_ignoreAnchorForPosition = false;
    // Set once anything was scheduled or an action run, so nodes that never did skip the scheduler's
    // or the action manager's tables entirely (most removed nodes used neither).
    bool m_usedScheduler = false;
    bool m_usedActions = false;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_globalZOrder = 0.0f;
    int m_localZOrder = 0;
    int m_tag = kInvalidTag;
    std::uint64_t m_orderOfArrival = 0;

    mutable AffineTransform m_transform;

    Node* m_parent = nullptr;
    // Where this node sits in its parent's m_children (kept true through every change of the list).
    std::size_t m_indexInParent = 0;
    // Removal leaves a null slot and additions append, so both cost O(1) however many children there
    // are; the list is compacted and sorted (by z, then arrival) once, when it is next read.
    mutable std::vector<RefPtr<Node>> m_children;
    // The first m_sortedChildren slots are in drawing order (holes aside); the rest arrived since.
    mutable std::size_t m_sortedChildren = 0;
    mutable std::size_t m_childHoles = 0;
};

} // namespace stage
