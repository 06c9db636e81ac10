/*
 * Plays a month day by day. A timer calls passDate, which finds the block's course in the
 * schedule, works out the day and moves player_->day on. A block's first day stops the timer for
 * an opening event, its second starts the animation, and its last applies the rewards and shows
 * the change panel, whose dismissal raises the closing event. onEventFin restarts the timer after
 * an overlay and onEnter after a pushed scene. row_, courseText_ and lackOfMoney_ carry the block
 * from one day to the next. Past the last day the month report opens, and closing it starts the
 * next month.
 */
#include "screens/month/ExecuteLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Animation.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "screens/month/DatePlate.h"
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/EventConditions.h"
#include "state/GameState.h"
#include "state/MonthComment.h"
#include "state/MonthEnd.h"
#include "state/MonthOpening.h"
#include "state/MonthRules.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/ChangeCell.h"
#include "ui/CourseAnimation.h"
#include "ui/EventOverlay.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/TapToContinue.h"
#include "ui/TipsLayer.h"

namespace {

const char* const kUsualSheet = "PexcuteLayerUsual_default.plist";
const char* const kTextSheet = "PexcuteLayerText_default.plist";
const char* const kCommonSheet = "PcommentUsual_default.plist";
const char* const kTimerKey = "update1";
// Seconds between two days. Setting timer_ to this value makes the next tick pass a day at once,
// while setting it to 0 gives a full pause first.
constexpr float kDayStep = 0.4f;
// The four coins of an animation carry the tags 8000 to 8003, and goldREmove finds them again by
// these tags.
constexpr int kCoinTag = 8000;

// The pattern must take exactly one int; a result longer than 63 characters is cut off.
std::string format(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Going out: the town map takes the block and comes back to a new month screen.
void goOut(float fadeSeconds) {
    ScreenRouter::instance().show(screen::kTownMap, {}, RouteFade::crossFade(fadeSeconds));
}

// Frames of each figure animation, in playing order.
std::vector<int> animationFrames(int n) {
    switch (n) {
        case 17:
        case 21:
            return {1, 2, 1, 2, 1, 2};
        case 3:
        case 12:
        case 13:
        case 14:
            return {1, 2, 3, 4, 5};
        case 1:
            return {2, 3, 2, 1};
        case 5:
            return {1, 2, 1, 3};
        case 6:
            return {1, 2, 3, 2, 4};
        case 8:
            return {1, 2, 3, 4};
        case 20:
            return {1, 2, 3, 4, 3, 2, 1};
        default:
            return {1, 2, 1, 2, 3};
    }
}

// Takes a magnitude, since the digit strip starts at '0' and has no place for a minus sign. The
// report shows the direction by its icon and uses the strip to tell good from bad.
eng::LabelAtlas* bigDigits(int value, bool good) {
    return eng::LabelAtlas::create(std::to_string(value), good ? "number_1.png" : "number_2.png", 48, 80,
                                   '0');
}

}  // namespace

template class ScreenOf<ExecuteLayer>;

int ExecuteLayer::getMonthDayCout(int year, int month) {
    return MonthRules::getDayCount(year, month);
}

int ExecuteLayer::getLackOfMoneyEventNum(int row) {
    return MonthRules::getLackOfMoneyEventNum(row);
}

bool ExecuteLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    // Comes before any day passes, because monthState measures the month's changes against the
    // opening values.
    MonthOpening::ensure(*player_);
    winSize_ = eng::Director::instance().winSize();
    // The common sheet (backgrounds, waves) is shared with the hub and stays loaded; the course
    // animations join the held sheets as they first play.
    useSheets({SheetSet::kept(kCommonSheet), {kUsualSheet}, {BoPoint::LB(kTextSheet)}});
    setTouchEnabled(true);
    courseText_.clear();
    blockChanges_.clear();
    lackOfMoney_ = false;
    timer_ = kDayStep;
    coinCount_ = 0;

    eng::Sprite* general = eng::Sprite::createWithSpriteFrameName("bg_general.png");
    general->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(general, -2);
    addChild(TipsLayer::create(), 10);

    eng::Sprite* date = DatePlate::create(player_->year, player_->month);
    date->setPosition(BoPoint::spIOS1(136, 916));
    addChild(date);

    moneyPlate_ = eng::Sprite::createWithSpriteFrameName("img_main_money.png");
    moneyPlate_->setPosition(BoPoint::spIOS1(476, 912));
    addChild(moneyPlate_);
    moneyLabel_ = eng::LabelAtlas::create(std::to_string(player_->coins), "mumber_money.png", 24, 40, '0');
    moneyLabel_->setAnchorPoint(eng::Vec2(1, 0.5f));
    moneyLabel_->setPosition(280, 28);
    moneyPlate_->addChild(moneyLabel_);

