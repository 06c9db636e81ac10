/*
 * Builds the status screen once, in init, from the saved player record, and afterwards handles
 * just the ways out and the growth chart. The scenery step comes first because it creates panel_,
 * the parent the profile, attribute and people steps attach to; positions given there are in the
 * panel's own coordinates. Attribute and favour values are stored as text under the keys of the
 * two tables below, and are parsed and limited before they are drawn. Both ways back to the hub
 * share leaving_, so the hub is asked for once.
 */
#include "screens/month/StateLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actions/ActionInterval.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "menu/Menu.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "screens/month/GrowthChartLayer.h"
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/GrowthHistory.h"
#include "state/Player.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/HomeScenery.h"
#include "ui/ScreenWaves.h"
#include "ui/TipsLayer.h"

// The order is layout as well as lookup: even indexes fill the left column and odd ones the right,
// and addAttributes picks special pictures by index. Moving a key therefore changes its place and
// its look.
const char* const StateLayer::kAttributeRows[12] = {"iq",          "tired", "force",    "physical_power",
                                                    "magic",       "feel",  "glamour",  "thoughtfulness",
                                                    "temperament", "sin",   "morality", "popularity"};
// Cards appear in this order, not by person number: index 0 is person 5, index 2 is person 3. The
// digit after "man" selects portrait and name, while covers are tagged with index + 1.
const char* const StateLayer::kPeople[6] = {"man5", "man6", "man3", "man8", "man4", "man7"};

namespace {

const char* const kStateSheet = "Pstate_default.plist";

// The strip's first cell is '0', so it has no cell for a minus sign; values passed here must not
// be negative. w and h are the size of one digit cell.
eng::LabelAtlas* digits(int value, const std::string& strip, int w, int h, const eng::Vec2& anchor,
                        const eng::Vec2& at) {
    auto* label = eng::LabelAtlas::create(std::to_string(value), strip, w, h, '0');
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kRightMiddle(1, 0.5f);
const eng::Vec2 kLeftMiddle(0, 0.5f);
// An attribute bar's faint track, and the least of it a value above 0 shows.
const eng::Color3B kTrackColour(120, 110, 100);
// As a share of the full length: 0.04 of 999 is just under 40, so values 1 to 39 all draw the same
// stub and 40 is the first to draw its true length.
constexpr float kShortestBar = 0.04f;
// The people's cards: a little smaller than their pictures, their columns this far from the middle.
constexpr float kCardScale = 0.9f;
// With the middle at 312 this puts the two columns at 172 and 452.
constexpr float kCardColumnGap = 140;

}  // namespace

template class ScreenOf<StateLayer>;

// Two points make one heart: 7 gives three full and a half, 10 gives five full. Zero and negatives
// return early, before the remainder is taken.
void StateLayer::hearts(int favour, int& full, bool& half) {
    full = 0;
    half = false;
    if (favour <= 0) return;
    half = favour % 2 == 1;
    full = favour / 2;
}

// Any failure of the base init stops here, before members are set. The sheets are named before the
// add steps because those fetch their frames by name.
bool StateLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    useSheets({SheetSet::kept("PcommentUsual_default.plist"),
               SheetSet::kept(BoPoint::LB("PcommentText_default.plist")),
               {kStateSheet}});
    setKeypadEnabled(true);
    addChild(TipsLayer::create(), 10);

    addScenery();
    addProfile();
    addAttributes();
    addPeople();

    // Event 5 starts while the record of seen events lacks "5". The profile is saved right after
    // the start, not when the event ends.
    if (!TueUtils::containsString(player_->seenEvents, "5")) {
        EventOverlay::start(this, 5, 10);
        player_->saveProfile();
    }
    return true;
}

void StateLayer::addScenery() {
    const float w = winSize_.width, h = winSize_.height;
    HomeScenery::Look home;
    home.background = "bg_1.jpg";
    home.firstCloudX = 550;
    home.firstCloudLeft = true;
    HomeScenery::add(this, player_->year, home);

    // Black at 128 of 255 darkens the scenery by about half. It has to be added after the scenery
    // and before the card, or it would dim the wrong things.
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), w, h));
    ScreenWaves::add(this, 0);

    eng::Sprite* card = eng::Sprite::create("state_bg.png");
    card->setPosition(BoPoint::spIOS1(320, 522));
    addChild(card);
    panel_ = eng::Sprite::create(BoPoint::LB("bg_statnew.png"));
    panel_->setPosition(312, 420);
    card->addChild(panel_);

    auto* close = eng::MenuItemSprite::create(FrameSheets::frame("button_close.png"), nullptr,
                                              eng::menuSelector(this, &StateLayer::functionBackMainLayer));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(560, 766);
    auto* chart = eng::MenuItemSprite::create(eng::Sprite::create(BoPoint::LB("button_chart.png")), nullptr,
                                              eng::menuSelector(this, &StateLayer::showGrowthChart));
    chart->setScale(0.7f);
    chart->setPosition(548, 590);
    closeMenu_ = eng::Menu::create(close, static_cast<eng::MenuItem*>(chart));
    // With the menu at the origin, the items' positions above read directly as panel coordinates.
    // The menu is kept in closeMenu_ so that leaving can disable it.
    closeMenu_->setPosition(0, 0);
    panel_->addChild(closeMenu_);
}

