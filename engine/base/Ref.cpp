#include "base/Ref.h"

#include <cassert>

namespace eng {

namespace {
// Never destroyed, like the director: what is still pending when the program ends stays reachable.
std::vector<Ref*>& poolObjects() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}
}  // namespace

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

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