    // The split-flap day counter, showing the days already past.
    auto piece = [this](const char* frame, const eng::Vec2& anchor, const eng::Point& at) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        addChild(sprite);
        return sprite;
    };
    const eng::Point units = BoPoint::spIOS1(144, 840), tens = BoPoint::spIOS1(72, 840);
    // The pieces are added back to front, so the flap covers the upper half. Upper half and flap
    // are anchored at their bottom edge and the lower half at its top edge, which puts the hinge
    // at one point and lets setScaleY fold the flap towards it.
    unitsUpper_ = piece("bg_main_dete_1a.png", eng::Vec2(0.5f, 0), units);
    unitsLower_ = piece("bg_main_dete_0b.png", eng::Vec2(0.5f, 1), units);
    unitsFlap_ = piece("bg_main_dete_0a.png", eng::Vec2(0.5f, 0), units);
    tensUpper_ = piece("bg_main_dete_1a.png", eng::Vec2(0.5f, 0), tens);
    tensLower_ = piece("bg_main_dete_0b.png", eng::Vec2(0.5f, 1), tens);
    tensFlap_ = piece("bg_main_dete_0a.png", eng::Vec2(0.5f, 0), tens);
    // The counter has two digits, hence the limit of 0 to 99. On day 15 fourteen days are past, so
    // the tens show 1 and the units 4.
    const int past = std::max(0, std::min(player_->day - 1, 99));
    showCounter(unitsUpper_, unitsLower_, unitsFlap_, past % 10);
    showCounter(tensUpper_, tensLower_, tensFlap_, past / 10);

    ScreenWaves::add(this, 0, ScreenWaves::kWave);
    ScreenWaves::add(this, 1, ScreenWaves::kTips);

    const int days = getMonthDayCout(player_->year, player_->month);
    // When the current block is an outing the screen starts out white, so the month does not show
    // before the town map replaces it. A finished month has no block to look up, which the first
    // test rules out.
    if (player_->day <= days &&
        GameState::plan().schedule.value(MonthRules::blockOfDay(player_->day)) == "52")
        addWhiteCover();
    startDays();
    return true;
}

// May be called while the days already run, as a second timer is not added. It leaves timer_
// alone, so callers set the pause they want first.
void ExecuteLayer::startDays() {
    if (!isScheduled(kTimerKey)) schedule(kTimerKey, [this](float dt) { update1(dt); });
}

void ExecuteLayer::stopDays() {
    unschedule(kTimerKey);
}

bool ExecuteLayer::overlayPlaying() const {
    // A finished overlay can still be a child of the screen, so being present is not enough to
    // count as playing.
    for (eng::Node* child : getChildren())
        if (auto* event = dynamic_cast<EventOverlay*>(child))
            if (!event->isFinished()) return true;
    return false;
}

// True means that an overlay is playing and the caller must leave the days stopped, because
// onEventFin will restart them. On false no end will be reported, so the caller has to carry the
// month on itself.
bool ExecuteLayer::raiseEvent(int eventId, int zOrder) {
    EventOverlay::start(this, eventId, zOrder);
    if (overlayPlaying()) return true;
    eng::log("event %d did not start; the month goes on", eventId);
    return false;
}

void ExecuteLayer::addWhiteCover() {
    if (whiteCover_) return;
    whiteCover_ = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), winSize_.width, winSize_.height);
    addChild(whiteCover_, 10);
}

