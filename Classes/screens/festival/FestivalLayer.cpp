/*
 * Runs a holiday visit as a chain of numbered events. The hub's holiday id picks the background
 * and opening event, and onEventFin then turns each finished event into a set of choice buttons,
 * the competition animation or the way home. Button callbacks clear the choice through takeChoice
 * before they start the next event or leave for a game screen. A competition goes from the chosen
 * kind through its animation to completeEnd, which ranks the child, pays the prize and shows the
 * podium before a closing event. Once leaving_ is set, later event endings and calls to backHome
 * do nothing.
 */
#include "screens/festival/FestivalLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Animation.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BackButton.h"
#include "ui/CourseAnimation.h"
#include "ui/EventOverlay.h"
#include "ui/MenuItemSpriteScale.h"

namespace {

const int kTagChoiceMenu = 4;
// takeChoice removes the way-back button by this tag together with the menu, so neither outlasts a
// decision.
const int kTagWayBack = 6;
// Events lie above the results board, so the closing event shows over the podium.
const int kEventZ = 10;
const int kBoardZ = 5;

const int kPrizeFirst = 1000;
const int kPrizeSecond = 500;
const int kPrizeThird = 200;
// Each price is also the least the player must hold: exactly 100 coins buys a turn at the wheel.
const int kWheelPrice = 100;
const int kCardPrice = 1000;

// Each row holds the kind, the two attribute keys that are judged, the index of its table in
// gameresult.plist, four rival name texts and two fixed name texts. The table index does not
// follow the row order: kind 18 reads table 2 and kind 19 reads table 1.
const FestivalLayer::Competition kCompetitions[] = {
    {17, "physical_power", "force", 0, {7, 8, 9, 10}, {11, 12}},
    {18, "iq", "magic", 2, {13, 14, 15, 16}, {17, 18}},
    {19, "glamour", "temperament", 1, {19, 20, 21, 22}, {23, 24}},
};

// Frames of each competition's animation, in the order they play.
std::vector<int> animationFrames(int kind) {
    // An empty list marks an unknown kind, and runAnimationWithNum then goes home instead of
    // playing.
    switch (kind) {
        case 17:
            return {1, 2, 1, 2, 1, 2};
        case 18:
            return {1, 2, 1, 2, 3};
        case 19:
            return {1, 2, 1, 2, 1, 3};
        default:
            return {};
    }
}

}  // namespace

template class ScreenOf<FestivalLayer>;

// The result points into the static table, so callers must not free it. It is null for an unknown
// kind, including the 0 that init sets.
const FestivalLayer::Competition* FestivalLayer::competitionFor(int kind) {
    for (const Competition& c : kCompetitions)
        if (c.kind == kind) return &c;
    return nullptr;
}

// Returns 1 to 3, or 0 for no place. The row holds pairs of minimums for first and second place,
// then one minimum for third. With 90, 80, 60, 50, 40 in front, scores of 95 and 70 miss first
// because 70 is below 80, but take second.
int FestivalLayer::placeFor(const StringArray& row, int a, int b) {
    if (row.size() < 6) return 0;
    for (int place = 1; place <= 2; ++place) {
        const size_t i = static_cast<size_t>(place - 1) * 2;
        if (a >= TueUtils::toInt(row[i]) && b >= TueUtils::toInt(row[i + 1])) return place;
    }
    // Third place needs only the better score to reach the mark: with a minimum of 40, scores of
    // 45 and 10 are enough.
    return std::max(a, b) >= TueUtils::toInt(row[4]) ? 3 : 0;
}

StringArray FestivalLayer::podiumFor(int place, const std::string& kidName, const std::string& fixed1,
                                     const std::string& fixed2, const std::string& rival) {
    // The child's name is inserted at her place and pushes the others down. Second place gives
    // fixed1, child, fixed2, rival; since the board shows three names, the rival appears only when
    // she has no place.
    StringArray podium{fixed1, fixed2, rival};
    if (place >= 1 && place <= 3) podium.insert(podium.begin() + (place - 1), kidName);
    return podium;
}

int FestivalLayer::prizeFor(int place) {
    switch (place) {
        case 1:
            return kPrizeFirst;
        case 2:
            return kPrizeSecond;
        case 3:
            return kPrizeThird;
        default:
            // Zero lets completeEnd add the prize without checking for a place first.
            return 0;
    }
}

