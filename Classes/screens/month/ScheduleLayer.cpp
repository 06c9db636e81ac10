/*
 * Plans a month by putting one class, job or rest on each of its three blocks of days, and stores
 * the choices in GameState::plan().schedule under the block numbers 0 to 2. A tap on a day selects
 * its whole block and raises the category panel, a category raises the course panel, and a card
 * there either fills the block or brings up a notice. selectedBlock_ and selectedCells_ carry the
 * tapped block through these steps, and panelState_ records which step is open. Once the three
 * blocks are filled, a working start button takes the place of the disabled one.
 */
#include "screens/month/ScheduleLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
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
#include "scene/Scene.h"
#include "screens/month/ClassSprite.h"
#include "screens/month/DatePlate.h"
#include "screens/month/ScheduleUnitSprite.h"
#include "sprites/Sprite.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/MonthRules.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayer.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/TipsLayer.h"

namespace {

const char* const kUsualSheet = "pScheduleUsual_default.plist";
const char* const kTextSheet = "pScheduleText_default.plist";
const char* const kCommonSheet = "PcommentUsual_default.plist";

// The gaps between ids leave room for levels, because a course's table row is its id plus its
// level minus 1. Class 5 at level 3 uses row 7, and a fifth level would run into class 9.
const int kClasses[] = {1, 5, 9, 13, 17, 21, 25, 29};
// The same row rule applies here with less room: 33 has space for one level before 34 begins, and
// 34 to 44 have space for two each.
const int kJobs[] = {33, 34, 36, 38, 40, 42, 44, 46};
// Rests have no level rows in the reward lookup: rowOfCourse returns ids from 51 up unchanged.
const int kRests[] = {51, 52, 53};

// No pointer to the notice is kept, so onCloseClassAlert finds it again by this tag.
constexpr int kLockNoticeTag = 300;
constexpr int kCardUnitsTag = 301;
// The panels rise from the bottom over the waves (z 3), whose height would hide their buttons.
constexpr int kPanelZ = 4;

// With the menu at the origin, an item's position can be given directly in the coordinates of the
// node that holds the menu.
eng::Menu* menuAtOrigin() {
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    return menu;
}

// Attributes are stored as text and may hold fractions. The fraction is cut off, not rounded, so
// "12.9" shows as 12, and text that is empty or not a number gives 0.
int attributeInt(const Player& player, const char* key) {
    return static_cast<int>(std::atof(player.attributes.value(key).c_str()));
}

}  // namespace

// Explicit instantiation: the members of the base template for this screen are compiled here.
template class ScreenOf<ScheduleLayer>;