void ExecuteLayer::removeWhiteCover(bool fade) {
    if (!whiteCover_) return;
    eng::LayerColor* cover = whiteCover_;
    // The member is cleared before the fade begins, so addWhiteCover can put up a new cover while
    // the old one is still fading.
    whiteCover_ = nullptr;
    if (!fade) {
        cover->removeFromParent();
        return;
    }
    cover->runAction(eng::Sequence::create(eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
}

// Runs when the screen first shows and again on each return from a pushed scene, so it has to work
// out from the day, row_ and the flags where the month was interrupted. The order of the tests
// matters: a finished month comes first, then something that still waits for the player, then an
// unfinished outing or trip, and last an ordinary day.
void ExecuteLayer::onEnter() {
    BOLayer::onEnter();
    updateMoney();
    const int days = getMonthDayCout(player_->year, player_->month);
    if (player_->day > days) {
        removeWhiteCover(false);
        stopDays();
        monthState();
        return;
    }
    // Back from a pushed scene while an overlay of this screen or the change panel still waits: its end
    // resumes the month.
    if (overlayPlaying() || changePanel_) {
        GameAudio::shared().playMusci(4);
        return;
    }
    bool resume = false;
    // A block she cannot pay for goes on here without the outing and trip tests below, since row_
    // may still be 53 from the trip that was refused.
    if (lackOfMoney_) {
        if (player_->day < 3) return;
        GameAudio::shared().playMusci(4);
        resume = true;
    }
    if (!resume) {
        // passDate returns early when a birthday scene was pushed during an outing block. row_
        // still holds 52 then, and the outing starts now, after the birthday. The trip below is
        // taken up again in the same way.
        if (row_ == 52) {
            goOut(0.3f);
            return;
        }
        if (row_ == 53) {
            if (!raiseEvent(10, 3)) goToHolidays();
            return;
        }
        // On the first two days only the music starts; the timer set up by init is left as it is.
        if (player_->day < 3) {
            GameAudio::shared().playMusci(4);
            return;
        }
        const std::string course = GameState::plan().schedule.value(MonthRules::blockOfDay(player_->day));
        if (course != "52" && course != "53") GameAudio::shared().playMusci(4);
        // Hides the screen until the next passDate fades the cover out. In an outing block it
        // stays up until the town map opens.
        addWhiteCover();
    }
    const int past = std::max(0, std::min(player_->day - 1, 99));
    // updateDate turns the tens only on days 10, 20 and 30, so they are set again here: day 21
    // gives 20 past days and a 2.
    flip(tensUpper_, tensLower_, tensFlap_, past / 10, 0.17f);
    timer_ = kDayStep;
    startDays();
}

void ExecuteLayer::update1(float dt) {
    // The test comes before dt is added. With ticks of 0.25 s, timer_ stands at 0.25 after a day
    // has passed and at 0.5 one tick later, so the second tick after a day passes the next one.
    if (timer_ >= kDayStep) {
        passDate();
        timer_ = 0;
    }
    timer_ += dt;
}

// Works out the day player_->day and, for an ordinary course, moves on to the next. The outing and
// trip blocks are handled as a whole and return early. In an ordinary block the steps depend on
// each other: the row is settled first, then events and pictures, then the block's rewards, the
// counter and the money, and the day is advanced last because the earlier steps still read it.
void ExecuteLayer::passDate() {
    const int d = player_->day;
    const int days = getMonthDayCout(player_->year, player_->month);
    if (d > days) {
        removeWhiteCover(true);
        stopDays();
        monthState();
        return;
    }
    const int block = MonthRules::blockOfDay(d);
    courseText_ = GameState::plan().schedule.value(block);
    // The totals start afresh on day 1, before changeMoney books this day's coins.
    if (d == 1) GameState::plan().monthChanges.clear();
    row_ = MonthRules::rowOf(courseText_, TueUtils::toInt(player_->classLevels.value(courseText_)));
    // Once a block is found to be too dear, the row from lackOfMoneyRow takes its place. It is
    // also written into the schedule, so a later look at this block, by onEnter for instance,
    // finds the substitute and not the course that was planned.
    if (lackOfMoney_) {
        row_ = MonthRules::lackOfMoneyRow(row_);
        courseText_ = std::to_string(row_);
        GameState::plan().schedule.setInPlace(block, courseText_);
    }

    // Going out and the holiday trip take the whole block.
    if (row_ == 52 || row_ == 53) {
        // The first day already jumped to the block's end, so a later day of an outing opens the
        // town map again and a later day of the trip does nothing.
        if (!MonthRules::isBlockFirstDay(d)) {
            if (row_ == 52) goOut(0.5f);
            return;
        }
        if (row_ == 53) removeWhiteCover(true);
        // The number of steps to the block's last day: from day 11 nine steps lead to day 20, and
        // from day 21 of a 31-day month ten steps lead to day 31. The step into the next block is
        // left to goToHolidays for a trip.
        const int n = d < 21 ? 9 : days - d;
        stopDays();
        if (animationSprite_) animationSprite_->removeFromParent();
        animationSprite_ = nullptr;
        if (background_) background_->removeFromParent();
        background_ = eng::Sprite::createWithSpriteFrameName("bg_1.jpg");
        background_->setPosition(winSize_.width / 2, winSize_.height / 2);
        addChild(background_, -1);
        // The day has not moved yet, so the next tick comes back to this same day with
        // lackOfMoney_ set and takes the row that lackOfMoneyRow gives instead of the trip.
        if (row_ == 53 && player_->coins < tripPrice()) {
            lackOfMoney_ = true;
            startDays();
            return;
        }
        if (row_ == 52) GameState::outing().outingSteps = 0;
        bool birthday = checkDynamicEvent(0, true);
        // A birthday inside the block would be jumped over without this check on each day. The
        // call stands to the left of ||, so it runs even after an earlier day has already answered
        // true.
        for (int i = 0; i < n; ++i) {
            player_->day += 1;
            birthday = checkDynamicEvent(0, true) || birthday;
        }
        // The birthday scene now lies over this screen. onEnter sees row_ on the way back and
        // starts the outing or the trip.
        if (birthday) return;
        if (row_ == 53) {
            if (!raiseEvent(10, 3)) goToHolidays();
        } else {
            goOut(0.5f);
        }
        return;
    }

    removeWhiteCover(true);
    const int courseId = TueUtils::toInt(courseText_);
    // Set only while this day is worked out; the last statement of passDate puts it back to 0.
    GameState::plan().currentCourse = courseId;
    // The answer is not needed: a birthday scene is pushed over the screen and the day is still
    // completed underneath.
    checkDynamicEvent(courseId, true);
    int a = MonthRules::getAnimationNum(row_);

    if (MonthRules::isBlockFirstDay(d)) {
        for (eng::Sprite** node : {&background_, &sticker_}) {
            if (*node) (*node)->removeFromParent();
            *node = nullptr;
        }
        if (animationSprite_) animationSprite_->removeFromParent();
        animationSprite_ = nullptr;
        const int backgroundNumber = MonthRules::backgroundOf(courseId);
        if (backgroundNumber > 0) {
            background_ = eng::Sprite::createWithSpriteFrameName(format("bg_%i.jpg", backgroundNumber));
            background_->setPosition(winSize_.width / 2, winSize_.height / 2);
            addChild(background_, -1);
        }
        // The day waits for the opening event; its end resumes it.
        stopDays();
        // Settled before the event is raised, since it decides between the lack-of-money lines and
        // the course's own event. It stays set until attDismiss, so the block's later days know of
        // it.
        lackOfMoney_ = checkMoneyEnough(row_);
        int stickerNumber = row_;
        bool raised;
        if (lackOfMoney_) {
            if (background_) background_->removeFromParent();
            background_ = eng::Sprite::createWithSpriteFrameName("bg_1.jpg");
            background_->setPosition(winSize_.width / 2, winSize_.height / 2);
            addChild(background_, -1);
            // NoMoneyEvent.plist may give each row (each level of a class) lines of its own.
            raised = raiseEvent(GameState::courseEvents().courseListEvent(
                                    "NoMoneyEvent", std::to_string(row_), getLackOfMoneyEventNum(row_)),
                                3);
            stickerNumber = 100;
            a = 21;
        } else {
            const int attended = TueUtils::toInt(player_->classDays.value(courseText_));
            raised = addEventWithPlist(attended == 0 ? "FirstEvent" : "DailyEvent");
            // The count grows by one a block, on its first day, and not by one a day. It is read
            // before this for the choice of FirstEvent at 0, and attDismiss relies on it including
            // the present block.
            player_->classDays.set(courseText_, std::to_string(attended + 1));
            player_->classLevels.setInPlace(courseText_, player_->classLevels.value(courseText_, "0"));
        }
        // With no overlay on the screen nobody will call onEventFin, so the days are restarted
        // here, after a full pause.
        if (!raised && !overlayPlaying()) {
            timer_ = 0;
            startDays();
        }
        sticker_ = eng::Sprite::createWithSpriteFrameName(
            BoPoint::LB(format("class_%ds.png", MonthRules::stickerOf(stickerNumber))));
        sticker_->setPosition(BoPoint::spIOS1(320, 323));
        addChild(sticker_, 1);
        // The sheet has to be loaded before the animation is created from its frames.
        addSheet(format("animation_%i_default.plist", a));
        animationSprite_ = CourseAnimation::create(a);
        if (animationSprite_) {
            animationSprite_->setPosition(BoPoint::spIOS1(320, 600));
            addChild(animationSprite_);
        }
    }
    // The figure stands still on the first day and starts to move on the second. The number 21 is
    // given again because row_ may have become the substitute by now, and a would follow that row.
    if (MonthRules::isBlockSecondDay(d)) runAnimationWithNum(lackOfMoney_ ? 21 : a);
    // changeData fills blockChanges_, which addAttChangeInfo then reads. With nothing to show,
    // addAttChangeInfo goes straight on to attDismiss, so the days may already be running again
    // when it returns.
    if (MonthRules::isBlockLastDay(d, days)) {
        stopDays();
        changeData(row_);
        addAttChangeInfo();
    }
    updateDate();
    // The money is moved day by day, and a day she cannot pay for is left out. The counter above
    // shows the day now passing, as player_->day is raised only afterwards.
    if (!checkMoneyEnough(row_)) changeMoney(row_);
    player_->day += 1;
    GameState::plan().currentCourse = 0;
}

// True means that the coins do not cover the row, so callers pay only when the answer is false.
bool ExecuteLayer::checkMoneyEnough(int row) {
    const int c = TueUtils::toInt(Catalog::shared().reward(std::to_string(row)).value("coins"));
    return MonthRules::moneyShort(row, player_->coins, c);
}

void ExecuteLayer::changeMoney(int row) {
    // An outing is not charged here, and the trip is paid in one sum by onEventFin.
    if (row == 52 || row == 53) return;
    const int v = TueUtils::toInt(Catalog::shared().reward(std::to_string(row)).value("coins"));
    const int added = MonthRules::applyMoney(player_->coins, v, player_->coinRate);
    // Every paid day counts, so a month whose money rows add nothing still reports its 0 coins; the
    // report's lines follow the order in which totals changed last.
    GameState::plan().monthChanges.set(
        "coins", std::to_string(TueUtils::toInt(GameState::plan().monthChanges.value("coins")) + added));
    // While the coins of the animation fly, the money shows when they land.
    if (!coinsFlying_) updateMoney();
}

// Looks under the given row first and then under the course, with 0 standing for no event. A
// promotion passes the row of the level reached, so a level without a scene of its own falls back
// to the class's entry.
bool ExecuteLayer::addEventWithPlist(const std::string& name, int row) {
    // An entry may list variants; the one played last for this list and course is not drawn again.
    CourseEvents& events = GameState::courseEvents();
    int id = row > 0 ? events.courseListEvent(name, std::to_string(row)) : 0;
    if (id == 0) id = events.courseListEvent(name, courseText_);
    if (id == 0) {
        eng::log("%s.plist names no event for course %s; the month goes on", name.c_str(),
                 courseText_.c_str());
        return false;
    }
    return raiseEvent(id, 3);
}

// Pushes at most one event scene over this screen and tells whether it did. With birthdayOnly the
// catalogue is not asked. The month screen stays underneath, and its onEnter carries on when the
// scene ends.
bool ExecuteLayer::checkDynamicEvent(int course, bool birthdayOnly, bool promotion) {
    int e = birthdayOnly ? 0 : Catalog::shared().checkEventwithDYM(1, 0, course, *player_);
    // A promotion keeps its scene over a scene that only fills the block.
    if (promotion && e != 0 && EventConditions::isFixedChoice(Catalog::shared().workbookTable, e)) e = 0;
    // The birthday replaces whatever the catalogue chose. The "mybirth" flag, set when the scene
    // is pushed, keeps a second check on the same day from raising her age again.
    if (player_->month == player_->birthMonth && player_->day == player_->birthDay &&
        !TueUtils::containsString(player_->monthFlags, "mybirth"))
        e = 27;
    if (e == 0) return false;
    if (e == 27) {
        player_->age += 1;
        // After the birthday, the store; without one, straight back to the month underneath.
        ScreenRouter& router = ScreenRouter::instance();
        const bool toStore = router.hasScreen(screen::kMainStore);
        GameState::store().storeFromEvent = toStore ? 1 : 0;
        router.push(screen::kEventScene, {27, nullptr, toStore ? screen::kMainStore : ""});
        player_->monthFlags.push_back("mybirth");
        eng::logDebug("过生日");
    } else {
        ScreenRouter::instance().push(screen::kEventScene, {e});  // back to the month when it ends
    }
    const std::string id = std::to_string(e);
    if (!TueUtils::containsString(player_->seenEvents, id)) player_->seenEvents.push_back(id);
    return true;
}

// Applies the block's reward to the attributes and notes what the panel is to show. Coins are left
// out because changeMoney has moved them day by day.
void ExecuteLayer::changeData(int row) {
    blockChanges_.clear();
    const Dict reward = Catalog::shared().reward(std::to_string(row));
    for (const std::string& key : Attributes::displayOrder()) {
        if (key == "coins" || !reward.contains(key)) continue;
        const std::string& cell = *reward.get(key);
        float value =
            static_cast<float>(std::atof(player_->attributes.value(key).c_str()) + std::atof(cell.c_str()));
        // Values stay within 0 and 999 and are stored with one decimal: 995.5 plus 10 is kept as
        // 999.0.
        value = std::max(0.0f, std::min(999.0f, value));
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        player_->attributes.set(key, text);
        // The panel shows the row's own figure, so the example above still reads 10 although only
        // 3.5 was gained. A change that becomes 0 as a whole number is applied but not listed.
        const int change = TueUtils::toInt(cell);
        if (change != 0) blockChanges_.set(key, format("%i", change));
    }
}

void ExecuteLayer::runAnimationWithNum(int n) {
    addSheet(format("animation_%i_default.plist", n));
    if (animationSprite_) animationSprite_->removeFromParent();
    animationSprite_ = CourseAnimation::create(n);
    float playing = 0;
    if (animationSprite_) {
        animationSprite_->setPosition(BoPoint::spIOS1(320, 600));
        addChild(animationSprite_);
        playing = animationSprite_->play(animationFrames(n), 0.3f, 0.5f, 2);
    }

    // Animations 20 and 21 throw no coins, so a block she cannot pay for shows none. Of the
    // others, those above 9 do, and lower ones only when the row is the top level of a class.
    const bool coins = n != 20 && n != 21 && (n > 9 || MonthRules::isTopClassRow(row_));
    if (!coins) return;
    // From here until the coins land changeMoney leaves the money label as it is.
    coinsFlying_ = true;
    // Four coins appear half a second apart, which takes 2 seconds, and the rest of the playing
    // time is waited out before they fly off. A playing time of 4.5 gives a wait of 2.5; without
    // an animation playing is 0 and the coins leave straight after the fourth.
    runAction(eng::Sequence::create(
        eng::Repeat::create(eng::Sequence::create(
                                eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
                                    eng::Sprite* coin =
                                        eng::Sprite::createWithSpriteFrameName("img_golda.png");
                                    // The coins stand in a row 16 apart, at 340, 356, 372 and 388.
                                    coin->setPosition(BoPoint::spIOS1(340 + 16 * coinCount_, 400));
                                    coin->setScale(0.5f);
                                    addChild(coin, 2, kCoinTag + coinCount_);
                                    coin->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.9f),
                                                                          eng::ScaleTo::create(0.1f, 0.7f)));
                                    ++coinCount_;
                                })),
                            4),
        eng::DelayTime::create(std::max(0.0f, playing - 2.0f)),
        eng::CallFunc::create([this] { goldREmove(); })));
}

