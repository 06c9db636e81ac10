/*
 * Builds the sound, pace and skip controls on one panel and stores each change at once: the
 * "ismusic" flag through BoPoint, the volumes through GameAudio, the rest through EventPace. There
 * is no confirm step, so closing merely removes the layer. After a change, showMusicState or
 * showPace sets the button pictures to the new state. The language row is separate:
 * addLanguageChoice needs the panel and the pace menu, so it has to be called after init.
 */
#include "screens/settings/SetLayer.h"

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/LanguageChoice.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "sprites/Sprite.h"
#include "state/EventPace.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/FrameSheets.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/SliderBar.h"

namespace {

const eng::Color3B kCaptionColor(115, 67, 56);

// The pressed image is replaced too; otherwise the button would show its former state while held
// down.
void setPicture(eng::MenuItemSprite* item, const std::string& name) {
    item->setNormalImage(FrameSheets::frame(name));
    item->setSelectedImage(FrameSheets::frame(name));
}

}  // namespace

template class ScreenOf<SetLayer, eng::LayerColor>;

bool SetLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    setKeypadEnabled(true);
    setTouchEnabled(true);
    setTouchPriority(-128);
    setSwallowsTouches(true);

    const eng::Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    eng::Sprite* background = FrameSheets::frame("bg_setup.png");
    background->setPosition(centre);
    addChild(background);
    eng::Sprite* panel = FrameSheets::frame(BoPoint::LB("setup_sound_and_boutus.png"));
    panel->setPosition(centre);
    addChild(panel);
    // Kept so that addLanguageChoice can add its row to the same panel later.
    panel_ = panel;

    // These first pictures last only until showMusicState, further down in init, sets both buttons
    // from the saved flag.
    musicOn_ =
        MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::frame(BoPoint::LB("setup_sound_open1.png")),
                                                  FrameSheets::frame(BoPoint::LB("setup_sound_open1.png")),
                                                  eng::menuSelector(this, &SetLayer::musicON));
    musicOn_->setPosition(184, 732);
    musicOff_ =
        MenuItemSpriteScale::itemFromNormalSprite(FrameSheets::frame(BoPoint::LB("setup_sound_close1.png")),
                                                  FrameSheets::frame(BoPoint::LB("setup_sound_close1.png")),
                                                  eng::menuSelector(this, &SetLayer::musicOFF));
    musicOff_->setPosition(392, 732);
    MenuItemSpriteScale* close = MenuItemSpriteScale::itemFromNormalSprite(
        FrameSheets::frame("button_close.png"), FrameSheets::frame("button_close.png"),
        eng::menuSelector(this, &SetLayer::quite));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(560, 878);
    menu_ = eng::Menu::create(musicOn_, musicOff_, static_cast<eng::MenuItem*>(close));
    // The menu is a child of the panel and sits at its origin, so the button positions are panel
    // coordinates.
    menu_->setPosition(0, 0);
    panel->addChild(menu_);
    // The contact page is the host's: a host without one shows neither the button nor its prompt.
    if (Quorin_android::shared().canShowMoreGames()) {
        const std::string message = BoPoint::LB("butter_messageus.png");
        MenuItemSpriteScale* contact = MenuItemSpriteScale::itemFromNormalSprite(
            FrameSheets::frame(message), FrameSheets::frame(message),
            eng::menuSelector(this, &SetLayer::gocredit));
        contact->setPosition(296, 92);
        menu_->addChild(contact);
        eng::Label* prompt =
            eng::Label::create(BoPoint::caption("contactPrompt", "有话想对我们说？"), "Helvetica-Bold", 24);
        prompt->setColor(kCaptionColor);
        prompt->setPosition(296, 160);
        panel->addChild(prompt);
    }

    // Has to follow the creation of both music buttons, whose images it replaces.
    showMusicState(BoPoint::loadBoolFromXML("ismusic"));
    addVolumeAndPace(panel);
    return true;
}

