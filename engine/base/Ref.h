#pragma once
// Intrusive reference counting with a per-frame autorelease pool.
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    // Hands one reference to the pool; it is released when the pool drains (end of frame).
    Ref* autorelease();
    unsigned referenceCount() const { return refCount_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    unsigned refCount_ = 1;
};

class AutoreleasePool {
  public:
    static void add(Ref* ref);
    // Releases every object added since the last drain (objects added while draining wait for the next one).
    static void drain();
    static std::size_t pending();
};

// Allocates T, runs its init(args...) and hands the object to the autorelease pool; nullptr when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// An owning reference held in a member.
template <class T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit on purpose
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~Ptr() { reset(); }
    Ptr& operator=(T* p) {
        if (p) p->retain();
        reset();
        p_ = p;
        return *this;
    }
    Ptr& operator=(const Ptr& o) { return *this = o.p_; }
    Ptr& operator=(Ptr&& o) noexcept {
        if (this != &o) {
            reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    void reset() {
        if (p_) {
            T* old = p_;
            p_ = nullptr;
            old->release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT

  private:
    T* p_ = nullptr;
};

}  // namespace eng