// Sends the coins to the money plate and lets the label catch up. coinCount_ goes back to 0 so
// that the next animation starts again at the first tag and position.
void ExecuteLayer::goldREmove() {
    coinCount_ = 0;
    // The coin with tag 8001 releases the label when it lands. If it is not there, the flag is
    // cleared here, or the money would stop updating.
    if (!getChildByTag(kCoinTag + 1)) coinsFlying_ = false;
    const float delays[4] = {0.3f, 0.4f, 0.5f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        // The tags run backwards, so the last coin leaves first, after 0.3 s, and the first coin
        // last, after 0.6 s.
        const int tag = kCoinTag + 3 - i;
        eng::Node* coin = getChildByTag(tag);
        if (!coin) continue;
        eng::BezierConfig there{BoPoint::spIOS1(372, 912), coin->getPosition(), BoPoint::spIOS1(648, 620)};
        eng::BezierConfig back{coin->getPosition(), BoPoint::spIOS1(648, 620), coin->getPosition()};
        // The way back is flown unseen after the fade, and the callback comes only then. For tag
        // 8001 that is 0.5 + 0.3 + 0.01 + 0.3 = 1.11 s after the start, when the label, the sound
        // and the plate's bounce come together.
        coin->runAction(eng::Sequence::create(
            eng::DelayTime::create(delays[i]), eng::BezierTo::create(0.3f, there),
            eng::FadeOut::create(0.01f), eng::BezierTo::create(0.3f, back),
            eng::CallFuncN::create([this, tag](eng::Node* node) {
                node->removeFromParent();
                if (tag != kCoinTag + 1) return;
                coinsFlying_ = false;
                updateMoney();
                GameAudio::shared().playEffect(39);
                moneyPlate_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.3f),
                                                             eng::ScaleTo::create(0.2f, 1.0f)));
            })));
    }
}