bool FestivalLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    competitionKind_ = 0;

    int opening = 0;
    const char* picture = nullptr;
    switch (GameState::hub().holidayId) {
        case 1:
            picture = "bg_19.jpg";
            opening = 12;
            break;
        case 2:
            picture = "bg_22.png";
            opening = 15;
            break;
        case 3:
            picture = "bg_19.jpg";
            opening = 23;
            break;
        default:
            eng::log("festival %d: no such festival", GameState::hub().holidayId);
            return true;
    }
    background_ = eng::Sprite::create(picture);
    background_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background_);
    EventOverlay::start(this, opening, kEventZ);
    return true;
}

void FestivalLayer::onEventFin(EventOverlay* layer) {
    // A game screen or the hub may already be on its way, so a late ending must not open new
    // choices.
    if (!layer || leaving_) return;
    switch (layer->eventId) {
        case 12:
        case 15: {
            const Choice choices[] = {{"butter_celebration_1.png", 1, &FestivalLayer::nationalHoliday},
                                      {"butter_celebration_2.png", 2, &FestivalLayer::nationalHoliday}};
            showChoices(choices, 2);
            break;
        }
        case 16: {
            const Choice choices[] = {{"button_draw.png", 1, &FestivalLayer::gameChoiced},
                                      {"button_card.png", 2, &FestivalLayer::gameChoiced}};
            showChoices(choices, 2);
            // The games cost money: she may go home without one.
            BackButton::add(this, 1, [this](eng::Ref*) {
                if (takeChoice()) backHome();
            })->setTag(kTagWayBack);
            break;
        }
        case 23: {
            const Choice choices[] = {{"butter_celebration_3.png", 1, &FestivalLayer::competitionChoiced},
                                      {"butter_celebration_5.png", 2, &FestivalLayer::competitionChoiced},
                                      {"butter_celebration_4.png", 3, &FestivalLayer::competitionChoiced},
                                      {"butter_celebration_2.png", 2, &FestivalLayer::nationalHoliday}};
            // The first three tags become competition kinds. The fourth button repeats tag 2 but
            // has a different callback, which starts event 14.
            showChoices(choices, 4);
            break;
        }
        case 24:
            runAnimationWithNum(competitionKind_);
            break;
        // Closing events such as 13, 14, 22, 25 and 26 have no case of their own and end the visit
        // here.
        default:
            backHome();
            break;
    }
}

void FestivalLayer::showChoices(const Choice* choices, int count) {
    static const float kTwo[] = {300, 212};
    static const float kFour[] = {476, 388, 300, 212};
    // Four buttons use the taller column; any other count uses the two-entry one, so it must not
    // exceed two.
    const float* ys = count == 4 ? kFour : kTwo;
    eng::Menu* menu = eng::Menu::create();
    for (int i = 0; i < count; ++i) {
        const std::string file = BoPoint::LB(choices[i].picture);
        auto* item =
            MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create(file), eng::Sprite::create(file),
                                                      eng::menuSelector(this, choices[i].callback));
        item->setAnchorPoint(eng::Vec2(1, 0.5f));
        // The right edge starts 200 units beyond the screen, and the menu's slide of -220 brings
        // it to rest 20 units inside.
        item->setPosition(winSize_.width + 200, ys[i]);
        item->setTag(choices[i].tag);
        menu->addChild(item);
    }
    menu->setPosition(0, 0);
    addChild(menu, 1, kTagChoiceMenu);
    menu->runAction(eng::MoveBy::create(0.5f, eng::Vec2(-220, 0)));
}

// Works as a one-time gate: the first call removes the menu and returns true, and later calls find
// no menu and return false. A second tap therefore cannot pay twice or start two events.
bool FestivalLayer::takeChoice() {
    eng::Node* menu = getChildByTag(kTagChoiceMenu);
    if (!menu) return false;
    GameAudio::shared().playEffect(31);
    menu->removeFromParent();
    removeChildByTag(kTagWayBack);
    return true;
}

void FestivalLayer::nationalHoliday(eng::Ref* sender) {
    if (!takeChoice()) return;
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    int eventId = 0;
    if (tag == 1) {
        switch (GameState::hub().holidayId) {
            case 1:
                eventId = Catalog::shared().checkEventwithDYM(3, 0, 33, *player_);
                // A result of 0 means that no catalog event applies, so the standard event 13
                // plays.
                if (eventId == 0) eventId = 13;
                break;
            case 2:
                eventId = 16;
                break;
            case 3:
                eventId = 25;
                break;
            default:
                break;
        }
    } else if (tag == 2) {
        eventId = 14;
    }
    if (eventId != 0) EventOverlay::start(this, eventId, kEventZ);
}

