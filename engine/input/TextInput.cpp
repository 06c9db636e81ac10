/*
 * Holds one focused receiver and forwards the host's text and keys to it, telling the keyboard
 * hook when focus appears or goes.
 */
#include "input/TextInput.h"

namespace eng {

void TextInputDispatcher::attach(TextInputReceiver* receiver) {
    bool was = focused_ != nullptr;
    focused_ = receiver;
    // Moving the focus straight from one receiver to another does not call the hook.
    if (hook_ && (receiver != nullptr) != was) hook_(receiver != nullptr);
}

void TextInputDispatcher::detach(TextInputReceiver* receiver) {
    // A receiver that has already lost the focus cannot clear its successor's.
    if (focused_ != receiver || !receiver) return;
    focused_ = nullptr;
    if (hook_) hook_(false);
}

bool TextInputDispatcher::insertText(const std::string& utf8) {
    if (!focused_) return false;
    focused_->insertText(utf8);
    return true;
}

bool TextInputDispatcher::deleteBackward() {
    if (!focused_) return false;
    focused_->deleteBackward();
    return true;
}

bool TextInputDispatcher::returnKey() {
    if (!focused_) return false;
    focused_->returnKey();
    return true;
}

}  // namespace eng