void ExecuteLayer::goToHolidays() {
    const int id = MonthRules::holidayEventOf(player_->year, player_->month);
    ScreenRouter::instance().show(screen::kEventScene, {id, nullptr, screen::kMonth});
    // The day was left on the block's last day, so this one step enters the next block, for
    // example from 20 to 21. The event scene is told to return to the month screen, which then
    // goes on from there.
    player_->day += 1;
}

int ExecuteLayer::tripPrice() {
    const Dict* trip = Catalog::shared().rewardTable.get("53");
    // The sign is turned so that a cost becomes a positive price, which passDate compares with the
    // coins and onEventFin subtracts.
    return -MonthRules::blockMoney(trip ? trip->value("coins") : std::string(), 53);
}

// The usual way back into the month after an overlay. A null layer counts as id 0 and simply
// restarts the days.
void ExecuteLayer::onEventFin(EventOverlay* layer) {
    const int id = layer ? layer->eventId : 0;
    if (id == 10) {
        // A birthday on the way may have sent her to the store first: the trip takes what is left.
        const int taken = std::min(player_->coins, tripPrice());
        player_->coins -= taken;
        GameState::plan().monthChanges.set(
            "coins", std::to_string(TueUtils::toInt(GameState::plan().monthChanges.value("coins")) - taken));
        goToHolidays();
        return;
    }
    // After these two events the days stay stopped.
    if (id == 28 || id == 29) return;
    timer_ = 0;
    startDays();
}

