/*
 * Keeps the list of missions the player can still collect and shows it in a window over the hub.
 * initData picks the entries that are neither rewarded nor held back by language; DetectionMisson
 * then marks and orders them, and must follow it, because the rows read the "success" mark it
 * sets. A tap on a fulfilled row goes to MissionDone, which pays, saves and rebuilds the list;
 * closing its notice builds the window again. windowMask_ is both the root of the window and the
 * sign that it is open; listView_ and background_ are cleared with it.
 */
#include "screens/economy/gametask.h"

#include <cstdlib>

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
#include "sprites/Sprite.h"
#include "state/GameState.h"
#include "state/MissionConditions.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BoScrollview.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/Popup.h"
#include "ui/ScrollMenu.h"

namespace {

// Distance from one row's bottom edge to the next; ten rows make a list 1840 high in a view of
// 672.
const int kRowPitch = 184;
const eng::Size kListSize(560, 672);
const eng::Color3B kTitleColor(196, 72, 0);  // the pop-ups' warm title colour
const eng::Color3B kTextColor(115, 67, 56);
const eng::Color3B kGoldColor(182, 118, 56);
const eng::Color3B kNoticeTitleColor(255, 90, 0);

// With the anchor (0, 0.5) that the rows pass, `at` is the middle of the text's left edge, so
// texts of differing length begin at the same x.
eng::Label* label(const std::string& text, float size, const eng::Vec2& at, const eng::Vec2& anchor,
                  const eng::Color3B& color) {
    eng::Label* l = eng::Label::create(text, "Helvetica", size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    l->setColor(color);
    return l;
}

}  // namespace

// The header declares this instantiation extern, so its one definition has to stand in a source
// file.
template class ScreenOf<gametask>;

bool gametask::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    initData();
    DetectionMisson();
    return true;
}

// Takes missions in file order until ten are kept. Skipped ones use up no place: with the first
// three rewarded and no other skipped, entries four to thirteen are listed.
void gametask::initData() {
    missions_.clear();
    const eng::PlistValue& file = Plists::get(BoPoint::LB("Mission.plist"));
    for (size_t i = 0; i < file.size() && missions_.size() < static_cast<size_t>(kMaxListed); ++i) {
        const eng::PlistValue& mission = file.at(i);
        const std::string tag = mission.get("tag").asString();
        // Both records are searched, because MissionDone writes a tag to one or the other
        // depending on "only".
        if (TueUtils::containsString(player_->missionsDone, tag) ||
            TueUtils::containsString(player_->missionsOnce, tag))
            continue;
        if (mission.get("switch").asInt() == 2 && BoPoint::Language() != 2) continue;
        missions_.push_back(mission);
    }
}

// Splits the list into two groups that keep their inner order: A open, B fulfilled, C open, D
// fulfilled becomes B, D, A, C.
bool gametask::DetectionMisson() {
    std::vector<eng::PlistValue> all;
    all.swap(missions_);
    std::vector<eng::PlistValue> fulfilled, open;
    bool any = false;
    for (eng::PlistValue& mission : all) {
        const int tag = static_cast<int>(mission.get("tag").asInt());
        if (detectionmissons(tag)) {
            // The mark is set before the entry is copied into its group; set afterwards, it would
            // be lost together with `all`.
            mission.set("success", eng::PlistValue::makeString("1"));
            any = true;
            // A fulfilled follow mission has nothing left to do: it leaves the list.
            if (tag != 40 && tag != 41) fulfilled.push_back(mission);
        } else {
            mission.set("success", eng::PlistValue::makeString("0"));
            open.push_back(mission);
        }
    }
    missions_ = fulfilled;
    missions_.insert(missions_.end(), open.begin(), open.end());
    return any;
}

// Asks the conditions afresh instead of reading the "success" marks, so the answer follows the
// player's state even if that changed since the last DetectionMisson.
bool gametask::rewardWaiting() const {
    for (const eng::PlistValue& mission : missions_) {
        const int tag = static_cast<int>(mission.get("tag").asInt());
        // The follow missions pay when they are done; they have nothing to collect.
        if (tag != 40 && tag != 41 && detectionmissons(tag)) return true;
    }
    return false;
}

bool gametask::detectionmissons(int tag) const {
    return MissionConditions::met(tag, *player_);
}

