#pragma once
// Intrusive reference counting with a per-frame autorelease pool.
#include <cstddef>
#include <memory>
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
    template <class T>
    friend class WeakRef;
    // Shared with the weak handles to this object; false once it is destroyed. Made on first use.
    const std::shared_ptr<bool>& aliveFlag() {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }
    unsigned refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// A handle that does not keep its object alive and answers null once the object is gone: for callbacks
// and timers that may outlive the node they call (an action of another node, a store's handler).
template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    explicit WeakRef(T* object) : object_(object) {
        if (object) alive_ = static_cast<Ref*>(object)->aliveFlag();
    }
    // The object, or nullptr when it was destroyed (or none was given).
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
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