void ExecuteLayer::updateMoney() {
    if (moneyLabel_) moneyLabel_->setString(format("%i", player_->coins));
}

// Sets all three pieces to one digit without motion and leaves the flap fully open.
void ExecuteLayer::showCounter(eng::Sprite* upper, eng::Sprite* lower, eng::Sprite* flap, int digit) {
    upper->setSpriteFrame(format("bg_main_dete_%da.png", digit));
    lower->setSpriteFrame(format("bg_main_dete_%db.png", digit));
    flap->setSpriteFrame(format("bg_main_dete_%da.png", digit));
    flap->setScaleY(1);
}

void ExecuteLayer::flip(eng::Sprite* upper, eng::Sprite* lower, eng::Sprite* flap, int digit, float grow) {
    // A flip still under way is dropped, so its late callbacks cannot bring back the earlier
    // digit.
    flap->stopAllActions();
    // The new digit's upper half waits behind the flap; the flap folds down, turns and opens again.
    upper->setSpriteFrame(format("bg_main_dete_%da.png", digit));
    auto scaleStep = [flap](float by) {
        return eng::Sequence::create(
            eng::DelayTime::create(0.05f), eng::CallFunc::create([flap, by] {
                flap->setScaleY(std::max(0.0f, std::min(1.0f, flap->getScaleY() + by)));
            }));
    };
    // Six steps of 0.05 s take 0.3 s, which is less than the 0.4 s of a day. The flap goes from 1
    // down to 0.7, takes the new digit, and three steps of 0.15 would lead to 1.15 but stop at 1.
    // showCounter then sets the exact end state.
    flap->runAction(eng::Sequence::create(scaleStep(-0.1f), scaleStep(-0.1f), scaleStep(-0.1f),
                                          eng::CallFunc::create([flap, lower, digit] {
                                              flap->setSpriteFrame(format("bg_main_dete_%da.png", digit));
                                              lower->setSpriteFrame(format("bg_main_dete_%db.png", digit));
                                          }),
                                          scaleStep(grow), scaleStep(grow), scaleStep(grow),
                                          eng::CallFunc::create([this, upper, lower, flap, digit] {
                                              showCounter(upper, lower, flap, digit);
                                          })));
}

