#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace stage {

// Intrusively counted object. `create()` factories hand out objects owned by the autorelease pool,
// which lets go of them at the end of the frame unless someone retained them meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_referenceCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the autorelease pool; returns this for chaining in factories.
    Ref* autorelease();
    std::uint32_t referenceCount() const { return m_referenceCount; }

    // Objects alive now, of every kind: 0 once an engine that owned them all has gone.
    static std::size_t liveCount() { return s_live; }

protected:
    Ref() { ++s_live; }
    virtual ~Ref() { --s_live; }

private:
    // One thread, so a plain counter.
    static inline std::size_t s_live = 0;
    std::uint32_t m_referenceCount = 1;
};

// Releases its objects when drained: once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object) { m_objects.push_back(object); }
    // NOTE: a destructor run here may autorelease new objects; they wait for the next drain.
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

// Owning handle for Ref objects, used by engine containers.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over a reference the caller already holds (no retain).
    static RefPtr adopt(T* object) {
        RefPtr result;
        result.m_object = object;
        return result;
    }

    void reset() {
        if (T* object = std::exchange(m_object, nullptr))
            object->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const = default;
    bool operator==(const T* other) const { return m_object == other; }

private:
    T* m_object = nullptr;
};

// Hands a new object to the autorelease pool, as `create()` factories return it:
// `return autoreleased(new Sprite(...));` (inside the class, so protected constructors are fine).
template <typename T> T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

} // namespace stage
