#pragma once
// A prompt that speaks to the hand the player last used: under the mouse or a finger its own words
// ("点击继续"); under the keyboard each key's cap beside a short word ("Enter 继续"); under a
// controller the button's round glyph ("Ⓐ 继续"). It changes as soon as the player changes hands, and
// may sit on a plate that follows its width.
#include <string>
#include <vector>

#include "menu/FocusNavigator.h"
#include "scene/Node.h"

class KeyHint : public eng::Node {
  public:
    enum class Action { Press, Back, Menu, TabPrevious, TabNext, Delete };
    struct Part {
        Action action;
        std::string words;
    };

    // `pointerWords` shows alone under the pointer (nothing shows then when it is empty); `parts` under
    // keys and controllers, a glyph and its words each, in a row. Anchored at its middle.
    static KeyHint* create(const std::string& pointerWords, std::vector<Part> parts, float fontSize,
                           const eng::Color3B& colour);
    // Puts the row on a stretched plate `padding` wider than the row on each side, at least `minWidth`.
    void setPlate(const std::string& picture, float padding, float minWidth);

    // What a glyph says for `action`: the key's name on the keyboard ("Enter", "Esc"), the button's
    // letter on a controller ("A", "B", "LB"); empty under the pointer.
    static std::string glyphText(Action action, eng::InputDevice device);
    // The hand the prompt shows now.
    eng::InputDevice shownFor() const { return shown_; }

    const char* className() const override { return "KeyHint"; }
    void update(float dt) override;

    static constexpr const char* kKeyCap = "glyph_key.png";
    static constexpr const char* kPadButton = "glyph_button.png";

  private:
    void rebuild(eng::InputDevice device);
    eng::Node* glyph(Action action, eng::InputDevice device) const;

    std::string pointerWords_;
    std::vector<Part> parts_;
    float fontSize_ = 24;
    eng::Color3B colour_;
    std::string plate_;
    float platePadding_ = 0, plateMinWidth_ = 0;
    eng::InputDevice shown_ = eng::InputDevice::Pointer;
};