bool ScheduleLayer::init() {
    if (!BOLayer::init()) return false;
    // The common sheet (backgrounds, waves) is shared with the hub and stays loaded.
    useSheets({SheetSet::kept(kCommonSheet), {kUsualSheet}, {BoPoint::LB(kTextSheet)}});
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    // Needed for the Back key to reach keyBackClicked.
    setKeypadEnabled(true);

    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("bg_general.png");
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background);
    addChild(TipsLayer::create(), 10);
    const ScreenWaves::Parts waves =
        ScreenWaves::add(this, 3, ScreenWaves::kWave | ScreenWaves::kTips | ScreenWaves::kBar);
    wave_ = waves.wave;
    waveTips_ = waves.tips;
    planBoard_ = eng::Sprite::createWithSpriteFrameName("bg_set_plan.png");
    planBoard_->setPosition(BoPoint::spIOS1(320, 536));
    addChild(planBoard_);

    // Each visit starts from an empty plan. The test for a complete month only asks whether blocks
    // 0, 1 and 2 are present, so entries left from an earlier month would count as choices made
    // now.
    GameState::plan().schedule.clear();

    // Date, money and stamina plates.
    eng::Sprite* date = DatePlate::create(player_->year, player_->month);
    date->setPosition(312, 791);
    planBoard_->addChild(date);

    eng::Sprite* money = FrameSheets::frame("img_main_money.png");
    money->setPosition(184, 715);
    planBoard_->addChild(money);
    eng::LabelAtlas* coins =
        eng::LabelAtlas::create(std::to_string(player_->coins), "mumber_money.png", 24, 40, '0');
    // Anchored at the right edge, so a longer number grows to the left and its last digit stays in
    // place on the plate.
    coins->setAnchorPoint(eng::Vec2(1, 0.5f));
    coins->setPosition(280, 28);
    money->addChild(coins);

    eng::Sprite* stamina = FrameSheets::frame(BoPoint::LB("img_main_phy.png"));
    stamina->setPosition(465, 716);
    planBoard_->addChild(stamina);
    eng::LabelAtlas* power = eng::LabelAtlas::create(std::to_string(attributeInt(*player_, "physical_power")),
                                                     "plan_main_number2.png", 24, 40, '0');
    power->setAnchorPoint(eng::Vec2(1, 0.5f));
    power->setPosition(217, 28);
    stamina->addChild(power);
    eng::LabelAtlas* tired = eng::LabelAtlas::create(std::to_string(attributeInt(*player_, "tired")),
                                                     "plan_main_number1.png", 24, 40, '0');
    tired->setAnchorPoint(eng::Vec2(1, 0.5f));
    tired->setPosition(124, 28);
    stamina->addChild(tired);

    // Cancel, and the confirm button that stays disabled until the plan is complete.
    eng::Menu* cancel = menuAtOrigin();
    MenuItemSpriteScale* cancelItem = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_cancel.png"), eng::menuSelector(this, &ScheduleLayer::functiononBack));
    cancelItem->setFocusRole(eng::FocusRole::Back);
    cancelItem->setPosition(176, 97);
    cancel->addChild(cancelItem);
    // It has no callback and is only a picture of the button. selectSubject removes it when the
    // plan is full and puts a working one at the same spot.
    confirmItem_ = MenuItemSpriteScale::itemFromFrame(BoPoint::LB("button_yes2.png"), nullptr);
    confirmItem_->setPosition(448, 97);
    confirmItem_->setEnabled(false);
    cancel->addChild(confirmItem_);
    planBoard_->addChild(cancel);
    cancelMenu_ = cancel;

    addCalendar();
    // Must follow addCalendar, which creates the cells to pulse. The first block pulses to show
    // where to begin.
    pulseBlock(0, true);

    // The event is started only while "7" is absent from seenEvents, and the profile is saved only
    // on that path, after the overlay has been started.
    if (!TueUtils::containsString(player_->seenEvents, "7")) {
        EventOverlay::start(this, 7, 10);
        player_->saveProfile();
    }
    return true;
}

// Passes straight to MonthRules, so the calendar uses the same month lengths as the rest of the
// rules.
int ScheduleLayer::getDayCount(int year, int month) {
    return MonthRules::getDayCount(year, month);
}

