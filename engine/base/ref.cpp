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

void AutoreleasePool::drain() {
    // Swapping keeps the capacity of both lists, so a steady frame allocates nothing here.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining)
        object->release();
    m_draining.clear();
}

} // namespace stage