void StateLayer::addProfile() {
    auto* name = eng::Label::create(player_->kidName.str(), "Helvetica-Bold", 32);
    name->setColor(eng::Color3B(125, 57, 54));
    name->setAnchorPoint(kCentre);
    name->setPosition(356, 732);
    panel_->addChild(name);
    eng::Sprite* portrait =
        FrameSheets::frame("stat_headpic" + std::to_string(player_->getAgeGroup()) + ".png");
    portrait->setPosition(111, 692);
    panel_->addChild(portrait);
    panel_->addChild(digits(player_->age, "number_age.png", 24, 32, kCentre, {256, 632}));
    // Anchored at the right edge, month and day grow leftwards, so one and two digits end at the
    // same place.
    panel_->addChild(digits(player_->birthMonth, "number_birth.png", 24, 32, kRightMiddle, {360, 632}));
    panel_->addChild(digits(player_->birthDay, "number_birth.png", 24, 32, kRightMiddle, {432, 632}));
    // Female is exactly -1; every other value shows the male picture.
    eng::Sprite* sex = FrameSheets::frame(player_->kidSex == -1 ? "img_sex_female.png" : "img_sex_male.png");
    sex->setPosition(512, 632);
    panel_->addChild(sex);
}

// Each pair of indexes shares a row: i / 2 is the row, and rows step down 40 from 552 to 352.
// Index 5, for instance, stands in the right column at y 472.
void StateLayer::addAttributes() {
    for (int i = 0; i < 12; ++i) {
        // Text that is empty or not a number parses as 0. The limits that follow change just the
        // number shown, not the stored attribute.
        int v = std::atoi(player_->attributes.value(kAttributeRows[i]).c_str());
        if (v > 999) v = 999;
        if (v < 0) v = 0;  // a bar never draws backwards
        const bool even = i % 2 == 0;
        const float y = 552.0f - 40 * (i / 2);
        const char* strip = i >= 6 && i <= 9 ? "number_stat3.png" : "number_stat1.png";
        panel_->addChild(digits(v, strip, 16, 24, kRightMiddle, {even ? 175.0f : 439.0f, y}));
        const char* picture = i == 1 ? "img_stat_pl.png" : "img_stat.png";
        const eng::Vec2 at(even ? 193.0f : 455.0f, y);
        // The whole length faintly, so a low value reads against its track.
        eng::Sprite* track = FrameSheets::frame(picture);
        // Track and bar are both pinned at their left end, so the bar's horizontal scale shortens
        // it from the right and it stays on its track.
        track->setAnchorPoint(kLeftMiddle);
        track->setPosition(at);
        track->setColor(kTrackColour);
        track->setOpacity(60);
        panel_->addChild(track);
        eng::Sprite* bar = FrameSheets::frame(picture);
        bar->setAnchorPoint(kLeftMiddle);
        bar->setPosition(at);
        const float shown = static_cast<float>(v) / 999.0f;
        // A value of 500 scales to about 0.5 and one of 10 is raised from 0.01 to 0.04. Exactly 0
        // keeps no stub, so it stays distinct from a low value.
        bar->setScaleX(v > 0 ? std::max(shown, kShortestBar) : 0.0f);
        panel_->addChild(bar);
    }
}

eng::Vec2 StateLayer::cardPosition(int index) {
    // Two columns about the panel's middle, three rows under the heading.
    const float middle = 312;
    // Integer division gives the row: index 3 is row 1 on the right, at (452, 156). The rows lie
    // at 252, 156 and 60.
    return {middle + (index % 2 == 0 ? -kCardColumnGap : kCardColumnGap), 252.0f - 96 * (index / 2)};
}

// Exactly 0 means not met and gets a cover; any other value gets a card, which for a negative
// favour has no hearts.
void StateLayer::addPeople() {
    bool capped = false;
    for (int i = 0; i < 6; ++i) {
        int v = std::atoi(player_->favour.value(kPeople[i]).c_str());
        // The cap is written back to the record, unlike that of the attributes, so favour gained
        // past 10 is dropped when this screen opens. It also bounds the card to five hearts.
        if (v > 9) {
            player_->favour.set(kPeople[i], "10");
            capped = true;
            v = 10;
        }
        if (v == 0)
            addUnlockCharaWithTag(i + 1);
        else
            addPersonCard(i, v);
    }
    // One save after the loop covers however many people were capped.
    if (capped) player_->saveProfile();
}

