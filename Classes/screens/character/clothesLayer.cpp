/*
 * Builds the wardrobe and steps it through stage_, from tabs to sizes to a list and back again.
 * init sorts the owned ids into lists, a tab button sets tab_, and the tag of a size button then
 * picks which list initTheScrollview fills. A tap on a tile reaches functionWear, which hands the
 * change to Outfit and redraws the figure from player_->dress. allUp walks the stages backwards,
 * and functionWearAndQuit leads out to the hub. The menus live for the whole visit and are slid
 * between x = 0 and half a window width, so the stage handlers stop the old action and set a start
 * position first.
 */
#include "screens/character/clothesLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "input/Touch.h"
#include "menu/Menu.h"
#include "platform/Plist.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/Outfit.h"
#include "state/Player.h"
#include "state/RewardRanges.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/BoScrollview.h"
#include "ui/ChangeCell.h"
#include "ui/EventOverlay.h"
#include "ui/FrameSheets.h"
#include "ui/HomeScenery.h"
#include "ui/MaskLayer.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/PlayerSprite.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/ScrollMenu.h"
#include "ui/TabKeys.h"
#include "ui/TipsLayer.h"

namespace {

const eng::Color3B kBonusColour(115, 67, 56);

const char* const kClothesSheet = "Pclothes_default.plist";
const char* const kButtonSheet = "P_clothbutton_default.plist";
const int kMenuPriority = -130;
// Length in seconds of the slides on and off stage. functionWearAndQuit changes the screen after
// 0.5 s, so a longer slide here would be cut off unless that delay grows with it.
const float kSlide = 0.4f;

StringArray strings(const eng::PlistValue& array) {
    StringArray out;
    for (const eng::PlistValue& v : array.asArray()) out.push_back(v.asString());
    return out;
}

bool has(const StringArray& list, const std::string& id) {
    return TueUtils::containsString(list, id);
}

// The format must hold exactly one int conversion: numbered("clothes_%i", 3) gives "clothes_3". A
// result longer than 63 characters is cut, not overrun.
std::string numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

// The header declares this instantiation extern, so the members of the template are emitted here
// for every file that includes it.
template class ScreenOf<clothesLayer>;

// The order matters: buildOwnedLists reads player_, addMenu reads winSize_, and the sheets are
// requested before the first frame is taken from them.
bool clothesLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = BoPoint::windowSize();
    useSheets({{BoPoint::LB(kClothesSheet)}, {BoPoint::LB(kButtonSheet)}});
    setTouchPriority(-128);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    stage_ = 1;
    buildOwnedLists();
    addChild(TipsLayer::create(), 10);

    addScenery();
    const float w = winSize_.width, h = winSize_.height;

    // figure_ may be null; each later use tests it, so the wardrobe still works without a figure.
    figure_ = PlayerSprite::newWithIDAgeEmoteNictation(PlayerSprite::kChild, player_->age, 1, true);
    if (figure_) {
        figure_->setAnchorPoint(eng::Vec2(0.5f, 0));
        figure_->setPosition(w / 2, 100);
        figure_->setScale(GameState::hub().figureScale);
        addChild(figure_, 2);
        // The figure starts in the middle at the scale the hub holds for it, then moves 120 to the
        // left and reaches full scale in the same 0.4 s, which makes room for the panel.
        figure_->runAction(eng::Spawn::create(eng::MoveBy::create(kSlide, eng::Vec2(-120, 0)),
                                              eng::ScaleTo::create(kSlide, 1)));
    }
    currentOutfit_ = player_->dress.value("nowDressing");
    currentHeadDress_ = player_->dress.value("headDressing");