void ExecuteLayer::updateDate() {
    // Uses the day now passing, so on day 10 the units turn to 0 and the tens to 1 together.
    const int day = std::max(0, std::min(player_->day, 99));
    flip(unitsUpper_, unitsLower_, unitsFlap_, day % 10, 0.15f);
    if (day == 10 || day == 20 || day == 30) flip(tensUpper_, tensLower_, tensFlap_, day / 10, 0.17f);
}

// Block end

void ExecuteLayer::addAttChangeInfo() {
    if (sticker_) sticker_->removeFromParent();
    sticker_ = nullptr;
    // Without changes there is nothing to tap away, so the block ends at once.
    if (blockChanges_.empty()) {
        attDismiss();
        return;
    }
    eng::Sprite* cover = eng::Sprite::create("blank.png", eng::Rect(0, 0, winSize_.width, winSize_.height));
    // The item takes its size from this cover, so a tap anywhere in the window dismisses the
    // panel.
    cover->setContentSize(winSize_);
    eng::MenuItemSprite* item =
        eng::MenuItemSprite::create(cover, nullptr, [this](eng::Ref*) { attDismiss(); });
    item->setPosition(winSize_.width / 2, winSize_.height / 2);
    runAttNum(item);
    TapToContinue::addHint(item, 101, BoPoint::spIOS1(0, 440).y);
    changePanel_ = eng::Menu::create();
    changePanel_->setPosition(0, 0);
    changePanel_->addChild(item);
    addChild(changePanel_, 5);
}

// Besides drawing the lines this adds the changes to the month's totals, so it must run once for a
// block and not again to redraw the panel.
void ExecuteLayer::runAttNum(eng::MenuItem* item) {
    int j = 0;
    for (const std::string& key : Attributes::displayOrder()) {
        const std::string* change = blockChanges_.get(key);
        if (!change) continue;
        const int v = TueUtils::toInt(*change);
        GameState::plan().monthChanges.set(
            key, std::to_string(TueUtils::toInt(GameState::plan().monthChanges.value(key)) + v));

        const int icon = Attributes::iconNumber(key);
        // The icon follows the sign and the digits follow isGoodChange, so a fall that is good for
        // her has the down icon with the digits of number_1.png.
        eng::Sprite* line =
            ChangeCell::create(BoPoint::LB(format(v > 0 ? "att%d_1.png" : "att%d_2.png", icon)), std::abs(v),
                               MonthRules::isGoodChange(key, v) ? "number_1.png" : "number_2.png");
        // Two columns, filled from left to right: the first line is at (180, 350), the second at
        // (480, 350) and the third at (180, 270).
        line->setPosition(BoPoint::spIOS1(j % 2 == 0 ? 180 : 480, 350 - 80 * (j / 2)));
        item->addChild(line, 100);
        ++j;
    }
}

// Ends the block: it removes the panel, raises the closing event and then stores a new level.
// changePanel_ has to be null before a scene is pushed, since onEnter takes a panel that is still
// set as a sign to keep waiting.
void ExecuteLayer::attDismiss() {
    if (changePanel_) changePanel_->removeFromParent();
    changePanel_ = nullptr;
    const std::string course = courseText_;
    const int count = TueUtils::toInt(player_->classDays.value(course));
    const int level = TueUtils::toInt(player_->classLevels.value(course));

    const int raised = MonthRules::levelAfterBlock(row_, level, count);
    bool waiting;
    if (lackOfMoney_) {
        waiting = raiseEvent(course == "998" ? 488 : 487, 3);
        // The shortage ends with its block; left set, it would make passDate replace the row of
        // the next block too.
        lackOfMoney_ = false;
    } else {
        // A promotion plays the scene of the level reached, keyed by its row, else the class's.
        const int id = TueUtils::toInt(course);
        const std::string list = MonthRules::closingPlist(id, count);
        // A promotion needs both a closing list other than "EndEvent" and a level that really
        // changes, so a class already at its top does not count.
        const bool promotion = list != "EndEvent" && raised != level;
        // The closing event of the list is tried only when no scene was pushed, so the two do not
        // play on top of each other.
        waiting = checkDynamicEvent(id, false, promotion) ||
                  addEventWithPlist(list, promotion ? MonthRules::rowOf(course, raised) : 0);
    }

    // Levels are written at every tenth block of a course, and the first test keeps a count of 0
    // out, as 0 also divides by 10. This comes after the events were chosen, so checkDynamicEvent
    // still saw the old level in player_.
    if (count > 0 && count % 10 == 0) {
        player_->classLevels.set(course, format("%i", raised));
        player_->classDays.setInPlace(course, std::to_string(count));
    }
    // Neither an overlay nor a pushed scene will bring the month back, so the days restart here.
    if (!waiting) {
        timer_ = 0;
        startDays();
    }
}