// Builds the window from scratch at each opening; a call while it is open does nothing. The fresh
// check comes before the rows, which take their button and place from it.
void gametask::show() {
    if (windowMask_) return;
    // What was fulfilled since the hub was built (a talk, the status card) is listed as done.
    DetectionMisson();
    // The open window is on top of the hub for the back key.
    setKeypadEnabled(true);
    eng::Sprite* board = eng::Sprite::create("bg_monthstate.png");
    board->setFlipY(true);
    Popup window =
        Popup::dim(this, 0, -128).addPanel(board, eng::Vec2(winSize_.width / 2, winSize_.height / 2));
    windowMask_ = window.dimMask();
    background_ = board;
    const eng::Size bg = background_->getContentSize();
    window.addMenu(eng::Menu::kDefaultPriority, 2)
        .addButton("button_close.png", eng::Vec2(585, 813), eng::menuSelector(this, &gametask::quite))
        .wayBack();
    eng::Sprite* title = FrameSheets::frame(BoPoint::LB("task.png"));
    title->setPosition(bg.width / 2, 777);
    background_->addChild(title, 1);

    const int k = static_cast<int>(missions_.size());
    const float h = static_cast<float>(k * kRowPitch);
    eng::Node* container = eng::Node::create();
    listView_ = BoScrollview::create(kListSize, container);
    listView_->setContentSize(eng::Size(kListSize.width, h));
    listView_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    listView_->setPosition(312, 400);
    listView_->setDirection(eng::ScrollViewDirection::Vertical);
    listView_->setDelegate(this);
    background_->addChild(listView_, 1);
    // Lines the top of the content up with the top of the view: three rows are 552 high and give
    // 672 - 552 = 120, ten are 1840 high and give -1168. An offset of 0 would open a long list at
    // its last rows.
    listView_->setContentOffset(eng::Vec2(10, kListSize.height - h));

    for (int i = 0; i < k; ++i) {
        eng::Sprite* row = eng::Sprite::create("task_bg.png");
        row->setAnchorPoint(eng::Vec2(0, 0));
        // y grows upwards, so the first mission gets the highest place. Three rows have their
        // bottom edges at 408, 224 and 40; the last row stands at 40 for any length of list.
        row->setPosition(0, h - 144 - static_cast<float>(i * kRowPitch));
        container->addChild(row);
        inittheMenu(row, missions_[static_cast<size_t>(i)]);
    }
}

