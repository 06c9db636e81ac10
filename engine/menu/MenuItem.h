#pragma once
// Menu items: a node with an enabled flag, a selected state while the finger is on it, and a callback
// taking the sender. Images and labels are plain nodes, so any node (sprites, labels) plugs in.
#include <functional>
#include <vector>

#include "scene/Node.h"

namespace eng {

using MenuCallback = std::function<void(Ref* sender)>;

// Binds a member function as a menu callback: menuSelector(this, &Foo::fooCallF).
// The object is not retained (it usually owns the menu).
template <class T, class S>
MenuCallback menuSelector(T* object, void (T::*method)(S*)) {
    return [object, method](Ref* sender) { (object->*method)(static_cast<S*>(sender)); };
}

// What the focus makes of a button when a screen or pop-up opens: it starts on the primary one, never on
// a way back (close, back, cancel) while another button is there.
enum class FocusRole { Plain, Primary, Back };

class MenuItem : public Node {
  public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(MenuCallback callback);
    const char* className() const override { return "MenuItem"; }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's area in its parent's (the menu's) space.
    Rect rect() const;
    void setFocusRole(FocusRole role) { focusRole_ = role; }
    FocusRole focusRole() const { return focusRole_; }

  protected:
    MenuCallback callback_;
    FocusRole focusRole_ = FocusRole::Plain;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows the normal image, the selected image while held, the disabled image while disabled (each falls
// back to the normal image when missing). The images become children placed at the item's origin.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    const char* className() const override { return "MenuItemSprite"; }

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// An item showing any node with text (a label); held, it grows a little; disabled, it turns grey.
class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, MenuCallback callback = nullptr);
    using MenuItem::init;
    bool init(Node* label, MenuCallback callback);
    const char* className() const override { return "MenuItemLabel"; }
    void setLabel(Node* label);
    std::string displayedText() const override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    Node* label_ = nullptr;
    float originalScale_ = 1;
    Color3B enabledColor_, disabledColor_{126, 126, 126};
};

// Cycles through sub-items; the selected index moves to the next before the callback runs.
class MenuItemToggle : public MenuItem {
  public:
    template <class... Rest>
    static MenuItemToggle* create(MenuCallback callback, MenuItem* first, Rest*... rest) {
        return createWithItems(std::move(callback), {first, static_cast<MenuItem*>(rest)...});
    }
    static MenuItemToggle* createWithItems(MenuCallback callback, const std::vector<MenuItem*>& items);
    using MenuItem::init;
    bool init(MenuCallback callback, const std::vector<MenuItem*>& items);
    const char* className() const override { return "MenuItemToggle"; }

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    std::vector<Ptr<MenuItem>> items_;
    unsigned index_ = 0;
};

}  // namespace eng