void FestivalLayer::gameChoiced(eng::Ref* sender) {
    if (!takeChoice()) return;
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag == 1 && player_->coins >= kWheelPrice) {
        // The price is deducted and noted in the outing state before the router switches screens.
        // leaving_ is set first as well, so this layer starts nothing more.
        player_->coins -= kWheelPrice;
        GameState::outing().gamePaid = kWheelPrice;
        leaving_ = true;
        ScreenRouter::instance().show(screen::kWheel);
    } else if (tag == 2 && player_->coins >= kCardPrice) {
        player_->coins -= kCardPrice;
        GameState::outing().gamePaid = kCardPrice;
        leaving_ = true;
        ScreenRouter::instance().show(screen::kCards);
    } else {
        // Too few coins for the chosen game lead here: 500 coins with the card button starts event
        // 22, after which the visit ends.
        EventOverlay::start(this, 22, kEventZ);
    }
}

void FestivalLayer::competitionChoiced(eng::Ref* sender) {
    if (!takeChoice()) return;
    const int tag = static_cast<eng::Node*>(sender)->getTag();
    if (tag < 1 || tag > 3) return;
    // Tags 1 to 3 become kinds 17 to 19. The kind is kept in the member because the animation
    // starts only after event 24 ends, and completeEnd reads it again.
    competitionKind_ = 16 + tag;
    EventOverlay::start(this, 24, kEventZ);
}

void FestivalLayer::runAnimationWithNum(int kind) {
    const std::vector<int> order = animationFrames(kind);
    if (order.empty()) {
        eng::log("festival: no competition %d", kind);
        backHome();
        return;
    }
    GameAudio::shared().playMusci(4);
    char name[64];
    std::snprintf(name, sizeof name, "animation_%i_default.plist", kind);
    addSheet(name);

    if (animation_) animation_->removeFromParent();
    animation_ = CourseAnimation::create(kind);
    if (!animation_) {
        // Without an animation the competition is still judged, so the child does not lose her
        // result.
        completeEnd(nullptr);
        return;
    }
    animation_->setPosition(BoPoint::spIOS1(320, 600));
    addChild(animation_, 2);
    animation_->play(order, 0.3f, 0.5f, 2, [this] { completeEnd(animation_); });
}

void FestivalLayer::completeEnd(eng::Node* /*sender*/) {
    GameAudio::shared().stopMusic();
    GameAudio::shared().playEffect(34);
    if (animation_) {
        animation_->removeFromParent();
        // Cleared after removal so that no later call uses the old node.
        animation_ = nullptr;
    }

    const Competition* competition = competitionFor(competitionKind_);
    if (!competition) {
        backHome();
        return;
    }
    const eng::PlistValue& results = Plists::get("gameresult.plist");
    eng::Random& random = eng::Random::gameSeededNow();
    const int a = TueUtils::toInt(player_->attributes.value(competition->attributeA));
    const int b = TueUtils::toInt(player_->attributes.value(competition->attributeB));
    // The remainder is 0 to 3, matching the four rival texts; changing their number means changing
    // this divisor.
    const std::string rival = BoPoint::RB(competition->rivalTexts[random.next() % 4]);

    StringArray row;
    // Years count from 1 and rows from 0, so year 1 reads row 0.
    for (const eng::PlistValue& cell : results.at(competition->table).at(player_->year - 1).asArray())
        row.push_back(cell.asString());
    // A short row is only logged here; placeFor then returns 0, so there is no prize and event 25
    // follows.
    if (row.size() < 6)
        eng::log("festival results: no row for competition %d in year %d", competitionKind_, player_->year);
    const int place = placeFor(row, a, b);
    lastPlace_ = place;
    player_->coins += prizeFor(place);
    const StringArray podium = podiumFor(place, player_->kidName, BoPoint::RB(competition->fixedTexts[0]),
                                         BoPoint::RB(competition->fixedTexts[1]), rival);

    eng::LayerColor* cover =
        eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), winSize_.width, winSize_.height);
    addChild(cover, kBoardZ);
    eng::Sprite* board = eng::Sprite::create("game_bg.png");
    board->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(board, kBoardZ);
    resultBoard_ = board;
    static const eng::Vec2 kPlaces[] = {{264, 484}, {264, 316}, {264, 147}};
    for (size_t i = 0; i < 3 && i < podium.size(); ++i) {
        eng::Label* name = eng::Label::create(podium[i], "Helvetica", 30);
        name->setColor(eng::Color3B(115, 67, 56));
        name->setPosition(kPlaces[i]);
        board->addChild(name);
    }
    // Event 26 follows any of the three places and event 25 none; both lead home when they finish.
    EventOverlay::start(this, place != 0 ? 26 : 25, kEventZ);
}

void FestivalLayer::backHome() {
    // The guard keeps the save and the screen change to a single run.
    if (leaving_) return;
    leaving_ = true;
    player_->saveProfile();
    ScreenRouter::instance().show(screen::kHub);
}
