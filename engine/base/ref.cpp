#include "engine/base/ref.h"

#include <cassert>

namespace stage {

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    // NOTE: never destroyed, so objects still waiting at exit stay reachable instead of being dropped
    // by a pool that died before them (the leak checker would count them as lost).
    static AutoreleasePool* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::drain() {
    // Swapping keeps the capacity of both lists, so a steady frame allocates nothing here.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining)
        object->release();
    m_draining.clear();
}

} // namespace stage