    struct ButtonRow {
        const char* picture;
        bool localised;
        float y;
        int tag;
    };
    // Items are anchored at their right edge, so pictures of different widths line up 8 units from
    // the window's right edge. A tag of 0 in the row means the item gets no tag.
    auto makeButton = [&](const ButtonRow& row, eng::MenuCallback cb) {
        auto* item = MenuItemSpriteScale::itemFromNormalSprite(
            FrameSheets::frame(row.localised ? BoPoint::LB(row.picture) : row.picture), nullptr,
            std::move(cb));
        item->setAnchorPoint(eng::Vec2(1, 0.5f));
        item->setPosition(w - 8, row.y);
        if (row.tag) item->setTag(row.tag);
        return item;
    };
    // The tags carry the meaning of the buttons. A tab's tag is stored as tab_ (1 clothes, 2 hair,
    // 3 head dress), while a size's tag is 10 plus the size, so 12 stands for size 2. The array
    // order is not the screen order, which follows y.
    auto tabCb = eng::menuSelector(this, &clothesLayer::showsizeMenu);
    auto sizeCb = eng::menuSelector(this, &clothesLayer::initTheScrollview);
    tabMenu_ = addMenu(makeButton({"button_clothes.png", true, 594, 1}, tabCb),
                       makeButton({"button_ornament.png", true, 467, 3}, tabCb),
                       makeButton({"button_hair.png", true, 721, 2}, tabCb));
    sizeMenu_ = addMenu(makeButton({"button_wardrobe_s.png", false, 674, 11}, sizeCb),
                        makeButton({"button_wardrobe_m.png", false, 547, 12}, sizeCb),
                        makeButton({"button_wardrobe_l.png", false, 420, 13}, sizeCb));
    backMenu_ =
        addMenu(makeButton({"button_back.png", true, 213, 0}, eng::menuSelector(this, &clothesLayer::allUp)));

    panel_ = FrameSheets::frame("bg_wardrobe.png");
    panel_->setAnchorPoint(eng::Vec2(1, 0.5f));
    // With its anchor on the right edge, the panel at 1.5 w lies beyond the window as long as it
    // is no wider than half of it; the slide ends with that edge on the window's.
    panel_->setPosition(1.5f * w, h / 2);
    addChild(panel_, 3);
    panel_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(w, h / 2)));
    tabMenu_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(0, 0)));

    // Until event 6 is among the seen ones, the visit opens with its overlay and touches stay off;
    // onEventFin turns them on again.
    if (has(player_->seenEvents, "6")) {
        backMenu_->runAction(eng::Sequence::create(eng::MoveTo::create(kSlide, eng::Vec2(0, 0)),
                                                   eng::CallFunc::create([this] { setTouchEnabled(true); })));
    } else {
        setTouchEnabled(false);
        EventOverlay::start(this, 6, 10);
        backMenu_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(0, 0)));
        player_->saveProfile();
    }
    return true;
}

// Runs once from init and only appends, so a second call would list everything twice. Index g is
// the size minus one throughout.
void clothesLayer::buildOwnedLists() {
    const eng::PlistValue& clothes = Plists::get("Clothes.plist");
    const eng::PlistValue& heads = Plists::get("accessories.plist");
    const eng::PlistValue& hair = Plists::get("toufa.plist");
    StringArray clothesSrc[3], headSrc[3], topSrc[3], backSrc[3];
    const char* hairKeys[3] = {"hair_s", "hair_m", "hair_l"};
    for (int g = 0; g < 3; ++g) {
        clothesSrc[g] = strings(clothes.get(numbered("clothes_%i", g + 1)));
        headSrc[g] = strings(heads.get(numbered("accessorie_%d", g + 1)));
        topSrc[g] = strings(hair.get(hairKeys[g]).get("top"));
        backSrc[g] = strings(hair.get(hairKeys[g]).get("back"));
    }
    const StringArray gowns = strings(clothes.get("iap1"));
    // Suits carry no size in the plist. They get a list of their own, which initTheScrollview
    // shows under size 3.
    const StringArray suitSrc = strings(hair.get("hair_suit"));
    // The lists follow the order of ownedItems, not that of the plists, which serve here for
    // membership tests. An id no plist names ends up in no list.
    for (const std::string& id : player_->ownedItems) {
        for (int g = 0; g < 3; ++g) {
            // The "iap1" clothes count as size 3. One condition joined by "or" keeps an id found
            // in both arrays from being added twice.
            if (has(clothesSrc[g], id) || (g == 2 && has(gowns, id))) clothes_[g].push_back(id);
            if (has(headSrc[g], id)) heads_[g].push_back(id);
            if (has(topSrc[g], id)) tops_[g].push_back(id);
            if (has(backSrc[g], id)) backs_[g].push_back(id);
        }
        if (has(suitSrc, id)) suits_.push_back(id);
    }
}

