#pragma once

namespace stage {

class Node;

// Told about every node's enter, exit and destruction; the event dispatcher uses it to keep its
// per-node listeners right. Observers must outlive their registration (Node::removeObserver).
class NodeObserver {
public:
    virtual ~NodeObserver() = default;

    virtual void nodeEntered(Node* node) {}
    virtual void nodeExited(Node* node) {}
    // Called at the start of the node's destructor; the node must not be used afterwards.
    virtual void nodeDestroyed(Node* node) {}
};

} // namespace stage