// Fills a grid of six weeks, with grey numbers around the days of this month. Only this month's
// days become buttons and enter dayCells_, so a grey day can't be selected.
void ScheduleLayer::addCalendar() {
    const int y = player_->year;
    const int m = player_->month;
    const int w = MonthRules::firstWeekday(y, m);
    const int days = getDayCount(y, m);
    // January takes the length of December of the year before.
    const int previousDays = m == 1 ? getDayCount(y - 1, 12) : getDayCount(y, m - 1);
    int nextDay = 1;
    // Six rows of seven are enough: a month of 31 days that starts in the last column ends at cell
    // 37. The rows go downwards, so cell 8 is in column 1 of row 1, at x 152 and y 528.
    for (int i = 0; i < 42; ++i) {
        const eng::Vec2 at(static_cast<float>(72 + 80 * (i % 7)), static_cast<float>(608 - 80 * (i / 7)));
        // The leading days count up to the end of the previous month. With w = 3 and 31 days
        // before, cells 0 to 2 show 29, 30 and 31; the trailing cells count from 1.
        if (i < w || i >= w + days) {
            // A grey day of the month before or after.
            const int number = i < w ? previousDays - w + 1 + i : nextDay++;
            eng::Sprite* grey = eng::Sprite::create("blank.png", eng::Rect(0, 0, 80, 80));
            grey->setContentSize(eng::Size(80, 80));
            grey->setPosition(at);
            eng::LabelAtlas* label =
                eng::LabelAtlas::create(std::to_string(number), "number_plan_d.png", 24, 48, '0');
            label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            label->setPosition(40, 40);
            grey->addChild(label);
            planBoard_->addChild(grey);
            continue;
        }
        const int d = i - w;
        ScheduleUnitSprite* cell = ScheduleUnitSprite::newWithDayColorWeekday(
            d + 1, MonthRules::blockOfDay(d + 1), i % 7,
            eng::menuSelector(this, &ScheduleLayer::functionselectDay));
        // The tag is the day counted from 0, while blockOfDay takes days counted from 1. Code that
        // reads the tag therefore adds 1.
        cell->setTag(d);
        cell->setPosition(at);
        eng::Menu* menu = menuAtOrigin();
        menu->addChild(cell);
        planBoard_->addChild(menu);
        dayCells_.emplace_back(cell);

        // A day gets at most one icon, and the birthday is tested first, so it wins over a season
        // or new year mark on the same day. Year 1 has no new year icon.
        const char* icon = nullptr;
        if (m == player_->birthMonth && d + 1 == player_->birthDay) {
            icon = "icon_birthday.png";
        } else if (m == 1 && d == 0 && y > 1) {
            icon = "icon_new year.png";
        } else if (m == 3 && d == 0) {
            icon = "icon_spring.png";
        } else if (m == 9 && d == 0) {
            icon = "icon_autumn.png";
        }
        if (icon) {
            eng::Sprite* mark = FrameSheets::frame(icon);
            mark->setPosition(at);
            planBoard_->addChild(mark);
        }
    }
}

// Works the block out from each cell's tag on every call, so there is no separate list of blocks
// to keep in step with the calendar.
std::vector<ScheduleUnitSprite*> ScheduleLayer::cellsOfBlock(int block) const {
    std::vector<ScheduleUnitSprite*> cells;
    for (const auto& cell : dayCells_)
        if (MonthRules::blockOfDay(cell->getTag() + 1) == block) cells.push_back(cell.get());
    return cells;
}

void ScheduleLayer::pulseBlock(int block, bool on) {
    for (ScheduleUnitSprite* cell : cellsOfBlock(block)) cell->zoomEffect(on);
}

// panelState_ is 0 with nothing open, 1 for the category panel, 2 for the course panel and 3 for a
// notice. Every function that opens or closes one must set it, or Back would act on the wrong
// panel.
void ScheduleLayer::keyBackClicked() {
    // Back closes what is open, top first: the lock notice, the course panel, the category panel; with
    // none open it leaves for the hub.
    switch (panelState_) {
        case 0:
            functiononBack(nullptr);
            break;
        case 1:
            hideSelectMenu(nullptr);
            break;
        case 2:
            onCloseSelectClass(nullptr);
            break;
        case 3:
            onCloseClassAlert(nullptr);
            break;
        default:
            break;
    }
}

void ScheduleLayer::functionselectDay(eng::Ref* sender) {
    auto* cell = dynamic_cast<eng::Node*>(sender);
    // Days stay visible behind an open panel. Taking a tap then would change the selected block
    // under a choice already in progress.
    if (!cell || categoryPanel_ || coursePanel_) return;
    GameAudio::shared().playEffect(31);
    panelState_ = 1;
    selectedBlock_ = MonthRules::blockOfDay(cell->getTag() + 1);
    selectedCells_.clear();
    // The whole block is marked, not just the tapped day, because a choice applies to all its
    // days. The cells are kept so that the icon can be set, or the mark undone, later.
    for (ScheduleUnitSprite* c : cellsOfBlock(selectedBlock_)) {
        c->isTouched();
        selectedCells_.emplace_back(c);
    }
    showSelectMenu();
}