void clothesLayer::addScenery() {
    HomeScenery::add(this, player_->year, HomeScenery::Look());
    ScreenWaves::add(this, 1);
}

// Items are placed in window coordinates inside a menu whose origin is the window's corner, so x =
// 0 shows them. In a window 640 wide a button's right edge stands at 632, and the hidden menu
// shifts it to 952.
eng::Menu* clothesLayer::addMenu(eng::MenuItem* a, eng::MenuItem* b, eng::MenuItem* c) {
    eng::Menu* menu = eng::Menu::create(a, b, c);
    menu->setTouchPriority(kMenuPriority);
    menu->setPosition(winSize_.width / 2, 0);  // hidden: off the right edge
    addChild(menu, 4);
    return menu;
}

// The hit area is worked out from the panel's resting place at the right edge, so a touch during
// the opening slide is judged as if the panel had already arrived.
bool clothesLayer::touchBegan(eng::Touch* touch) {
    const eng::Vec2 at = touch->getLocation();
    const eng::Size panel = panel_ ? panel_->getContentSize() : eng::Size();
    const bool inside =
        at.x >= winSize_.width - panel.width && at.x <= winSize_.width && at.y >= 0 && at.y <= panel.height;
    if (!inside) functionWearAndQuit();
    return true;  // the wardrobe takes every touch while it is on stage
}

// Leaves at once from any stage, unlike the on-screen back button, whose allUp goes back one stage
// at a time.
void clothesLayer::keyBackClicked() {
    functionWearAndQuit();
}

bool clothesLayer::keyTabClicked(int direction) {
    // Touches are off while an event overlay plays, so testing them here holds back the keys as
    // well; noticeMask_ does the same for an open notice.
    if (leaving_ || !isTouchEnabled() || noticeMask_) return false;
    // Tab tags from the top of the screen down: hair at y 721, clothes at 594, head dress at 467.
    const std::vector<int> order = {2, 1, 3};
    if (stage_ == 1) {
        std::vector<eng::MenuItem*> tabs;
        for (int tab : order) tabs.push_back(static_cast<eng::MenuItem*>(tabMenu_->getChildByTag(tab)));
        return TabKeys::step(tabs, -1, direction);
    }
    // Choosing a size shows no kind: the tab keys wait for the list.
    if (stage_ != 3 || listGroup_ == 0) return false;
    const int at = static_cast<int>(std::find(order.begin(), order.end(), tab_) - order.begin());
    const int count = static_cast<int>(order.size());
    // Adding count before the second remainder keeps the index from going negative: from hair (0)
    // backwards, (-1 % 3 + 3) % 3 is 2, the head dress.
    chooseTab(order[static_cast<size_t>(((at + (direction > 0 ? 1 : -1)) % count + count) % count)]);
    // The size button of the open list stands in as sender, so the new kind opens at the same size
    // through the same path as a tap.
    initTheScrollview(sizeMenu_->getChildByTag(10 + listGroup_));
    // The sizes stay put away: only the list changes.
    sizeMenu_->stopAllActions();
    sizeMenu_->setPosition(winSize_.width / 2, 0);
    return true;
}

// Shared by the tab buttons and the tab keys, so event 39 starts whichever way the head dresses
// are first reached. Touches then stay off until onEventFin sees that id.
void clothesLayer::chooseTab(int tab) {
    tab_ = tab;
    if (tab_ == 3 && !has(player_->seenEvents, "39")) {
        setTouchEnabled(false);
        EventOverlay::start(this, 39, 10);
        player_->saveProfile();
    }
}

// The sender must be a tab button, since its tag becomes tab_ unchecked. The sizes wait 0.2 s so
// that the tabs are already on their way out when they come in.
void clothesLayer::showsizeMenu(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    stage_ = 2;
    chooseTab(static_cast<eng::Node*>(sender)->getTag());
    const eng::Vec2 hidden(winSize_.width / 2, 0);
    sizeMenu_->stopAllActions();
    sizeMenu_->setPosition(hidden);
    sizeMenu_->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.2f), eng::MoveTo::create(kSlide, eng::Vec2(0, 0))));
    tabMenu_->stopAllActions();
    tabMenu_->setPosition(0, 0);
    tabMenu_->runAction(eng::MoveTo::create(kSlide, hidden));
}

