#pragma once
// The services of the current engine context. eng::Engine (context/Engine.h) fills these slots while it
// is current; each service's instance() reads its slot. A service asked for while no engine exists is a
// fault of the program: it is logged and the process stops.
namespace eng {

[[noreturn]] void noEngineContext(const char* service);

template <class T>
class ContextSlot {
  public:
    static T& get(const char* service) {
        if (!current_) noEngineContext(service);
        return *current_;
    }
    static T* find() { return current_; }
    static void set(T* object) { current_ = object; }

  private:
    static inline T* current_ = nullptr;
};

}  // namespace eng