void ScheduleLayer::showSelectMenu() {
    if (categoryPanel_) return;
    Popup popup =
        Popup::clear(this, kPanelZ, -128).addPanel("bg_plan_s.png", eng::Vec2(winSize_.width / 2, -200));
    categoryPanel_ = popup.mask();
    eng::Sprite* panel = popup.panel();
    eng::Sprite* title = FrameSheets::frame(BoPoint::LB("img_obj.png"));
    title->setPosition(384, 223);
    panel->addChild(title);

    const bool ill = player_->isIll();
    // Classes and work share a menu of their own because enabling works per menu: illness can shut
    // both while rest and close stay usable.
    eng::Menu* courses = menuAtOrigin();
    MenuItemSpriteScale* classes =
        MenuItemSpriteScale::itemFromFrame(BoPoint::LB(ill ? "button_obj_a2.png" : "button_obj_a1.png"),
                                           eng::menuSelector(this, &ScheduleLayer::selectClass));
    classes->setTag(1);
    classes->setPosition(192, 91);
    courses->addChild(classes);
    MenuItemSpriteScale* work =
        MenuItemSpriteScale::itemFromFrame(BoPoint::LB(ill ? "button_obj_b2.png" : "button_obj_b1.png"),
                                           eng::menuSelector(this, &ScheduleLayer::selectClass));
    work->setTag(2);
    work->setPosition(384, 91);
    courses->addChild(work);
    // Both menus start disabled, so taps do nothing while the panel is still rising.
    courses->setEnabled(false);
    panel->addChild(courses);

    eng::Menu* others = menuAtOrigin();
    MenuItemSpriteScale* rest = MenuItemSpriteScale::itemFromFrame(
        BoPoint::LB("button_obj_c1.png"), eng::menuSelector(this, &ScheduleLayer::selectClass));
    rest->setTag(3);
    rest->setPosition(576, 91);
    others->addChild(rest);
    MenuItemSpriteScale* close = MenuItemSpriteScale::itemFromFrame(
        "button_close.png", eng::menuSelector(this, &ScheduleLayer::hideSelectMenu));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(652, 247);
    others->addChild(close);
    others->setEnabled(false);
    panel->addChild(others);

    // The panel goes from y -200, below the screen, up to 276. The callback may hold plain
    // pointers to the menus because they are children of the panel that runs the action.
    panel->runAction(eng::Sequence::create(eng::MoveBy::create(0.3f, eng::Vec2(0, 476)),
                                           eng::CallFunc::create([courses, others, ill] {
                                               courses->setEnabled(!ill);
                                               others->setEnabled(true);
                                           })));
}

namespace {

// Slides a panel's picture away and removes the mask holding it; its menus stop taking touches at once.
void dismissPanel(eng::Node* mask, const eng::Vec2& by) {
    if (!mask) return;
    // Relies on the panel being the first child of its mask. A mask without children has nothing
    // to slide and is removed at once.
    eng::Node* panel = mask->getChildren().empty() ? nullptr : mask->getChildren().front();
    if (!panel) {
        mask->removeFromParent();
        return;
    }
    for (eng::Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child)) menu->setEnabled(false);
    // The mask is removed only after the slide, since removing it earlier would take the panel
    // away in mid-move.
    panel->runAction(eng::Sequence::create(eng::MoveBy::create(0.3f, by),
                                           eng::CallFunc::create([mask] { mask->removeFromParent(); })));
}

}  // namespace

void ScheduleLayer::hideSelectMenu(eng::Ref* /*sender*/) {
    if (!categoryPanel_) return;
    panelState_ = 0;
    // The distance scales with the screen height: 348 at a height of 960, about 412 at 1136.
    dismissPanel(categoryPanel_, eng::Vec2(0, -348 * winSize_.height / 960));
    // Cleared at once, while the old panel is still sliding, so that a new tap on a day is
    // accepted without waiting for it.
    categoryPanel_ = nullptr;
    for (const auto& cell : selectedCells_) cell->isCancelTouch();
}