// Puts the menu fully on stage before sliding it out, so a size tapped while the menu was still
// arriving gives the same movement as one tapped later.
void clothesLayer::allDown() {
    sizeMenu_->stopAllActions();
    sizeMenu_->setPosition(0, 0);
    sizeMenu_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(winSize_.width / 2, 0)));
}

void clothesLayer::initTheScrollview(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    stage_ = 3;
    // Tags 11 to 13 give sizes 1 to 3, while the lists are indexed from 0, hence g - 1 below.
    const int g = static_cast<eng::Node*>(sender)->getTag() - 10;
    if (g < 1 || g > 3) return;
    listGroup_ = g;
    // listMenu_ hangs inside the old view's container and goes with it, so both pointers are
    // cleared together; clearMarks relies on listMenu_ being null or alive.
    if (listView_) listView_->removeFromParent();
    listView_ = nullptr;
    listMenu_ = nullptr;
    allDown();

    StringArray items;
    std::string worn, wornBack;
    const char* icon = "clothicon_%i.png";
    if (tab_ == 1) {
        items = clothes_[g - 1];
        worn = player_->dress.value("nowDressing");
    } else if (tab_ == 3) {
        items = heads_[g - 1];
        worn = player_->dress.value("headDressing");
        icon = "headdress_%i.png";
    } else {
        // Hair puts three sorts into one list: tops, then backs, then for size 3 the suits. That
        // is why it alone has two worn ids to mark.
        items = tops_[g - 1];
        items.insert(items.end(), backs_[g - 1].begin(), backs_[g - 1].end());
        if (g == 3) items.insert(items.end(), suits_.begin(), suits_.end());
        worn = player_->dress.value("hairtop");
        wornBack = player_->dress.value("hairback");
        icon = "toufaicon_%i.png";
    }
    const int n = static_cast<int>(items.size());
    eng::Node* container = eng::Node::create();
    listView_ = BoScrollview::create(eng::Size(241, 635), container);
    listView_->setContentSize(eng::Size(241, static_cast<float>(130 * n + 30)));
    listView_->setDirection(eng::ScrollViewDirection::Vertical);
    listView_->setAnchorPoint(eng::Vec2(1, 0.5f));
    listView_->setPosition(winSize_.width + 300, 635);
    listView_->setDelegate(this);
    // The offset is the view height less the content height, 635 - (130 n + 30), which brings the
    // top of the list into view. Five items give 680 of content and an offset of -45; two give 290
    // and an offset of 345.
    listView_->setContentOffset(eng::Vec2(0, static_cast<float>(605 - 130 * n)));
    addChild(listView_, 5);
    listMenu_ = ScrollMenu::create();
    listMenu_->setPosition(0, 0);
    container->addChild(listMenu_);

    // Only the size of the player's present age group can be put on. The others can be looked
    // through, but their tiles lead to the notice and carry no worn marks.
    const bool own = g == player_->getAgeGroup();
    for (int k = 0; k < n; ++k) {
        const std::string& id = items[static_cast<size_t>(k)];
        auto* item = MenuItemSpriteScaleScroll::itemFromNormalSprite(
            FrameSheets::frame("butter_clothes_bg.png"), FrameSheets::frame("butter_clothes_choose.png"),
            own ? eng::menuSelector(this, &clothesLayer::functionWear)
                : eng::menuSelector(this, &clothesLayer::alertButton));
        // functionWear turns this tag back into the id, so ids have to be plain decimal numbers;
        // one with leading zeros would not survive the round trip.
        item->setTag(TueUtils::toInt(id));
        // The first tile is the highest: with five items k = 0 stands at y 620 and k = 4 at 108.
        item->setPosition(100, static_cast<float>(130 * n - 30 - 128 * k));
        eng::Sprite* picture = eng::Sprite::create(TueUtils::pictureFor(icon, id));
        picture->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(picture);
        addBonusLine(item, id);
        listMenu_->addChild(item);
        if (!own) continue;
        if (id == worn) setMark(item, kWornMark, true);
        if (tab_ == 2 && id == wornBack) setMark(item, kWornBackMark, true);
    }
    // The view was placed 300 beyond the right edge; moving 276 to the left brings its anchor to
    // 24 beyond it.
    listView_->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.2f), eng::MoveBy::create(kSlide, eng::Vec2(-276, 0))));
}

