#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/core/event_listener.h"
#include "engine/core/touch.h"
#include "engine/platform/key_code.h"
#include "engine/platform/touch_phase.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/internal/node_observer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

namespace stage {

class EventListenerTouch;

// Hands touches and keys to the listeners of a scene. Listeners belong to nodes and are asked in the
// order the nodes are drawn, from the top (children above their parent, later siblings above earlier
// ones, higher global z above lower); hidden nodes still listen, as only their drawing is hidden.
//
// A touch goes from listener to listener until one claims it in onTouchBegan while swallowing; a
// claim without swallowing lets it go on. Moves, the end and a cancel go only to the claimers, even
// when the finger leaves the node; when a claimer's node leaves the scene the rest of the touch is
// dropped for it. A key goes to every live key listener, top first, in one pass. The global switch
// (setEnabled) is read once at the start of each pass, so a handler that turns it off does not stop
// the others of the same pass.
class EventDispatcher final : public NodeObserver {
public:
    static EventDispatcher& shared();

    EventDispatcher();
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed or its node is destroyed. A listener
    // serves one node; adding it again is ignored.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeAllListeners();
    std::size_t listenerCount() const { return m_listenerCount; }
    // The node has an enabled touch listener of its own (tools that look for what can be touched).
    bool hasTouchListener(const Node* node) const;

    // The program-wide input switch: while off, no listener hears anything.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Delivers to the listeners whose nodes are in `root`'s tree and running.
    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location);
    void dispatchKey(Node* root, KeyCode code, bool pressed);
    // Key passes begun so far, switched off or not: a handler can tell its own pass from an earlier one.
    std::uint64_t keyPassCount() const { return m_keyPasses; }

    // Forgets every touch in progress without telling the claimers.
    void dropTouches();

    void nodeDestroyed(Node* node) override;

private:
    struct ActiveTouch {
        bool inUse = false;
        Touch touch;
        std::vector<RefPtr<EventListener>> claimers;
    };
    ActiveTouch* findTouch(int id);
    ActiveTouch& startTouch(int id, Vec2 location);
    void began(Node* root, ActiveTouch& active);
    void followUp(ActiveTouch& active, TouchPhase phase);
    static void release(ActiveTouch& active);
    // Fills `out` with the live listeners of the type under `root`, top first.
    void collect(Node* root, EventListener::Type type, std::vector<RefPtr<EventListener>>& out);
    void detach(EventListener* listener);

    std::unordered_map<const Node*, std::vector<RefPtr<EventListener>>> m_byNode;
    std::size_t m_listenerCount = 0;
    bool m_enabled = true;
    std::uint64_t m_keyPasses = 0;

    // Reused every pass so dispatch allocates nothing once warm.
    std::deque<ActiveTouch> m_touches;
    DrawOrder m_order;
    std::vector<RefPtr<EventListener>> m_scratch;
};

} // namespace stage
