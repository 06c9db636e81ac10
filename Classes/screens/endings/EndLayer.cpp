/*
 * Runs the ending as a chain of callbacks: the first picture's fade leads to callfun2, the
 * second's to callfun3, which picks the ending and starts its event. When an event is over,
 * onEventFin either puts up the accept and refuse buttons, whose answer starts another event, or
 * leads to onEndAlert, the way to the logo and the title. The saved lastEnding and endingSeen
 * decide what is played and whether the bonus is still due. closing_ stops late calls once the
 * logo has started.
 */
#include "screens/endings/EndLayer.h"

#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/EventConditions.h"
#include "state/GameState.h"
#include "state/OutingPlaces.h"
#include "state/Player.h"
#include "ui/EventOverlay.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"

namespace {

// Every attribute but tiredness bounds an ending.
bool isBoundColumn(const std::string& key) {
    // `tired` is left out, so checkEnd passes over a cell in that column instead of testing it.
    return key != "tired" && Attributes::isAttribute(key);
}

// A bound v >= 0 is a least value, v < 0 a greatest value of -v.
bool boundHolds(int value, int bound) {
    // A bound of 300 holds from 300 upwards, one of -50 holds from 50 downwards. 0 counts as a
    // least value, so "at most 0" cannot be written this way.
    return bound >= 0 ? value >= bound : value <= -bound;
}

// Whether `key` is one of the "|"-joined entries of `cell`.
bool listed(const std::string& cell, const std::string& key) {
    // topCourse gives "" before any course is done; such a child matches no list.
    if (key.empty()) return false;
    for (const std::string& entry : Player::split(cell, "|"))
        if (entry == key) return true;
    return false;
}

}  // namespace

template class ScreenOf<EndLayer>;

bool EndLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    beforeAnimation();
    return true;
}

// The picture is a child of the white layer, which stays, so the fades run from and to white. One
// picture takes 2 + 3 + 2 = 7 seconds, and the last action of the sequence starts the next step.
void EndLayer::beforeAnimation() {
    eng::LayerColor* white =
        eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), winSize_.width, winSize_.height);
    white->setPosition(0, 0);
    addChild(white);
    closingPicture_ = eng::Sprite::create("end_1.png");
    closingPicture_->setPosition(winSize_.width / 2, winSize_.height / 2);
    closingPicture_->setOpacity(0);
    white->addChild(closingPicture_);
    closingPicture_->runAction(
        eng::Sequence::create(eng::FadeIn::create(2), eng::DelayTime::create(3), eng::FadeOut::create(2),
                              eng::CallFuncN::create(eng::actionCallback(this, &EndLayer::callfun2))));
}

void EndLayer::callfun2(eng::Node* /*sender*/) {
    // The texture is swapped once the picture has faded out, so the change is not seen.
    closingPicture_->setTexture("end_2.png");
    closingPicture_->setOpacity(0);
    closingPicture_->runAction(
        eng::Sequence::create(eng::FadeIn::create(2), eng::DelayTime::create(3), eng::FadeOut::create(2),
                              eng::CallFuncN::create(eng::actionCallback(this, &EndLayer::callfun3))));
}

void EndLayer::setBackground(const char* picture) {
    // Later calls only change the texture, so the sprite keeps its place in the drawing order. A
    // new sprite would be drawn over nodes already there at the same z-order.
    if (background_) {
        background_->setTexture(picture);
        return;
    }
    background_ = eng::Sprite::create(picture);
    background_->setPosition(BoPoint::spIOS1(320, 480));
    addChild(background_);  // under the ending event, which comes later at the same z-order
}

void EndLayer::callfun3(eng::Node* /*sender*/) {
    setBackground("bg_30.jpg");
    ending_ = chooseEnding();
    EventOverlay::start(this, ending_, 0);
}