void clothesLayer::addBonusLine(eng::Node* tile, const std::string& id) {
    // What wearing the item adds, from its reward row, one attribute a line in the tile's lower left
    // corner, beside the picture.
    const Dict* row = Catalog::shared().rewardTable.get(id);
    if (!row) return;
    std::string text;
    for (const std::string& effect : RewardRanges::effects(*row)) text += (text.empty() ? "" : "\n") + effect;
    if (text.empty()) return;
    eng::Label* label = eng::Label::create(text, "Helvetica-Bold", 16);
    label->setColor(kBonusColour);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(12, 10);
    tile->addChild(label, 2);
}

// Can be repeated without effect: switching on adds no second check, and switching off an absent
// one does nothing. A null item is accepted because functionWear looks up default hair that may
// not be in the open list.
void clothesLayer::setMark(eng::Node* item, int tag, bool on) {
    if (!item) return;
    eng::Node* mark = item->getChildByTag(tag);
    if (!on) {
        if (mark) mark->removeFromParent();
        return;
    }
    if (mark) return;
    eng::Sprite* check = FrameSheets::frame("butter_clothes_choose2.png");
    check->setPosition(168, 24);
    check->setTag(tag);
    item->addChild(check, 2);
}

void clothesLayer::clearMarks(int tag) {
    if (!listMenu_) return;
    // Only the children of the tiles are removed, so the list being walked stays unchanged.
    for (eng::Node* item : listMenu_->getChildren()) setMark(item, tag, false);
}

bool clothesLayer::isBack(const std::string& id) const {
    return has(backs_[0], id) || has(backs_[1], id) || has(backs_[2], id);
}

// The lists hold owned items only, so 0 also covers an id the player does not own. Within a size
// clothes are tried before hair and hair before head dresses; suits come after all sizes.
int clothesLayer::kindOf(const std::string& id) const {
    for (int g = 0; g < 3; ++g) {
        if (has(clothes_[g], id)) return 1;
        if (has(tops_[g], id) || has(backs_[g], id)) return 2;
        if (has(heads_[g], id)) return 3;
    }
    return has(suits_, id) ? 2 : 0;
}

void clothesLayer::alertButton(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    // noticeMask_ doubles as the sign that a notice is open, so further taps do not stack a second
    // one. The button below must clear it, or neither notices nor tab keys would work again.
    if (noticeMask_) return;
    Popup notice =
        Popup::clear(this, 20, -129).addPanel(Popup::kPanel, BoPoint::spIOS1(320, 490)).popIn().addPlate();
    noticeMask_ = static_cast<MaskLayer*>(notice.mask());
    eng::Sprite* popup = notice.panel();
    notice.addMessage(BoPoint::RB(4), 36, eng::Size(303, 108), eng::Vec2(288, 320),
                      eng::Color3B(115, 67, 56));
    notice.addMenu(-129).addButton(BoPoint::LB("button_gotit.png"),
                                   eng::Vec2(popup->getContentSize().width / 2, 99), [this](eng::Ref*) {
                                       GameAudio::shared().playEffect(31);
                                       if (noticeMask_) noticeMask_->removeFromParent();
                                       noticeMask_ = nullptr;
                                   });
}

