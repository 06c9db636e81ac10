/*
 * Keeps a button's state, shows it and runs its callback. The base item holds the enabled and
 * selected flags; the sprite, label and toggle kinds override the state changes to swap an image,
 * change scale or colour, or pass the change on to sub-items. What they show is added as children
 * at the origin, and the content size is copied from the normal image, the label or the current
 * sub-item.
 */
#include "menu/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(MenuCallback callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<Ref> self(this);  // the callback may remove the item
    // Calls a copy, since the callback may itself call setCallback, which would otherwise replace
    // the function while it runs.
    MenuCallback cb = callback_;
    cb(this);
}

Rect MenuItem::rect() const {
    return boundingBox();
}

// MenuItemSprite ------------------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return createObject<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must stop here, or the removal below would take out the image
    // just added.
    if (slot == image) return;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal image sets the size, so the item's area stays the same when another image is
    // shown. A null image leaves the last size in place.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Picks one image and hides the others. A disabled item without a disabled image shows the
    // normal one even while selected, because the selected image also needs enabled_.
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base call comes first because updateImages reads the flag it sets.
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    // Cascades through the images as children.
    MenuItem::setOpacity(opacity);
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
}

// MenuItemLabel -------------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    return createObject<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_ == label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        if (label_->getParent()) label_->removeFromParentAndCleanup(false);
        addChild(label_);
        label_->setAnchorPoint({0, 0});
        label_->setPosition(0, 0);
        setContentSize(label_->getContentSize());
        // Remembered so that setEnabled(true) can bring back the label's own colour after the
        // grey.
        enabledColor_ = label_->getColor();
    }
}

std::string MenuItemLabel::displayedText() const {
    return label_ ? label_->displayedText() : std::string();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // Repeated calls must not save the scale again. From 0.5 the item grows to 0.6; saving that
    // would make the next step 0.72, and unselected() would then return to 0.6 instead of 0.5.
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    // Without a selection there is no saved scale to return to, so a stray call leaves the current
    // scale alone.
    if (selected_) setScale(originalScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Compares before the base call overwrites enabled_, so the colour is touched only when the
    // state changes.
    if (enabled_ != enabled && label_) label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

// MenuItemToggle ------------------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithItems(MenuCallback callback, const std::vector<MenuItem*>& items) {
    return createObject<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(MenuCallback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items)
        if (item) items_.emplace_back(item);
    // An index no item has, so that setSelectedIndex(0) is not turned away as already current.
    // With no items it stays, and selectedItem() gives nullptr.
    index_ = static_cast<unsigned>(-1);
    setSelectedIndex(0);
    return true;
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size() || index == index_) return;
    // Taken off without cleanup: items_ still holds a reference, so the item can come round again.
    if (MenuItem* old = selectedItem()) old->removeFromParentAndCleanup(false);
    index_ = index;
    MenuItem* item = items_[index].get();
    addChild(item);
    item->setAnchorPoint({0, 0});
    item->setPosition(0, 0);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // With three items, index 2 goes to 3 % 3 = 0. The empty check keeps the divisor from being
    // zero, and a single item stays where it is.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Sub-items not on show get the flag too, so whichever comes next matches the toggle.
    for (auto& item : items_) item->setEnabled(enabled);
}

}  // namespace eng