// Month report

void ExecuteLayer::monthState() {
    // Both passDate and onEnter can arrive here with the month over, and the report must open only
    // once.
    if (monthReport_) return;
    GameAudio::shared().playEffect(33);
    Popup report = Popup::dim(this, 100, -128).addPanel("bg_monthstate.png", BoPoint::spIOS1(320, 480));
    monthReport_ = report.mask();
    eng::Sprite* board = report.panel();
    board->setFlipY(true);
    eng::Sprite* title = eng::Sprite::createWithSpriteFrameName(BoPoint::LB("monthcou.png"));
    title->setPosition(188, 781);
    board->addChild(title);
    eng::Sprite* list = eng::Sprite::createWithSpriteFrameName("monthcou_bg.png");
    list->setPosition(312, 517);
    board->addChild(list);
    eng::Sprite* corner = eng::Sprite::createWithSpriteFrameName("monthcou_sb.png");
    corner->setPosition(313, 154);
    board->addChild(corner);
    report
        .addButton("button_close.png", eng::Vec2(584, 814),
                   eng::menuSelector(this, &ExecuteLayer::onCloseMonthState))
        .wayBack();
    // Kept for keyBackClicked, which presses the button of this menu when the back key is used.
    reportMenu_ = report.menu();
    setKeypadEnabled(true);

    // What her numbers did since the month began: clamps, outings, shops and the hospital included.
    const MonthOpening::Values now = MonthOpening::of(*player_);
    reportLines_ = MonthOpening::changes(MonthOpening::forMonth(*player_), now, Attributes::displayOrder());
    const std::vector<MonthOpening::Change>& changes = reportLines_;

    // Her word on the month, by how it went.
    eng::Sprite* comment = eng::Sprite::createWithSpriteFrameName(BoPoint::LB("monthcou_sbsay.png"));
    comment->setPosition(334, 76);
    corner->addChild(comment);
    // The last argument numbers the months in sequence: year 2, month 5 gives 29.
    const std::string said =
        MonthComment::pick(Plists::get(BoPoint::LB("MonthComments.plist")), MonthComment::of(now, changes),
                           player_->year * 12 + player_->month);
    if (said.empty()) eng::log("MonthComments.plist has no line for this month; she says nothing");
    commentLabel_ =
        eng::Label::create(TueUtils::m_replace(said, "\n", "|"), "Helvetica-Bold", 26, eng::Size(360, 90),
                           eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    commentLabel_->setColor(eng::Color3B(115, 67, 56));
    const eng::Size bubble = comment->getContentSize();
    commentLabel_->setPosition(bubble.width / 2, bubble.height / 2);
    comment->addChild(commentLabel_);

    auto addLine = [this, list](int icon, bool up, int value, bool good, int column, int line) {
        eng::Sprite* iconSprite = eng::Sprite::createWithSpriteFrameName(
            BoPoint::LB(format(up ? "att%i_1.png" : "att%i_2.png", icon)));
        const float y = static_cast<float>(422 - 70 * line);
        iconSprite->setPosition(static_cast<float>(106 + 236 * column), y);
        iconSprite->setScale(0.75f);
        list->addChild(iconSprite);
        eng::LabelAtlas* digits = bigDigits(value, good);
        digits->setAnchorPoint(eng::Vec2(0, 0.5f));
        digits->setPosition(static_cast<float>(176 + 248 * column), y);
        digits->setScale(0.75f);
        list->addChild(digits);
    };
    int n = 0;
    for (const MonthOpening::Change& change : changes) {
        if (change.key == "tired" || change.key == "coins") continue;
        addLine(Attributes::iconNumber(change.key), change.by > 0, std::abs(change.by),
                MonthRules::isGoodChange(change.key, change.by), n % 2, n / 2);
        ++n;
    }
    // Tiredness and the money take a line each below the attributes.
    if (n % 2 == 1) ++n;
    for (const MonthOpening::Change& change : changes) {
        if (change.key != "tired" && change.key != "coins") continue;
        addLine(Attributes::iconNumber(change.key), change.by > 0, std::abs(change.by),
                MonthRules::isGoodChange(change.key, change.by), 0, n / 2);
        n += 2;
    }
}

void ExecuteLayer::keyBackClicked() {
    // Without an open report, or once it is closing and its menu is disabled, the back key does
    // nothing. Otherwise it takes the same path as a tap on the first button.
    if (!reportMenu_ || !reportMenu_->isEnabled() || reportMenu_->getChildren().empty()) return;
    onCloseMonthState(reportMenu_->getChildren().front());
}

void ExecuteLayer::onCloseMonthState(eng::Ref* sender) {
    // The menu is disabled before the month moves on, so a second tap or the back key cannot skip
    // another month.
    if (auto* item = dynamic_cast<eng::Node*>(sender))
        if (auto* menu = dynamic_cast<eng::Menu*>(item->getParent())) menu->setEnabled(false);
    MonthEnd::moveToNextMonth();
}
