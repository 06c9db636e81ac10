/*
 * Shows the help pictures one at a time and slides from one to the next. The arrow handlers change
 * pageIndex_ and the arrow pictures, then turnTo moves the new page in and the old one out, and
 * pageInCallFo makes the new page the current one. The menu is disabled during a turn, but the
 * handlers check isTurning as well, because keyTabClicked calls them directly.
 */
#include "screens/settings/gameHelp.h"

#include <cstdio>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

void setPicture(eng::MenuItemSprite* item, const std::string& name) {
    item->setNormalImage(FrameSheets::frame(name));
    item->setSelectedImage(FrameSheets::frame(name));
}

}  // namespace

template class ScreenOf<gameHelp>;

// Pages count from 0, so index 3 asks for "setup_help_3.png". The longest int needs 27 bytes with
// the terminator, which fits the buffer.
std::string gameHelp::pageName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "setup_help_%d.png", index);
    return BoPoint::LB(name);
}

bool gameHelp::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    pageIndex_ = 0;
    setKeypadEnabled(true);

    const eng::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    eng::Sprite* background = FrameSheets::frame("bg_setup.png");
    background->setPosition(centre);
    addChild(background);
    page_ = FrameSheets::frame(pageName(0));
    page_->setPosition(centre);
    addChild(page_, 1);

    // Starts with the picture that functionLeft uses for page 0, where there is nothing to go back
    // to.
    left_ = MenuItemSpriteScale::itemFromFrame("butter_setup_left2.png",
                                               eng::menuSelector(this, &gameHelp::functionLeft));
    left_->setAnchorPoint(eng::Vec2(0, 0.5f));
    left_->setPosition(0, winSize_.height / 2);
    right_ = MenuItemSpriteScale::itemFromFrame("butter_setup_right.png",
                                                eng::menuSelector(this, &gameHelp::functionRight));
    right_->setAnchorPoint(eng::Vec2(1, 0.5f));
    right_->setPosition(winSize_.width, winSize_.height / 2);
    MenuItemSpriteScale* close =
        MenuItemSpriteScale::itemFromFrame("button_close.png", eng::menuSelector(this, &gameHelp::quit));
    close->setFocusRole(eng::FocusRole::Back);
    close->setAnchorPoint(eng::Vec2(1, 1));
    close->setPosition(winSize_.width, winSize_.height - 88);
    menu_ = eng::Menu::create(left_, right_, static_cast<eng::MenuItem*>(close));
    menu_->setPosition(0, 0);
    // At z 2 the arrows stay above the pages, which slide at z 1.
    addChild(menu_, 2);
    return true;
}

void gameHelp::functionRight(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (pageIndex_ >= kLastPage || isTurning()) return;
    // The index has to change first: turnTo loads the picture for the current pageIndex_.
    pageIndex_ += 1;
    setPicture(right_, pageIndex_ == kLastPage ? "butter_setup_right2.png" : "butter_setup_right.png");
    setPicture(left_, "butter_setup_left.png");
    // In a window 640 wide the new page comes from x 960 to 320 while the old one leaves for -960,
    // drifting up slightly.
    turnTo(1.5f * winSize_.width, eng::Vec2(-1.5f * winSize_.width, 0.55f * winSize_.height));
}

void gameHelp::functionLeft(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (pageIndex_ <= 0 || isTurning()) return;
    pageIndex_ -= 1;
    setPicture(left_, pageIndex_ == 0 ? "butter_setup_left2.png" : "butter_setup_left.png");
    setPicture(right_, "butter_setup_right.png");
    turnTo(-1.5f * winSize_.width, eng::Vec2(1.5f * winSize_.width, winSize_.height / 2));
}

void gameHelp::turnTo(float fromX, const eng::Vec2& leaveTo) {
    menu_->setEnabled(false);
    const eng::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    incoming_ = FrameSheets::frame(pageName(pageIndex_));
    incoming_->setPosition(fromX, centre.y);
    addChild(incoming_, 1);
    incoming_->runAction(eng::MoveTo::create(kPageMoveSeconds, centre));
    // The callback runs before RemoveSelf, so page_ already points to the new picture when the old
    // sprite goes.
    page_->runAction(eng::Sequence::create(eng::MoveTo::create(kPageMoveSeconds, leaveTo),
                                           eng::CallFunc::create([this] { pageInCallFo(); }),
                                           eng::RemoveSelf::create()));
}

void gameHelp::pageInCallFo() {
    page_ = incoming_;
    incoming_ = nullptr;
    menu_->setEnabled(true);
}

void gameHelp::quit(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kTitle);
}

// A positive direction turns forward, zero or a negative one back. The key counts as handled even
// when no page turns, at either end or during a turn.
bool gameHelp::keyTabClicked(int direction) {
    if (direction > 0)
        functionRight(nullptr);
    else
        functionLeft(nullptr);
    return true;
}

void gameHelp::keyBackClicked() {
    quit(nullptr);
}