// A replay with a recorded ending returns it and changes nothing. A replay with none recorded (0)
// works one out from the player's state but does not write it down.
int EndLayer::chooseEnding() {
    if (GameState::title().replayEnding && player_->lastEnding != 0) return player_->lastEnding;
    int ending = checkEnd();
    // After a completed ending the question is not asked again: 712 becomes 7121 if that event was
    // seen, otherwise 7122.
    if (ending == kChoiceEnding && player_->endingSeen == 1)
        ending =
            TueUtils::containsString(player_->seenEvents, std::to_string(kAccepted)) ? kAccepted : kRefused;
    if (!GameState::title().replayEnding) {
        // After a recorded 749 the next ending is 747, whatever the table gave. Since 747 is then
        // recorded, the rule does not apply twice running: 749, 747, then the table's choice
        // again.
        if (player_->lastEnding == kNoMatchEnding) ending = kAfterNoMatchEnding;
        player_->lastEnding = ending;
        // Saved at once: a game closed during the ending must replay this one, not the previous.
        player_->saveProfile();
    }
    return ending;
}

int EndLayer::checkEnd() {
    Catalog::shared().readEndEvent();
    const std::vector<Dict> rows = Catalog::shared().endTable;
    return checkEnd(rows, *player_);
}

// With blocks {3: 5, 12: 8, 50: 20} the result is "12", as 50 lies beyond the training courses.
// The strict comparison keeps the first of equals, and a course with 0 blocks never counts.
std::string EndLayer::topCourse(const Dict& classDays) {
    std::string top;
    int most = 0;
    for (const auto& [course, blocks] : classDays) {
        const int id = TueUtils::toInt(course);
        const int n = TueUtils::toInt(blocks);
        if (id >= 1 && id <= kLastTrainingCourse && n > most) {
            most = n;
            top = std::to_string(id);
        }
    }
    return top;
}

// Counts the tested cells of a row and those that hold; the row wins when both numbers agree.
// Empty cells ask for nothing, so a row with three filled test columns needs just those three.
int EndLayer::checkEnd(const std::vector<Dict>& table, const Player& player) {
    for (const Dict& row : table) {
        const int endId = TueUtils::toInt(row.value("endID"));
        eng::logDebug("DebugCount :%i", endId);
        int counted = 0;
        int held = 0;
        for (const auto& [column, cell] : row) {
            if (cell.empty()) continue;
            bool holds = false;
            if (column == "npc") {
                // The cell names the person; the least favour stands in the row's `goodfeeling`
                // column. className and classTimes work as a pair in the same way.
                holds =
                    TueUtils::toInt(player.favour.value(cell)) >= TueUtils::toInt(row.value("goodfeeling"));
            } else if (column == "coins") {
                holds = player.coins >= TueUtils::toInt(cell);
            } else if (column == "className") {
                holds =
                    TueUtils::toInt(player.classDays.value(cell)) >= TueUtils::toInt(row.value("classTimes"));
            } else if (column == "necessary") {
                // The filled cell only switches the test on; the id of the event comes from the
                // `event` column.
                holds = TueUtils::containsString(player.seenEvents, row.value("event"));
            } else if (column == "sex") {
                holds = player.parentSex == TueUtils::toInt(cell);
            } else if (column == "topCourse") {
                holds = listed(cell, topCourse(player.classDays));
            } else if (column == "topPerson") {
                holds = listed(cell, EventConditions::topPerson(player.favour));
            } else if (column == "topPlace") {
                holds = listed(cell, OutingPlaces::top(player.placeVisits));
            } else if (column == "placeTimes") {
                holds = TueUtils::toInt(player.placeVisits.value(OutingPlaces::top(player.placeVisits))) >=
                        TueUtils::toInt(cell);
            } else if (isBoundColumn(column)) {
                holds = boundHolds(TueUtils::toInt(player.attributes.value(column)), TueUtils::toInt(cell));
            } else {
                // Columns such as endID, goodfeeling, classTimes and event are no tests of their
                // own. Counting them would keep `held` below `counted`, and their rows could never
                // win.
                continue;
            }
            ++counted;
            if (holds) ++held;
        }
        // Rows are tried from the top, so a narrow row has to stand above a wider one. A row
        // without any tested cell holds with 0 of 0 and hides all rows below it.
        if (held == counted) {
            eng::logDebug("DebugCount !!!!!!!!!");
            return endId;
        }
    }
    return kNoMatchEnding;
}