void ScheduleLayer::selectClass(eng::Ref* sender) {
    auto* pressed = dynamic_cast<eng::Node*>(sender);
    // The category panel stays on the stage while it slides out; this guard stops a second course
    // panel from being opened meanwhile.
    if (!pressed || coursePanel_) return;
    const int category = pressed->getTag();
    panelState_ = 2;
    GameAudio::shared().playEffect(31);

    Popup popup =
        Popup::clear(this, kPanelZ, -128).addPanel("bg_plan_l.png", eng::Vec2(winSize_.width / 2, -170));
    coursePanel_ = popup.mask();
    eng::Sprite* panel = popup.panel();
    popup.addMenu(eng::Menu::kDefaultPriority)
        .addButton("button_close.png", eng::Vec2(648, 351),
                   eng::menuSelector(this, &ScheduleLayer::onCloseSelectClass))
        .wayBack();
    const char* title = category == 1   ? "img_class.png"
                        : category == 2 ? "img_part-time job.png"
                                        : "img_plan.png";
    eng::Sprite* titleSprite = FrameSheets::frame(BoPoint::LB(title));
    titleSprite->setPosition(384, 347);
    panel->addChild(titleSprite);
    // Rests get no units line; it is shown for classes and jobs only.
    if (category != 3) addCardUnits(panel);

    addCourseCards(category, panel);

    // Dismissed directly and not through hideSelectMenu, which would reset panelState_ to 0 and
    // unmark the block that is still being planned.
    dismissPanel(categoryPanel_, eng::Vec2(0, -348 * winSize_.height / 960));
    categoryPanel_ = nullptr;
    // The wait equals the 0.3 seconds the category panel needs to slide out, so one panel leaves
    // before the next rises.
    panel->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.3f), eng::MoveBy::create(0.3f, eng::Vec2(0, 500))));
}

void ScheduleLayer::addCardUnits(eng::Node* panel) {
    // A card's money is paid or earned every day of the block, its attributes move once at its end.
    eng::Label* units =
        eng::Label::create(BoPoint::caption("planCardUnits", "金币：每天　能力：每旬"), "Helvetica-Bold", 18);
    units->setColor(eng::Color3B(115, 67, 56));
    // Anchored at the right edge, so the text extends to the left, away from the title in the
    // middle.
    units->setAnchorPoint(eng::Vec2(1, 0.5f));
    units->setPosition(272, 347);
    units->setTag(kCardUnitsTag);
    panel->addChild(units);
}

void ScheduleLayer::addCourseCards(int category, eng::Node* panel) {
    // Each card sits in its own menu, which lets a single card be disabled. The tag carries the
    // course id to selectSubject.
    auto addCard = [&](int id, bool locked, const eng::Vec2& at, bool enabled) {
        ClassSprite* card = ClassSprite::newWithStickerTagGoldNumGray(id, cardRowOf(id, locked), locked);
        MenuItemSpriteScale* item = MenuItemSpriteScale::itemFromNormalSprite(
            card, nullptr, eng::menuSelector(this, &ScheduleLayer::selectSubject));
        item->setTag(id);
        item->setPosition(at);
        eng::Menu* menu = menuAtOrigin();
        menu->addChild(item);
        menu->setEnabled(enabled);
        panel->addChild(menu);
    };

    if (category == 3) {
        const bool ill = player_->isIll();
        // The three rests fit in one row: x is 240, 392 and 544, and the rounded-up quotient is 1
        // for each, which gives y 168.
        for (int i = 0; i < 3; ++i) {
            const int id = kRests[i];
            const eng::Vec2 at(static_cast<float>((i % 5) * 152 + 240),
                               static_cast<float>(288 - static_cast<int>(std::ceil((i + 1) / 5.0)) * 120));
            // Illness greys rest 52 and also disables it, unlike a locked class or job, which can
            // still be tapped.
            const bool grey = id == 52 && ill;
            addCard(id, grey, at, !(id == 52 && ill));
        }
        return;
    }
    const int* ids = category == 1 ? kClasses : kJobs;
    std::vector<int> open, locked;
    for (int i = 0; i < 8; ++i) {
        const int id = ids[i];
        // The order matters: canOpenClass writes level 1 when it succeeds, so it may run only for
        // a course still at level 0. Called on a higher level it would set the course back to 1.
        const bool isOpen =
            std::atoi(player_->classLevels.value(std::to_string(id)).c_str()) != 0 || canOpenClass(id);
        (isOpen ? open : locked).push_back(id);
    }
    // The counter runs on through both passes, so locked cards follow the open ones without a gap.
    // Slot 5 is the second card of the lower row, at x 308 and y 91.
    int i = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int id : pass == 0 ? open : locked) {
            const eng::Vec2 at(static_cast<float>((i % 4) * 152 + 156),
                               static_cast<float>(227 - (i / 4) * 136));
            // Locked cards stay enabled so that a tap can explain how things stand through the
            // notice.
            addCard(id, pass == 1, at, true);
            ++i;
        }
    }
}