std::string StateLayer::portraitOf(int person, int ageGroup) {
    // People who grow up have a portrait for each age group.
    const std::string grown = "xt_" + std::to_string(person) + "_" + std::to_string(ageGroup) + ".png";
    // For person 5 in age group 2 this tries xt_5_2.png and otherwise settles for xt_5.png, so a
    // person without grown-up pictures needs just the plain file.
    if (eng::FileUtils::instance().isFileExist(grown)) return grown;
    return "xt_" + std::to_string(person) + ".png";
}

void StateLayer::addPersonCard(int index, int favour) {
    const int person = std::atoi(kPeople[index] + 3);  // "man5" is person 5
    eng::Sprite* card = eng::Sprite::create("bg_statmet.png");
    card->setScale(kCardScale);
    card->setPosition(cardPosition(index));
    panel_->addChild(card);
    const eng::Size size = card->getContentSize();

    eng::Sprite* portrait = eng::Sprite::create(portraitOf(person, player_->getAgeGroup()));
    const eng::Size face = portrait->getContentSize();
    // Fits the face 16 units shorter than the card, 8 above and 8 below since it is centred. The
    // test avoids dividing by zero for a picture without height.
    if (face.height > 0) portrait->setScale((size.height - 16) / face.height);
    // The card's height serves as an x measure too: the portrait takes a square at the left end,
    // and name and hearts start just past it.
    portrait->setPosition(size.height / 2 + 4, size.height / 2);
    card->addChild(portrait);

    const eng::PlistValue& names = Plists::get(BoPoint::LB("charactername.plist"));
    // People count from 1 and the list from 0, so person 5 reads entry 4. A list that is too short
    // or not an array leaves the name blank.
    const std::string name = names.isArray() && person - 1 < static_cast<int>(names.size())
                                 ? names.at(static_cast<size_t>(person - 1)).asString()
                                 : "";
    auto* label = eng::Label::create(name, "Helvetica-Bold", 26);
    label->setColor(eng::Color3B(125, 57, 54));
    label->setAnchorPoint(kLeftMiddle);
    label->setPosition(size.height + 10, size.height * 0.68f);
    card->addChild(label);

    int full = 0;
    bool half = false;
    hearts(favour, full, half);
    // The half heart, if there is one, comes last, at j == full. Favour 7 draws full hearts for j
    // 0 to 2 and the half at 3; an even favour stops before j reaches full.
    for (int j = 0; j < full + (half ? 1 : 0); ++j) {
        eng::Sprite* heart = FrameSheets::frame(j == full ? "stat_heart2.png" : "stat_heart.png");
        heart->setPosition(size.height + 22 + 27 * j, size.height * 0.3f);
        card->addChild(heart);
    }
}

void StateLayer::addUnlockCharaWithTag(int tag) {
    // This is a public method, so it guards its own input: the tag has to name one of the six
    // places, and panel_ is null until addScenery has run.
    if (tag < 1 || tag > 6 || !panel_) return;
    auto* cover = eng::MenuItemSprite::create(
        FrameSheets::frame(BoPoint::LB("bg_statcha" + std::to_string(tag) + ".png")), nullptr,
        eng::menuSelector(this, &StateLayer::unLockConditon));
    cover->setTag(tag);
    cover->setScale(kCardScale);
    cover->setPosition(cardPosition(tag - 1));
    eng::Menu* menu = eng::Menu::create(cover);
    menu->setPosition(0, 0);
    panel_->addChild(menu);
}

void StateLayer::unLockConditon(eng::Ref*) {}

void StateLayer::showGrowthChart(eng::Ref*) {
    if (leaving_) return;
    GameAudio::shared().playEffect(31);
    // Layer 20 puts the chart above the tips and the event overlay, both at 10.
    addChild(GrowthChartLayer::create(GrowthHistory::load(0)), 20);
}

void StateLayer::functionBackMainLayer(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // Disabling the menu first keeps further taps from reaching its buttons while the hub is being
    // shown; leaving_ also covers the back key, which doesn't go through the menu.
    if (closeMenu_) closeMenu_->setEnabled(false);
    if (leaving_) return;
    leaving_ = true;
    ScreenRouter::instance().show(screen::kHub);
}

void StateLayer::keyBackClicked() {
    if (leaving_) return;
    leaving_ = true;
    ScreenRouter::instance().show(screen::kHub);
}
