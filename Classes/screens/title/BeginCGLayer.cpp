/*
 * Plays a timed picture sequence with captions and then shows the naming screen. Each caption's
 * action sequence ends by calling either callfunc for the next caption or callfuncchange for the
 * next picture, so the chain drives itself through callbacks on the picture and caption nodes. The
 * last picture has no caption and waits for a tap instead. Both that tap and the skip button end
 * in goon, whose leaving_ flag turns later callbacks into no-ops.
 */
#include "screens/title/BeginCGLayer.h"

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
#include "ui/BOLayer.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/TapToContinue.h"

namespace {
// Draw order, back to front: the white layer must stay below the picture, or it would cover
// picture 6 as both fade in.
const int kWhiteZ = 0;
const int kPictureZ = 1;
const int kCaptionZ = 2;
const int kMenuZ = 3;
}  // namespace

template class ScreenOf<BeginCGLayer, eng::Layer>;

std::string BeginCGLayer::pictureFile(int n) {
    if (n == 6) return "pic_6.png";
    char name[32];
    std::snprintf(name, sizeof name, "pic_%d.jpg", n);
    return name;
}

// Captions 1-2 go with picture 1, 3-4 with picture 2, 5-6 with picture 3, 7 with picture 4 and 8
// with picture 5. Picture 6 has none.
bool BeginCGLayer::changesAfter(int caption) {
    return caption == 2 || caption == 4 || caption == 6 || caption == 7 || caption == 8;
}

bool BeginCGLayer::init() {
    if (!eng::Layer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    pictureNumber_ = 1;
    captionNumber_ = 1;
    GameAudio::shared().playMusci(2);

    picture_ = eng::Sprite::create(pictureFile(1));
    picture_->setPosition(winSize_.width / 2, winSize_.height / 2);
    picture_->setOpacity(0);
    addChild(picture_, kPictureZ);
    picture_->runAction(eng::Sequence::create(eng::FadeIn::create(1), eng::DelayTime::create(0.5f),
                                              eng::CallFunc::create([this] { callfunc(); })));

    MenuItemSpriteScale* skip = MenuItemSpriteScale::itemFromNormalSprite(
        eng::Sprite::create(BoPoint::LB("button_skip.png")),
        eng::Sprite::create(BoPoint::LB("button_skip.png")), eng::menuSelector(this, &BeginCGLayer::goon));
    // Anchored by its top right corner, so the offsets are margins from the right and top edges
    // whatever the image's size.
    skip->setAnchorPoint(eng::Vec2(1, 1));
    skip->setPosition(winSize_.width - 20, winSize_.height - 60);
    eng::Menu* menu = eng::Menu::create(skip);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    return true;
}

void BeginCGLayer::callfunc() {
    if (leaving_) return;
    // The previous caption has faded out but is still a child until here.
    if (caption_) caption_->removeFromParent();
    char name[32];
    std::snprintf(name, sizeof name, "word_%i.png", captionNumber_);
    caption_ = eng::Sprite::create(BoPoint::LB(name));
    caption_->setPosition(winSize_.width / 2, 304);
    caption_->setOpacity(0);
    addChild(caption_, kCaptionZ);
    // Chosen before captionNumber_ goes up, so it tests the caption now showing: caption 2 leads
    // to a picture change, and the callfunc after that shows caption 3.
    eng::CallFunc* next = changesAfter(captionNumber_) ? eng::CallFunc::create([this] { callfuncchange(); })
                                                       : eng::CallFunc::create([this] { callfunc(); });
    caption_->runAction(eng::Sequence::create(eng::FadeIn::create(1), eng::DelayTime::create(3),
                                              eng::FadeOut::create(1), next));
    captionNumber_ += 1;
}

void BeginCGLayer::callfuncchange() {
    if (leaving_) return;
    const int p = pictureNumber_;
    // Raised before the fade starts because callfuncBg reads it midway: leaving picture 1 (p is 1)
    // loads pic_2.jpg.
    pictureNumber_ += 1;
    eng::CallFunc* load = eng::CallFunc::create([this] { callfuncBg(); });
    if (p != 5) {
        picture_->runAction(eng::Sequence::create(eng::FadeOut::create(1), load, eng::FadeIn::create(1),
                                                  eng::DelayTime::create(0.5f),
                                                  eng::CallFunc::create([this] { callfunc(); })));
        return;
    }
    eng::LayerColor* white = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    white->setPosition(0, 0);
    white->setOpacity(0);
    addChild(white, kWhiteZ);
    // The one-second wait matches the old picture's fade-out, so the white comes up together with
    // picture 6.
    white->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::FadeIn::create(1)));
    picture_->runAction(eng::Sequence::create(eng::FadeOut::create(1), load, eng::FadeIn::create(1),
                                              eng::CallFunc::create([this] { callfuncend(); })));
}

void BeginCGLayer::callfuncBg() {
    if (leaving_) return;
    // Swaps the texture on the same sprite while it is fully faded out, so the running sequence
    // can go on to fade it back in.
    picture_->setTexture(pictureFile(pictureNumber_));
    picture_->setOpacity(0);
}

void BeginCGLayer::callfuncend() {
    if (leaving_) return;
    TapToContinue::add(this, kMenuZ, eng::menuSelector(this, &BeginCGLayer::goon));
}

void BeginCGLayer::goon(eng::Ref*) {
    // The skip button and the final tap may both arrive before the scene changes.
    if (leaving_) return;
    leaving_ = true;
    stopAllActions();
    // The timed callbacks run on these nodes, not on the layer, so stopping the layer's own
    // actions would not halt the chain.
    if (picture_) picture_->stopAllActions();
    if (caption_) caption_->stopAllActions();
    ScreenRouter::instance().show(screen::kNaming);
}