// Works in a fixed order: sort the item, move the marks, let Outfit change the player, then bring
// the figure in line with the result and show what changed in the attributes.
void clothesLayer::functionWear(eng::Ref* sender) {
    GameAudio::shared().playEffect(31);
    auto* button = static_cast<eng::Node*>(sender);
    const std::string id = std::to_string(button->getTag());
    // The item's own kind picks the slot, not the tab showing now: a list still on screen after the
    // tab changed must not put an outfit into the hair.
    const int kind = kindOf(id);
    if (kind == 0) {
        eng::log("wardrobe: item %s is not owned", id.c_str());
        return;
    }
    enum class Kind { Plain, Suit, Back };
    const Kind look = kind == 2 && isBack(id)          ? Kind::Back
                      : (kind == 2 && has(suits_, id)) ? Kind::Suit
                                                       : Kind::Plain;
    // Has to be read before wear() runs, because the new item may replace the suit in "hairtop"
    // and the marks depend on what was worn until now.
    const bool suitWorn = has(suits_, player_->dress.value("hairtop"));
    const int group = player_->getAgeGroup();

    // The marks; what is worn is Outfit's.
    switch (look) {
        // Covers clothes, head dresses and hair tops. A top that replaces a suit leaves the back
        // of the head without a choice, so the default back's tile gets the back mark.
        case Kind::Plain:
            if (kind == 2 && suitWorn)
                setMark(listMenu_ ? listMenu_->getChildByTag(Outfit::defaultHairBack(group)) : nullptr,
                        kWornBackMark, true);
            clearMarks(kWornMark);
            setMark(button, kWornMark, true);
            break;
        // A suit fills top and back at once, so both marks go and the suit alone carries the
        // ordinary one.
        case Kind::Suit:
            clearMarks(kWornBackMark);
            clearMarks(kWornMark);
            setMark(button, kWornMark, true);
            break;
        case Kind::Back:
            clearMarks(kWornBackMark);
            setMark(button, kWornBackMark, true);
            // A back cannot go with a suit: the suit's mark is cleared and the default top for the
            // age group takes it over.
            if (suitWorn) {
                clearMarks(kWornMark);
                setMark(listMenu_ ? listMenu_->getChildByTag(Outfit::defaultHairTop(group)) : nullptr,
                        kWornMark, true);
            }
            break;
    }
    const int number = button->getTag();
    if (number >= 1000 || number == 0) return;

    // Kinds 1 and 3 map straight to a slot; the rest is hair, which look divides into back, suit
    // and top.
    const Outfit::Slot slot = kind == 1            ? Outfit::Slot::Clothes
                              : kind == 3          ? Outfit::Slot::HeadDress
                              : look == Kind::Back ? Outfit::Slot::Back
                              : look == Kind::Suit ? Outfit::Slot::Suit
                                                   : Outfit::Slot::Top;
    // From here on dress is read again instead of taking the tapped id for granted, since one tap
    // can change both hair slots or take a head dress off.
    changes_ = Outfit::load().wear(*player_, id, slot);
    const Dict& dress = player_->dress;
    if (kind == 2) {
        // The figure takes top and back together, so both are passed even when only one has
        // changed.
        const int top = TueUtils::toInt(dress.value("hairtop")),
                  back = TueUtils::toInt(dress.value("hairback"));
        if (figure_) figure_->setHair(top, back, look == Kind::Suit);
    } else if (kind == 1) {
        if (figure_) figure_->setDress(number);
        currentOutfit_ = id;
    } else {
        currentHeadDress_ = dress.value("headDressing");
        // Tapping the worn head dress can leave "0" in the slot, meaning none; the mark set above
        // then has to go again.
        if (currentHeadDress_ == "0") setMark(button, kWornMark, false);  // taken off
        if (figure_) figure_->setHeadDress(TueUtils::toInt(currentHeadDress_));
    }
    if (!changes_.empty()) addAttChangeInfo();
}

// The cells are children of one blank overlay, so a single action moves and removes them all.
void clothesLayer::addAttChangeInfo() {
    eng::Sprite* overlay = eng::Sprite::create("blank.png", eng::Rect(0, 0, winSize_.width, winSize_.height));
    overlay->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(overlay, 10);
    int j = 0;
    for (const std::string& key : Attributes::displayOrder()) {
        const std::string* change = changes_.get(key);
        // Skipped attributes do not advance j, so the cells stand without gaps.
        if (!change || key == "coins") continue;
        const int v = TueUtils::toInt(*change);
        const bool rise = v > 0;
        // For "tired" a fall is the good news. A change of -5 there takes the falling picture (_2)
        // but the digits used for good changes, number_2.png.
        const bool good = key == "tired" ? !rise : rise;
        eng::Sprite* cell = ChangeCell::create(
            BoPoint::LB(numbered(v > 0 ? "att%d_1.png" : "att%d_2.png", Attributes::iconNumber(key))),
            std::abs(v), good ? "number_2.png" : "number_1.png");
        // Two columns, filled row by row: j = 0 stands at (180, 350) and j = 3 at (480, 270).
        cell->setPosition(BoPoint::spIOS1(180 + (j % 2) * 300, 350 - (j / 2) * 80));
        overlay->addChild(cell, 100);
        ++j;
    }
    runAttNum(overlay);
}

