#pragma once

#include "engine/base/ref.h"

namespace stage {

class Node;

// Something that receives input for a node. Registered with the event dispatcher, which asks the
// listeners in the order their nodes are drawn, top first.
class EventListener : public Ref {
public:
    enum class Type { Touch, Key };

    Type type() const { return m_type; }

    // A disabled listener receives nothing; the others still do.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The node it listens for; null before registration and after removal (or the node's end).
    Node* node() const { return m_node; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    Node* m_node = nullptr;
};

} // namespace stage