std::string ScheduleLayer::cardRowOf(int courseId, bool locked) {
    const int level = std::atoi(player_->classLevels.value(std::to_string(courseId)).c_str());
    // Level 1 is the course's own row: course 9 at level 1 gives row 9, at level 3 row 11.
    int row = courseId + level - 1;
    // A locked class or job is at level 0, so this gives its own id. Rest 52 is greyed by illness
    // whatever its level, so its row is fixed.
    if (locked) row = courseId == 52 ? 52 : courseId + level;
    return std::to_string(row);
}

// Returns an empty string for a course that no event opens; canOpenClass takes that as a refusal.
const char* ScheduleLayer::openingEvent(int courseId) {
    static const std::pair<int, const char*> kOpening[] = {
        {29, "5007"}, {34, "3801"}, {38, "3004"}, {40, "379"}, {42, "7004"}, {44, "3005"}, {46, "5004"}};
    for (const auto& [course, event] : kOpening)
        if (course == courseId) return event;
    return "";
}

// More than a test: when the opening event has been seen, it also raises the course to level 1, so
// selectSubject then finds it open.
bool ScheduleLayer::canOpenClass(int courseId) {
    const std::string event = openingEvent(courseId);
    if (event.empty() || !TueUtils::containsString(player_->seenEvents, event)) return false;
    player_->classLevels.set(std::to_string(courseId), "1");
    return true;
}

void ScheduleLayer::selectSubject(eng::Ref* sender) {
    auto* card = dynamic_cast<eng::Node*>(sender);
    // The cards remain on the stage under a notice and while their panel slides out. A null
    // coursePanel_ or state 3 rejects taps in both cases.
    if (!card || !coursePanel_ || panelState_ == 3) return;
    GameAudio::shared().playEffect(31);
    const int id = card->getTag();
    const std::string key = std::to_string(id);
    const bool open = std::atoi(player_->classLevels.value(key).c_str()) != 0;

    // Checked before anything is stored. On refusal the course panel stays open under the notice,
    // so another card can be picked for the same block.
    if (open && !canPay(id)) {
        const Dict* row = Catalog::shared().rewardTable.get(std::to_string(rowOfCourse(id)));
        showNotice(BoPoint::caption("planNoMoney", "这个月的金币不够安排%s了。\\n先打工攒一些再来吧。",
                                    {row ? row->value("name") : std::string()}));
        return;
    }
    if (open) {
        panelState_ = 0;
        // Stored under the block number, with the course id as text; canPay turns it back into a
        // number.
        GameState::plan().schedule.set(selectedBlock_, key);
        char frame[24];
        std::snprintf(frame, sizeof frame, "sh_%d.png", id);
        for (const auto& cell : selectedCells_) {
            cell->changeSubjectIcon(frame);
            cell->zoomEffect(false);
        }
        dismissPanel(coursePanel_, eng::Vec2(0, -500));
        coursePanel_ = nullptr;

        const bool b0 = GameState::plan().schedule.contains(0), b1 = GameState::plan().schedule.contains(1),
                   b2 = GameState::plan().schedule.contains(2);
        // Blocks may be filled in any order, so all three are checked after each choice. Setting
        // confirmItem_ to null makes the swap happen once, even if a block is planned again later.
        if (b0 && b1 && b2 && confirmItem_) {
            confirmItem_->removeFromParent();
            confirmItem_ = nullptr;
            eng::Menu* start = menuAtOrigin();
            MenuItemSpriteScale* yes = MenuItemSpriteScale::itemFromFrame(
                BoPoint::LB("button_yes.png"), eng::menuSelector(this, &ScheduleLayer::onNext));
            yes->setPosition(448, 97);
            start->addChild(yes);
            planBoard_->addChild(start);
            startMenu_ = start;
        }
        // Leads on to the next empty block. If block 1 or 2 was chosen first, nothing is added
        // here, because block 0 is still pulsing from init.
        if (b0 && !b1) {
            pulseBlock(1, true);
        } else if (b0 && b1 && !b2) {
            pulseBlock(2, true);
        }
        return;
    }

    const eng::PlistValue& notices = Plists::get(BoPoint::LB("LockClasses.plist"));
    std::string text = TueUtils::m_replace(notices.get(key).asString(), "\n", "\\n");
    // A missing text is only logged; the notice still opens, with an empty message.
    if (text.empty()) eng::log("course %d is locked and has no notice text", id);
    showNotice(text);
}

