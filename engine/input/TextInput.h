#pragma once
// Text input: the host sends typed text, backspace and return to the focused receiver (a text field).
#include <functional>
#include <string>

#include "base/Types.h"

namespace eng {

class TextInputReceiver {
  public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnKey() = 0;
};

class TextInputDispatcher {
  public:
    // Focus moves to `receiver` (a receiver attaches itself when tapped); the keyboard hook hears of it.
    void attach(TextInputReceiver* receiver);
    // Drops the focus if `receiver` holds it (call from the receiver's destructor or onExit).
    void detach(TextInputReceiver* receiver);
    TextInputReceiver* focused() const { return focused_; }

    // Host side. Each returns false when no receiver has the focus.
    bool insertText(const std::string& utf8);
    bool deleteBackward();
    bool returnKey();

    // Told true when a receiver takes the focus, false when none has it (the host opens or closes
    // its on-screen keyboard or text input).
    void setKeyboardHook(std::function<void(bool open)> hook) { hook_ = std::move(hook); }

    // Where the focused receiver shows the typed text (window pixels, origin top-left): the host's input
    // method puts its candidates beside it.
    void setInputArea(const Rect& windowArea) {
        if (areaHook_) areaHook_(windowArea);
    }
    void setInputAreaHook(std::function<void(const Rect& windowArea)> hook) { areaHook_ = std::move(hook); }

  private:
    TextInputReceiver* focused_ = nullptr;
    std::function<void(bool)> hook_;
    std::function<void(const Rect&)> areaHook_;
};

}  // namespace eng
