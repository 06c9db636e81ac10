#include "base/Ref.h"

#include <cassert>

namespace eng {

namespace {
std::vector<Ref*>& poolObjects() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* ref) {
    poolObjects().push_back(ref);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(poolObjects());
    for (Ref* ref : batch) ref->release();
}

std::size_t AutoreleasePool::pending() {
    return poolObjects().size();
}

}  // namespace eng