int ScheduleLayer::rowOfCourse(int courseId) const {
    if (courseId >= 51) return courseId;
    const int level = std::atoi(player_->classLevels.value(std::to_string(courseId)).c_str());
    // A course at level 0 is treated as level 1, so it never points at the row before its own.
    return courseId + std::max(level, 1) - 1;
}

bool ScheduleLayer::canPay(int courseId) const {
    auto changeOf = [this](int course) {
        const int row = rowOfCourse(course);
        const Dict* reward = Catalog::shared().rewardTable.get(std::to_string(row));
        return MonthRules::blockMoney(reward ? reward->value("coins") : std::string(), row);
    };
    if (changeOf(courseId) >= 0) return true;
    // The card being tried stands in for whatever its block holds now, and empty blocks count as
    // 0. With a job bringing 60 in block 0 and a card costing 150 tried in block 1, the list is
    // 60, -150, 0.
    int change[3] = {0, 0, 0};
    for (int block = 0; block < 3; ++block) {
        if (block == selectedBlock_)
            change[block] = changeOf(courseId);
        else if (GameState::plan().schedule.contains(block))
            change[block] = changeOf(std::atoi(GameState::plan().schedule.value(block).c_str()));
    }
    // A negative result means that no block is left unpaid.
    return MonthRules::firstUnpaidBlock(player_->coins, change) < 0;
}

void ScheduleLayer::showNotice(const std::string& text) {
    panelState_ = 3;
    // Z-order 200 puts the notice above the panels, which are at 4.
    Popup notice = Popup::dim(this, 200, -128).addPanel().popIn().addPlate();
    notice.mask()->setTag(kLockNoticeTag);
    eng::Sprite* popup = notice.panel();
    // The box fills the plate, so the notice keeps a readable size in either language.
    notice.addMessage(text, 26, eng::Size(460, 240), eng::Vec2(288, 310), eng::Color3B(115, 67, 56),
                      eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    notice.addButton(BoPoint::LB("button_gotit.png"), eng::Vec2(popup->getContentSize().width / 2, 100),
                     eng::menuSelector(this, &ScheduleLayer::onCloseClassAlert));
}

void ScheduleLayer::onCloseClassAlert(eng::Ref* /*sender*/) {
    if (panelState_ != 3) return;
    // Notices are raised only from the course panel, so closing one goes back to that state.
    panelState_ = 2;
    removeChildByTag(kLockNoticeTag);
}

void ScheduleLayer::onCloseSelectClass(eng::Ref* /*sender*/) {
    if (!coursePanel_) return;
    GameAudio::shared().playEffect(31);
    // Closing goes all the way back to the calendar and not to the category panel, which was
    // removed when this one opened.
    panelState_ = 0;
    dismissPanel(coursePanel_, eng::Vec2(0, -500));
    coursePanel_ = nullptr;
    for (const auto& cell : selectedCells_) cell->isCancelTouch();
}

void ScheduleLayer::onNext(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    // The month can't start with an empty block, even if this is called by some way other than the
    // start button.
    if (!GameState::plan().schedule.contains(0) || !GameState::plan().schedule.contains(1) ||
        !GameState::plan().schedule.contains(2))
        return;
    // Disabled before the change of screen, so a second tap can't ask for it again.
    if (auto* menu = dynamic_cast<eng::Menu*>(startMenu_)) menu->setEnabled(false);
    ScreenRouter::instance().show(screen::kMonth);
}

// Also called by the Back key with a null sender, so it must not use the argument.
void ScheduleLayer::functiononBack(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    if (auto* menu = dynamic_cast<eng::Menu*>(cancelMenu_)) menu->setEnabled(false);
    ScreenRouter::instance().show(screen::kHub);
}
