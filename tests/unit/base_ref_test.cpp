/*
 * Checks who keeps an object alive by counting the living instances in a static counter. New
 * objects are held by the autorelease pool until it drains; after that only retain() or a Ptr
 * keeps them, and a WeakRef merely observes.
 */
#include <gtest/gtest.h>

#include "base/Ref.h"

namespace {
struct Counted : eng::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};
int Counted::alive = 0;
}  // namespace

TEST(Autorelease, FreesWhatNobodyRetainedAndKeepsWhatIsRetained) {
    // Empties the pool of anything left from before, so the drain below concerns just these two
    // objects.
    eng::AutoreleasePool::drain();
    Counted* dropped = eng::createObject<Counted>();
    Counted* kept = eng::createObject<Counted>();
    ASSERT_NE(dropped, nullptr);
    kept->retain();
    EXPECT_EQ(Counted::alive, 2);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(Counted::alive, 1);
    // The pool's claim is gone and the one from retain() remains, so a single release() frees it.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Autorelease, PtrHoldsAReferenceUntilReset) {
    eng::Ptr<Counted> held = eng::createObject<Counted>();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(Counted::alive, 1);
    held.reset();
    EXPECT_EQ(Counted::alive, 0);
}

// A weak handle answers null once its object is gone, and never keeps it alive.
TEST(WeakRef, AnswersNullOnceTheObjectIsGone) {
    eng::Ptr<Counted> held = eng::createObject<Counted>();
    eng::AutoreleasePool::drain();
    eng::WeakRef<Counted> weak(held.get());
    eng::WeakRef<Counted> copy = weak;
    EXPECT_EQ(weak.get(), held.get());
    EXPECT_EQ(held->referenceCount(), 1u);
    held.reset();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(weak.get(), nullptr);
    // The copy was made while the object lived, yet it goes null with the original handle.
    EXPECT_FALSE(copy);
    EXPECT_EQ(eng::WeakRef<Counted>().get(), nullptr);
}