void gametask::inittheMenu(eng::Node* row, const eng::PlistValue& mission) {
    const int tag = static_cast<int>(mission.get("tag").asInt());
    const bool success = mission.get("success").asString() == "1";
    MenuItemSpriteScaleScroll* button = nullptr;
    auto item = [](const std::string& picture, bool isFrame, eng::MenuCallback callback) {
        const std::string name = BoPoint::LB(picture);
        eng::Sprite* normal = isFrame ? FrameSheets::frame(name) : eng::Sprite::create(name);
        eng::Sprite* pressed = isFrame ? FrameSheets::frame(name) : eng::Sprite::create(name);
        return MenuItemSpriteScaleScroll::itemFromNormalSprite(normal, pressed, std::move(callback));
    };
    // The follow tags are tested before plain success, because an open follow mission still has a
    // working button, leading to the follow pop-up, while any other open mission shows a disabled
    // one.
    if ((tag == 40 || tag == 41) && success) {
        button = item("button_concerm.png", true, eng::menuSelector(this, &gametask::MissionDone));
    } else if (tag == 40) {
        button = item("button_Concern_1.png", false, eng::menuSelector(this, &gametask::weixinattation));
    } else if (tag == 41) {
        button = item("button_Concern_1.png", false, eng::menuSelector(this, &gametask::facebookattation));
    } else if (success) {
        button = item("button_done_1.png", true, eng::menuSelector(this, &gametask::MissionDone));
    } else {
        button = item("button_done_2.png", true, nullptr);
        button->setEnabled(false);
    }
    // MissionDone finds the mission again by this tag, not by the row's place in the list.
    button->setTag(tag);
    button->setPosition(448, 56);
    // The menu is a child of the row, so the button moves along when the list scrolls.
    ScrollMenu* menu = ScrollMenu::create();
    menu->setPosition(0, 0);
    menu->addChild(button);
    row->addChild(menu, 1);

    row->addChild(
        label(mission.get("name").asString(), 33, eng::Vec2(16, 108), eng::Vec2(0, 0.5f), kTitleColor));
    eng::Label* detail =
        eng::Label::create(mission.get("detail").asString(), "Helvetica", 22, eng::Size(344, 64),
                           eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    detail->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    detail->setPosition(188, 48);
    detail->setColor(kTextColor);
    row->addChild(detail);
    row->addChild(label(BoPoint::RB(25), 22, eng::Vec2(320, 112), eng::Vec2(0, 0.5f), kGoldColor));
    eng::Sprite* coin = FrameSheets::frame("img_gold.png");
    coin->setPosition(416, 112);
    row->addChild(coin);
    row->addChild(
        label(mission.get("gold").asString(), 28, eng::Vec2(447, 112), eng::Vec2(0, 0.5f), kGoldColor));
}

// Pays the first listed mission with the button's tag. If none matches, nothing is paid or saved
// and the notice shows 0.
void gametask::MissionDone(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    const int tag = sender ? static_cast<eng::Node*>(static_cast<eng::MenuItem*>(sender))->getTag() : -1;
    int gold = 0;
    for (const eng::PlistValue& mission : missions_) {
        if (mission.get("tag").asInt() != tag) continue;
        gold = static_cast<int>(mission.get("gold").asInt());
        player_->coins += gold;
        const std::string id = std::to_string(tag);
        if (mission.get("only").asInt() == 1)
            player_->missionsOnce.push_back(id);
        else
            player_->missionsDone.push_back(id);
        // Saved after both changes, so the gold and the mark that it was paid go into the same
        // save.
        player_->saveProfile();
        break;
    }
    alertkuangwithGold(gold);
    // Rebuilding drops the paid tag, so another tap on the same row finds nothing to pay, and a
    // later mission can take the freed place. It waits for the end of the loop, as initData clears
    // the vector that `mission` refers into.
    initData();
}

// The notice hangs on the window's mask, so it needs an open window and disappears together with
// it.
void gametask::alertkuangwithGold(int gold) {
    if (!windowMask_) return;
    Popup notice = Popup::dim(windowMask_, 10, -129)
                       .addPanel(Popup::kPanel, BoPoint::spIOS1(320, 490))
                       .popIn()
                       .addPlate();
    eng::Sprite* panel = notice.panel();

    const std::string line = BoPoint::RB(43) + std::to_string(gold);
    notice.addMessage(line, 36, eng::Size(303, 108), eng::Vec2(288, 280), kTextColor,
                      eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    eng::Label* title = eng::Label::create(BoPoint::RB(42), "Helvetica-Bold", 40, eng::Size(244, 65),
                                           eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    title->setColor(kNoticeTitleColor);
    title->setPosition(288, 360);
    panel->addChild(title);

    notice.addMenu(-129).addButton(BoPoint::LB("button_gotit.png"), eng::Vec2(288, 104),
                                   eng::menuSelector(this, &gametask::alertQiut));
}

void gametask::alertQiut(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    if (windowMask_) windowMask_->removeFromParent();
    // The pointer has to be null before show() is called, which would otherwise return at once and
    // leave the player without a window.
    windowMask_ = nullptr;
    listView_ = nullptr;
    background_ = nullptr;
    DetectionMisson();
    show();
}

// Serves the close button, the back key and the follow buttons; once the window is closed, a
// further call does nothing.
void gametask::quite(eng::Ref*) {
    if (!windowMask_) return;
    GameAudio::shared().playEffect(31);
    setKeypadEnabled(false);
    // The hub's flag comes from a new check, since collecting may have changed what is still
    // fulfilled.
    GameState::hub().missionReady = DetectionMisson();
    windowMask_->removeFromParent();
    windowMask_ = nullptr;
    listView_ = nullptr;
    background_ = nullptr;
}

void gametask::askForFollow() {
    // Only the window is removed; this layer stays in its parent, so getParent() below still gives
    // the node to open the pop-up over.
    quite(nullptr);
    // The follow reward is offered once, in the Traditional Chinese build, over the hub.
    if (BoPoint::Language() == 2 && player_->attendShared == 0)
        ScreenRouter::instance().open(screen::kFollowReward, getParent(), 100);
}

void gametask::weixinattation(eng::Ref*) {
    askForFollow();
}

void gametask::facebookattation(eng::Ref*) {
    askForFollow();
}

void gametask::keyBackClicked() {
    quite(nullptr);
}