void SetLayer::addVolumeAndPace(eng::Node* panel) {
    auto caption = [panel](int text, float y) {
        eng::Label* label = eng::Label::create(BoPoint::RB(text), "Helvetica-Bold", 30);
        label->setColor(kCaptionColor);
        // Anchoring at the middle of the left edge makes captions of any length start at x 56.
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(56, y);
        panel->addChild(label);
    };
    GameAudio* audio = &GameAudio::shared();
    caption(InterfaceTexts::kMusicVolume, 620);
    // The bar reports values with a flag; those that come before done is true are ignored, and
    // only the final one is stored.
    musicVolume_ = SliderBar::create(GameAudio::musicVolume(), [audio](int v, bool done) {
        if (done) audio->setMusicVolume(v);
    });
    musicVolume_->setPosition(214, 620);
    panel->addChild(musicVolume_);
    caption(InterfaceTexts::kEffectVolume, 530);
    effectVolume_ = SliderBar::create(GameAudio::effectVolume(), [audio](int v, bool done) {
        // Without this return the sample sound would play for every value on the way to the final
        // one.
        if (!done) return;
        // The volume is set before the sample plays, so that the player hears the new level.
        audio->setEffectVolume(v);
        audio->playEffect(31);  // how loud it is now
    });
    effectVolume_->setPosition(214, 530);
    panel->addChild(effectVolume_);

    // Three paces each for the text and for auto.
    std::vector<eng::MenuItem*> items;
    // Row 0 is the text pace and row 1 the auto pace; showPace counts on this order.
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? 430.0f : 330.0f;
        caption(row == 0 ? InterfaceTexts::kTextSpeed : InterfaceTexts::kAutoSpeed, y);
        for (int speed = 1; speed <= 3; ++speed) {
            eng::MenuItemSprite* item = MenuItemSpriteScale::itemFromNormalSprite(
                eng::Sprite::create(BoPoint::LB(paceButton(speed, false))), nullptr,
                [this, row, speed](eng::Ref*) { choosePace(row == 0, speed); });
            // The tag packs both numbers: 2 is text at speed 2, 13 is auto at speed 3. showPace
            // takes them apart again.
            item->setTag(row * 10 + speed);
            // The three columns stand at x 280, 392 and 504; the skip switch below lines up with
            // the last.
            item->setPosition(280 + 112 * (speed - 1), y);
            items.push_back(item);
        }
    }
    // Skip through lines not read before: one switch.
    eng::Label* skipCaption =
        eng::Label::create(BoPoint::caption("skipUnreadSetting", "快进未读内容"), "Helvetica-Bold", 30);
    skipCaption->setColor(kCaptionColor);
    skipCaption->setAnchorPoint(eng::Vec2(0, 0.5f));
    skipCaption->setPosition(56, 240);
    panel->addChild(skipCaption);
    skipSwitch_ =
        MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(BoPoint::LB("setup_switch_off.png")),
                                                  nullptr, [this](eng::Ref*) { flipSkipUnread(); });
    skipSwitch_->setPosition(504, 240);
    // The switch shares the menu with the pace buttons but carries no row and speed in a tag, so
    // showPace has to leave it out by pointer.
    items.push_back(skipSwitch_);
    paceMenu_ = eng::Menu::createWithArray(items);
    paceMenu_->setPosition(0, 0);
    panel->addChild(paceMenu_);
    // Comes last because it goes through the finished menu: every button was made with its unlit
    // picture, and this lights the chosen ones.
    showPace();
}

// Adds nothing if init has not yet set the panel and the pace menu.
void SetLayer::addLanguageChoice() {
    // The contact prompt takes the row when the host has a contact page.
    if (!panel_ || !paceMenu_ || Quorin_android::shared().canShowMoreGames()) return;
    eng::Label* caption =
        eng::Label::create(BoPoint::caption("languageSetting", "语言"), "Helvetica-Bold", 30);
    caption->setColor(kCaptionColor);
    caption->setAnchorPoint(eng::Vec2(0, 0.5f));
    caption->setPosition(56, 150);
    panel_->addChild(caption);
    for (int language = 1; language <= 2; ++language) {
        eng::Label* name =
            eng::Label::create(BoPoint::caption(language == 1 ? "languageSimplified" : "languageTraditional",
                                                language == 1 ? "简体中文" : "繁体中文"),
                               "Helvetica-Bold", 30);
        // The language in use gets the stronger colour. This is worked out once, when the row is
        // built.
        const bool chosen = language == BoPoint::Language();
        name->setColor(chosen ? eng::Color3B(214, 96, 62) : eng::Color3B(150, 128, 118));
        // The callback captures only the language number, so it does not depend on this layer.
        eng::MenuItemLabel* item = eng::MenuItemLabel::create(name, [language](eng::Ref*) {
            GameAudio::shared().playEffect(31);
            LanguageChoice::choose(language);
        });
        item->setPosition(330 + 150 * (language - 1), 150);
        // The names can share the pace menu because they are label items: the cast to
        // MenuItemSprite in showPace passes over them.
        paceMenu_->addChild(item);
    }
}