// Holds the overlay for 0.5 s, lifts it 70 in 0.2 s and removes it. Each tap has its own overlay,
// so quick taps do not disturb one another.
void clothesLayer::runAttNum(eng::Node* overlay) {
    overlay->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::MoveBy::create(0.2f, eng::Vec2(0, 70)),
                              eng::CallFunc::create([overlay] { overlay->removeFromParent(); })));
}

void clothesLayer::allUp(eng::Ref*) {
    GameAudio::shared().playEffect(31);
    const eng::Vec2 hidden(winSize_.width / 2, 0);
    if (stage_ == 3) {
        if (BoScrollview* view = listView_) {
            // The members are cleared before the slide, so a new list opened meanwhile is not
            // mistaken for this one; the old view removes itself through the local pointer.
            listView_ = nullptr;
            listMenu_ = nullptr;
            view->stopAllActions();
            view->runAction(
                eng::Sequence::create(eng::MoveBy::create(0.3f, eng::Vec2(200, 0)),
                                      eng::CallFunc::create([view] { view->removeFromParent(); })));
        }
        sizeMenu_->stopAllActions();
        sizeMenu_->setPosition(hidden);
        sizeMenu_->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                   eng::MoveTo::create(kSlide, eng::Vec2(0, 0))));
        stage_ = 2;
    } else if (stage_ == 2) {
        sizeMenu_->stopAllActions();
        sizeMenu_->setPosition(0, 0);
        sizeMenu_->runAction(eng::MoveTo::create(kSlide, hidden));
        tabMenu_->stopAllActions();
        tabMenu_->setPosition(hidden);
        tabMenu_->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                                  eng::MoveTo::create(kSlide, eng::Vec2(0, 0))));
        stage_ = 1;
    } else {
        // At the first stage there is nothing further back, so the button leaves the wardrobe.
        sizeMenu_->stopAllActions();
        sizeMenu_->setPosition(hidden);
        tabMenu_->stopAllActions();
        tabMenu_->setPosition(0, 0);
        setTouchEnabled(false);
        functionWearAndQuit();
    }
}

void clothesLayer::functionWearAndQuit() {
    // One leaving: a second touch or key while the wardrobe slides away changes nothing.
    if (leaving_) return;
    leaving_ = true;
    const float w = winSize_.width, h = winSize_.height;
    const eng::Vec2 hidden(w / 2, 0);
    tabMenu_->stopAllActions();
    sizeMenu_->stopAllActions();
    // Finishes an interrupted slide at once, so the menu of the current stage leaves from its full
    // position and the other is already out of view.
    if (stage_ == 2) {
        sizeMenu_->setPosition(0, 0);
        tabMenu_->setPosition(hidden);
    } else if (stage_ == 1) {
        tabMenu_->setPosition(0, 0);
        sizeMenu_->setPosition(hidden);
    }
    // functionWear changes the player without calling saveProfile, so this call covers what was
    // put on during the visit.
    player_->saveProfile();
    GameState::hub().wardrobeReturn = 1;
    GameState::hub().fadeToMain = 1;
    if (figure_) {
        figure_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(w / 2, 100)));
    }
    panel_->runAction(eng::MoveTo::create(kSlide, eng::Vec2(1.5f * w, h / 2)));
    // A menu already at the hidden position gets the same action but does not move.
    for (eng::Menu* menu : {tabMenu_, sizeMenu_, backMenu_})
        menu->runAction(eng::MoveTo::create(kSlide, hidden));
    if (listView_) listView_->runAction(eng::MoveBy::create(kSlide, eng::Vec2(300, 0)));
    backMenu_->setEnabled(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([] {
                                        ScreenRouter::instance().show(screen::kHub);
                                    })));
}

// Answers just the two events this screen starts, 6 from init and 39 from chooseTab; a null layer
// or another id leaves touches as they are.
void clothesLayer::onEventFin(EventOverlay* layer) {
    if (layer && (layer->eventId == 6 || layer->eventId == 39)) setTouchEnabled(true);
}