void EndLayer::onEventFin(EventOverlay* layer) {
    if (!layer || closing_) return;
    const int id = layer->eventId;
    if (id == kChoiceEnding) {
        setBackground("bg_1.jpg");
        const std::string accept = BoPoint::LB("butter_accept.png");
        const std::string refuse = BoPoint::LB("butter_refuse.png");
        auto* yes = MenuItemSpriteScale::itemFromNormalSprite(
            eng::Sprite::create(accept), eng::Sprite::create(accept),
            eng::menuSelector(this, &EndLayer::onEndChoose));
        yes->setTag(1);
        yes->setAnchorPoint(eng::Vec2(1, 0.5f));
        yes->setPosition(624, 301);
        auto* no = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(refuse),
                                                             eng::Sprite::create(refuse),
                                                             eng::menuSelector(this, &EndLayer::onEndChoose));
        no->setTag(2);
        no->setAnchorPoint(eng::Vec2(1, 0.5f));
        no->setPosition(624, 212);
        eng::Menu* menu = eng::Menu::create(yes, no);
        menu->setPosition(0, 0);
        addChild(menu, 2);
        player_->saveProfile();
        // No completion pop-up yet: the answer's event ends in this method again, with 7121 or
        // 7122.
        return;
    }
    if (id == kAccepted || id == kRefused) setBackground("bg_30.jpg");
    // Once the bonus has been paid there is no pop-up, and the logo follows directly; the null
    // sender keeps that step silent.
    if (player_->endingSeen == 1) {
        onEndAlert(nullptr);
    } else {
        Popup popup = Popup::dim(this, 100, -128).addPanel().popIn().addPlate(BoPoint::LB("pop_sb_2.png"));
        popup_ = popup.mask();
        popup.addMenu(eng::Menu::kDefaultPriority)
            .addButton("button_gotit.png", eng::Vec2(popup.panel()->getContentSize().width / 2, 80),
                       eng::menuSelector(this, &EndLayer::onEndAlert));
    }
    player_->saveProfile();
}

void EndLayer::onEndChoose(eng::Ref* sender) {
    auto* item = static_cast<eng::Node*>(sender);
    // Read before the menu is removed, since that may destroy the item. The menu goes before the
    // event starts, so the buttons do not remain for a second answer.
    const int tag = item->getTag();
    if (tag != 1 && tag != 2) return;
    GameAudio::shared().playEffect(31);
    if (eng::Node* menu = item->getParent()) menu->removeFromParent();
    EventOverlay::start(this, tag == 1 ? kAccepted : kRefused, 0);
}

void EndLayer::onEndAlert(eng::Ref* sender) {
    if (closing_) return;
    // Set before anything else, so a second tap can neither add another logo nor start a second
    // change of screen.
    closing_ = true;
    if (sender) {
        GameAudio::shared().playEffect(31);
        if (popup_) popup_->removeFromParent();
        popup_ = nullptr;
    }
    eng::Sprite* logo = eng::Sprite::create("logoquorin.png");
    logo->setPosition(winSize_.width / 2, winSize_.height / 2);
    logo->setOpacity(0);
    addChild(logo, 100);
    // endingSeen limits the bonus to one payment: a replay finds 1 and adds nothing. Both values
    // are saved before the logo's three seconds, so quitting during them does not lose the bonus.
    if (player_->endingSeen != 1) {
        player_->coins += kCompletionBonus;
        player_->endingSeen = 1;
    }
    player_->saveProfile();
    logo->runAction(
        eng::Sequence::create(eng::FadeIn::create(1), eng::DelayTime::create(2),
                              eng::CallFuncN::create(eng::actionCallback(this, &EndLayer::endCallF))));
}

void EndLayer::endCallF(eng::Node* /*sender*/) {
    ScreenRouter::instance().show(screen::kTitle);
}