// Speed 2 gives "setup_pace_2_on.png" when lit and "setup_pace_2.png" when not; callers pass the
// name through LB.
std::string SetLayer::paceButton(int speed, bool on) {
    return "setup_pace_" + std::to_string(speed) + (on ? "_on.png" : ".png");
}

void SetLayer::choosePace(bool text, int speed) {
    GameAudio::shared().playEffect(31);
    if (text)
        EventPace::setTextSpeed(speed);
    else
        EventPace::setAutoSpeed(speed);
    showPace();
}

void SetLayer::flipSkipUnread() {
    GameAudio::shared().playEffect(31);
    EventPace::setSkipsUnread(!EventPace::skipsUnread());
    showPace();
}

// Reads the stored values instead of taking arguments, so the setters must have run before it is
// called.
void SetLayer::showPace() {
    if (skipSwitch_)
        skipSwitch_->setNormalImage(eng::Sprite::create(
            BoPoint::LB(EventPace::skipsUnread() ? "setup_switch_on.png" : "setup_switch_off.png")));
    if (!paceMenu_) return;
    const int chosen[2] = {EventPace::textSpeed(), EventPace::autoSpeed()};
    for (eng::Node* child : paceMenu_->getChildren()) {
        auto* item = dynamic_cast<eng::MenuItemSprite*>(child);
        if (!item || item == skipSwitch_) continue;
        // With auto at speed 3, tag 13 gives row 1 and speed 3, equal to chosen[1], and is lit;
        // tags 11 and 12 get the plain picture.
        const int row = item->getTag() / 10, speed = item->getTag() % 10;
        item->setNormalImage(eng::Sprite::create(BoPoint::LB(paceButton(speed, chosen[row] == speed))));
    }
}

// Exactly one button shows its "2" picture: the on button while music is on, the off button while
// it is off.
void SetLayer::showMusicState(bool on) {
    setPicture(musicOn_, BoPoint::LB(on ? "setup_sound_open2.png" : "setup_sound_open1.png"));
    setPicture(musicOff_, BoPoint::LB(on ? "setup_sound_close1.png" : "setup_sound_close2.png"));
}

void SetLayer::flipMusic() {
    // The saved flag alone sets the direction, not which of the two buttons was pressed.
    if (BoPoint::loadBoolFromXML("ismusic")) {
        BoPoint::saveBoolToXML(false, "ismusic");
        showMusicState(false);
        GameAudio::shared().stopMusic();
    } else {
        // Stored before any sound starts, so code that reads "ismusic" from here on finds it true.
        // The other branch stops the music and plays no click.
        BoPoint::saveBoolToXML(true, "ismusic");
        showMusicState(true);
        GameAudio::shared().playEffect(31);
        GameAudio::shared().playMusci(24);
    }
}

void SetLayer::musicON(eng::Ref*) {
    flipMusic();
}

void SetLayer::musicOFF(eng::Ref*) {
    flipMusic();
}

void SetLayer::gocredit(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    Quorin_android::shared().c2d_goContact();
}

void SetLayer::quite(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    removeFromParent();
}

bool SetLayer::touchBegan(eng::Touch*) {
    // Claiming the touch is what lets swallowing take effect; a touch refused here would go on to
    // the layers underneath.
    return true;
}

void SetLayer::keyBackClicked() {
    quite(nullptr);
}

void SetLayer::onExit() {
    // Done here and not in quite, so the mark is cleared however the layer leaves the stage.
    GameState::title().settingsOpen = 0;
    eng::LayerColor::onExit();
}
