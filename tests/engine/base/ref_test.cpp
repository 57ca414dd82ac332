/*
 * Follows reference counts from creation to deletion, by hand, through RefPtr and through the
 * shared autorelease pool. A new object starts with one reference, and the test objects add to an
 * outside counter when they die, so a deletion can be seen after the object is gone.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(RefTest, TheLastReleaseDeletesTheObject) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    object->retain();
    EXPECT_EQ(object->referenceCount(), 2u);
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, RefPtrHoldsOneReferencePerHandle) {
    int destroyed = 0;
    {
        // adopt takes over the reference the new object was born with; adding another would make
        // the count 2 and leak the object.
        RefPtr<Counted> first = RefPtr<Counted>::adopt(new Counted(&destroyed));
        EXPECT_EQ(first->referenceCount(), 1u);
        RefPtr<Counted> copy = first;
        EXPECT_EQ(first->referenceCount(), 2u);
        // A move hands the reference on, so the count stays 2 and the source is left empty.
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(first->referenceCount(), 2u);
        first.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(moved->referenceCount(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, ThePoolFreesAnAutoreleasedObjectAtTheDrainUnlessRetained) {
    AutoreleasePool& pool = AutoreleasePool::shared();
    // The pool is shared, so leftovers are drained first to make the sizes below exact.
    pool.drain();
    int destroyed = 0;
    autoreleased(new Counted(&destroyed));
    // The handle adds a second reference. The drain drops the pool's one, so this object outlives
    // it and goes at the reset.
    RefPtr<Counted> kept = autoreleased(new Counted(&destroyed));
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(destroyed, 0);
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.size(), 0u);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(RefTest, AnObjectAutoreleasedDuringADrainWaitsForTheNextOne) {
    AutoreleasePool& pool = AutoreleasePool::shared();
    pool.drain();
    int destroyed = 0;
    class Chain : public Counted {
    public:
        Chain(int* destroyed, Counted* next) : Counted(destroyed), m_next(next) {}
        // This runs in the middle of a drain and puts the next object into the pool being drained.
        // That object must wait, hence one deletion and a pool size of 1 after the first drain.
        ~Chain() override { m_next->autorelease(); }

    private:
        Counted* m_next;
    };
    autoreleased(new Chain(&destroyed, new Counted(&destroyed)));
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace stage
