#pragma once
// A single-line text field. A tap makes it the focused text-input receiver (the host then sends typed
// text, IME text included); return, a tap elsewhere or focus moving to another field ends the editing.
#include <string>

#include "input/TextInput.h"
#include "scene/Layer.h"
#include "sprites/Scale9Sprite.h"
#include "text/Label.h"

namespace eng {

class TextField;

enum class ReturnKeyType { Default, Done, Send, Search, Go };
enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
// The usual numeric values: 0 password, 1 sensitive, 2 capitalise each word, 3 each sentence, 4 all.
enum class InputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAll = 4
};

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual void editingDidBegin(TextField* field) { (void)field; }
    virtual void textChanged(TextField* field, const std::string& text) {
        (void)field;
        (void)text;
    }
    virtual void editingDidEnd(TextField* field) { (void)field; }
    virtual void returnPressed(TextField* field) { (void)field; }
};

class TextField : public Layer, public TextInputReceiver {
  public:
    // A field of `size`, with an optional stretchable background sized to it.
    static TextField* create(const Size& size, Scale9Sprite* background = nullptr);
    static TextField* create(const Size& size, const std::string& backgroundFile);
    bool init() override;
    bool init(const Size& size, Scale9Sprite* background);
    ~TextField() override;

    const char* className() const override { return "TextField"; }
    // What the field shows: the text (masked for passwords) or else the placeholder.
    std::string displayedText() const override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { setFont(name, fontSize_); }
    void setFontSize(float size) { setFont(fontName_, size); }
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    // At most `chars` characters (code points) can be typed; 0 or less is no limit.
    void setMaxLength(int chars) { maxLength_ = chars; }
    void setReturnType(ReturnKeyType type) { returnType_ = type; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    void setInputFlag(int flag);
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }

    // Takes or gives up the text input focus.
    void attachWithIME();
    void detachWithIME();
    bool isEditing() const { return editing_; }

    // TextInputReceiver.
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void returnKey() override;

    bool touchBegan(Touch* touch) override;
    bool claimsTouchAt(const Vec2& designPoint) override;
    void touchEnded(Touch* touch) override;
    void visit(Renderer* renderer, const DrawState& parentState) override;
    void onExit() override;

    TextField() = default;

  private:
    void refresh();
    void endEditing();
    bool accepts(unsigned codePoint) const;
    bool containsTouch(Touch* touch) const;

    std::string text_, placeholder_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 24;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_ = Color3B(160, 160, 160);
    int maxLength_ = 0;
    ReturnKeyType returnType_ = ReturnKeyType::Default;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::InitialCapsSentence;
    TextFieldDelegate* delegate_ = nullptr;
    Ptr<Scale9Sprite> background_;
    Ptr<Label> label_;
    Ptr<Node> caret_;
    bool editing_ = false;
    float blink_ = 0;
};

}  // namespace eng
