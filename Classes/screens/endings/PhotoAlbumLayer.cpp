/*
 * Shows the collected pictures on three pages of thumbnails and, for most endings not yet reached,
 * the conditions that lead there. init builds the tabs and three lists, in which "0" stands for a
 * locked picture, and opens the endings page; onPhotoAlbum discards the old page and builds the
 * chosen one. A tapped thumbnail hands its id as a tag to onBigPhoto, which enlarges the picture
 * or opens a notice. alert_ and bigPhoto_ are null while their overlay is closed, and the key
 * handlers test them to learn what lies on top.
 */
#include "screens/endings/PhotoAlbumLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/GameAudio.h"
#include "foundation/PhotoFiles.h"
#include "foundation/Plists.h"
#include "foundation/ScreenNames.h"
#include "foundation/ScreenRouter.h"
#include "foundation/TueUtils.h"
#include "host/Quorin_android.h"
#include "menu/Menu.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"
#include "sprites/TextureCache.h"
#include "state/Attributes.h"
#include "state/Catalog.h"
#include "state/GameState.h"
#include "state/OutingPlaces.h"
#include "state/Player.h"
#include "text/Label.h"
#include "ui/BoScrollview.h"
#include "ui/FrameSheets.h"
#include "ui/MaskLayercolor.h"
#include "ui/MenuItemSpriteScale.h"
#include "ui/MenuItemSpriteScaleScroll.h"
#include "ui/Popup.h"
#include "ui/ScreenWaves.h"
#include "ui/ScrollMenu.h"
#include "ui/TabKeys.h"
#include "ui/TipsLayer.h"

namespace {

const char* const kUsualSheet = "PPhotoUsual_default.plist";
const char* const kTextSheet = "PPhotoText_default.plist";
// Ids from here on are treated as endings and need an unlock check when tapped; the other two
// pages use ids 1 to 55.
const int kFirstEnding = 701;
// Marks a tab's rise, so that the next tap can find and stop it.
const int kTagTabMove = 7;

struct Page {
    const char* tab;
    float x;
    const char* background;
    const char* placeholder;
};
// Entry 0 belongs to the tab with tag 1. lists_ follows the same order, so entries cannot be moved
// here alone.
const Page kPages[] = {
    {"button_album_event.png", 144, "bg_corritor.png", "button_album_c.png"},
    {"button_album_vacation.png", 304, "bg_holiday.png", "button_album_h.png"},
    {"button_album_ending.png", 464, "bg_gem.png", "button_album_g.png"},
};

// While locked, these endings show two fixed texts instead of their conditions. The list is
// searched from its start, so its order carries no meaning.
const int kHiddenEndings[] = {706, 707, 709, 710, 712, 716, 719, 724, 726, 730, 749, 7121, 7122};

const eng::Color3B kAlertText(108, 66, 66);

// The pattern must hold exactly one %s. A result longer than 63 characters is cut off.
std::string format(const char* pattern, const std::string& text) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str());
    return buffer;
}

// Both ends are included: 25 to 55 gives 31 ids. A first above last gives an empty list.
StringArray idRange(int first, int last) {
    StringArray ids;
    for (int id = first; id <= last; ++id) ids.push_back(std::to_string(id));
    return ids;
}

StringArray stringsOf(const eng::PlistValue& array) {
    StringArray out;
    for (const eng::PlistValue& v : array.asArray()) out.push_back(v.asString());
    return out;
}

}  // namespace

template class ScreenOf<PhotoAlbumLayer>;

// Replaces locked ids by "0" without removing them, so positions and length stay the same: ids 1,
// 2, 3 with only 2 unlocked give "0", "2", "0".
StringArray PhotoAlbumLayer::pageList(const StringArray& ids, const StringArray& unlocked) {
    StringArray list;
    for (const std::string& id : ids) list.push_back(TueUtils::containsString(unlocked, id) ? id : "0");
    return list;
}

bool PhotoAlbumLayer::isHiddenEnding(int id) {
    for (int hidden : kHiddenEndings)
        if (hidden == id) return true;
    return false;
}

// Turns an end-table row into readable lines, in the order of its columns. Attribute lines are
// kept apart from the rest because the notice lays them out in pairs. A name that cannot be
// resolved is left out, and a line without any name is not added.
PhotoAlbumLayer::Conditions PhotoAlbumLayer::conditionsFor(const Dict& row, const Dict& attributeNames,
                                                           const StringArray& people,
                                                           const StringArray& courses, const Dict& places) {
    Conditions conditions;
    char line[160];
    for (const auto& [column, cell] : row) {
        if (column == "npc") {
            // A person key of the favours (the name at its place), or a place counted from 1.
            const StringArray& keys = Player::favourKeys();
            // Counted from 1, with 0 for "not found". A favour key gives its position in the key
            // list, so `people` has to be in the same order; only a cell that is no such key is
            // read as a number.
            size_t place = 0;
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == cell) place = i + 1;
            if (place == 0 && TueUtils::toInt(cell) > 0) place = static_cast<size_t>(TueUtils::toInt(cell));
            if (place == 0 || place > people.size()) continue;
            // Two points make one heart, rounded up: 7 gives (7 + 1) / 2 = 4 hearts, and 8 gives 4
            // as well.
            const int hearts = (TueUtils::toInt(row.value("goodfeeling")) + 1) / 2;
            conditions.otherLines.push_back(BoPoint::caption("albumFavour", "%s的友好度大于%i心",
                                                             {people[place - 1], std::to_string(hearts)}));
            continue;
        }
        if (column == "topCourse" || column == "topPerson") {
            // The course she did most or the person she liked most: one name, or several joined by 、.
            const StringArray& keys = Player::favourKeys();
            std::string names;
            for (const std::string& entry : Player::split(cell, "|")) {
                // For courses the number is the place, so "3|7" names the third and the seventh.
                // For persons a matching favour key replaces the number. Negative entries become 0
                // and are dropped below.
                size_t place = static_cast<size_t>(std::max(0, TueUtils::toInt(entry)));
                const StringArray& list = column == "topCourse" ? courses : people;
                if (column == "topPerson")
                    for (size_t i = 0; i < keys.size(); ++i)
                        if (keys[i] == entry) place = i + 1;
                if (place == 0 || place > list.size()) continue;
                names += (names.empty() ? "" : "、") + list[place - 1];
            }
            if (names.empty()) continue;
            conditions.otherLines.push_back(
                column == "topCourse" ? BoPoint::caption("albumTopCourse", "安排最多的是%s", {names})
                                      : BoPoint::caption("albumTopPerson", "最喜欢的人是%s", {names}));
            continue;
        }
        if (column == "topPlace") {
            // The place she went most: one name, or several joined by 、, and the visits it asks.
            std::string names;
            // Passing the entry through a number gives it the plain form of the keys that
            // showConditions sets, "1" to "18".
            for (const std::string& entry : Player::split(cell, "|"))
                if (const std::string* name = places.get(std::to_string(TueUtils::toInt(entry))))
                    names += (names.empty() ? "" : "、") + *name;
            if (names.empty()) continue;
            // The number of visits joins the place in one line; 0 leaves the shorter wording.
            const int times = TueUtils::toInt(row.value("placeTimes"));
            conditions.otherLines.push_back(
                times > 0 ? BoPoint::caption("albumTopPlaceTimes", "最常去%s（%i次以上）",
                                             {names, std::to_string(times)})
                          : BoPoint::caption("albumTopPlace", "最常去的是%s", {names}));
            continue;
        }
        const int v = TueUtils::toInt(cell);
        // A bound of 0 gets no line, although checkEnd still tests it as a least value.
        if (v == 0) continue;
        if (const std::string* name = attributeNames.get(column)) {
            // The sign picks the direction and is then dropped: 300 reads "name>300" and -50 reads
            // "name<50".
            std::snprintf(line, sizeof line, v >= 1 ? "%s>%i" : "%s<%i", name->c_str(), std::abs(v));
            conditions.attributeLines.push_back(line);
        } else if (column == "className") {
            // Course ids count from 1, so id 1 is courses[0]. The check keeps an id beyond the
            // list from reading past its end.
            if (v < 1 || static_cast<size_t>(v) > courses.size()) continue;
            conditions.otherLines.push_back(
                BoPoint::caption("albumClass", "安排%s次数大于%i次",
                                 {courses[static_cast<size_t>(v) - 1],
                                  std::to_string(TueUtils::toInt(row.value("classTimes")))}));
        }
    }
    return conditions;
}

std::string PhotoAlbumLayer::picturesFolder() {
    return PhotoFiles::picturesFolder();
}

// The end table is read here for the later look-ups in showConditions. The sheets come before the
// tab pictures taken from them, and the lists are filled before onPhotoAlbum builds a page from
// one.
bool PhotoAlbumLayer::init() {
    if (!BOLayer::init()) return false;
    player_ = &GameState::player();
    winSize_ = eng::Director::instance().winSize();
    Catalog::shared().readEndEvent();
    setKeypadEnabled(true);

    useSheets({{BoPoint::LB(kUsualSheet)}, {BoPoint::LB(kTextSheet)}});

    addChild(TipsLayer::create(), 10);
    eng::Sprite* bg = eng::Sprite::create("bg_general.png");
    bg->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(bg);
    const ScreenWaves::Parts waves =
        ScreenWaves::add(this, 2, ScreenWaves::kWave | ScreenWaves::kTips | ScreenWaves::kBar);
    wave_ = waves.wave;
    waveTips_ = waves.tips;
    waveBar_ = waves.bar;

    eng::Menu* tabMenu = eng::Menu::create();
    for (int i = 0; i < 3; ++i) {
        const std::string name = BoPoint::LB(kPages[i].tab);
        tabs_[i] = MenuItemSpriteScale::itemFromNormalSprite(
            FrameSheets::frame(name), FrameSheets::frame(name),
            eng::menuSelector(this, &PhotoAlbumLayer::onPhotoAlbum));
        // onPhotoAlbum reads the page number, 1 to 3, back from this tag.
        tabs_[i]->setTag(i + 1);
        tabs_[i]->setPosition(kPages[i].x, 80);
        tabMenu->addChild(tabs_[i]);
    }
    tabMenu->setPosition(0, 0);
    tabMenu->setTouchPriority(-129);
    waveBar_->addChild(tabMenu, 1);

    endingIds_ = stringsOf(Plists::get("photoEndArray.plist"));
    // The first tab takes the higher ids and the second the lower ones, each with its own unlock
    // record; swapping the records would show every picture of both pages as locked or under the
    // wrong state.
    lists_[0] = pageList(idRange(25, 55), player_->albumCg2);
    lists_[1] = pageList(idRange(1, 24), player_->albumCg1);
    lists_[2] = pageList(endingIds_, player_->albumEndings);
    // Going through the tab's own handler builds the first page and raises its tab, just as a tap
    // would.
    onPhotoAlbum(tabs_[2]);
    return true;
}

// The back key closes what lies on top first: the conditions notice, then the enlarged photo.
void PhotoAlbumLayer::keyBackClicked() {
    if (alert_) {
        onCloseHideAlert(nullptr);
        return;
    }
    if (bigPhoto_ && !bigPhoto_->getChildren().empty()) {
        // The photo is the one child of bigPhoto_. Passing it on as the sender gives the back key
        // the same closing animation as a tap on the photo.
        onCloseBigPhoto(bigPhoto_->getChildren().front());
        return;
    }
    onBackTobeagnLayer(nullptr);
}

bool PhotoAlbumLayer::keyTabClicked(int direction) {
    // While a notice or photo lies over the page the key is refused, so the page beneath cannot
    // change.
    if (alert_ || (bigPhoto_ && !bigPhoto_->getChildren().empty())) return false;
    return TabKeys::step({tabs_[0], tabs_[1], tabs_[2]}, page_ - 1, direction);
}

void PhotoAlbumLayer::onPhotoAlbum(eng::Ref* sender) {
    const int page = static_cast<eng::Node*>(sender)->getTag();
    if (page < 1 || page > 3) return;
    GameAudio::shared().playEffect(31);
    for (int i = 0; i < 3; ++i) {
        // MoveBy is relative, so a tap during a rise would add 30 to wherever the tab had got to.
        // Stopping the move and putting all tabs back at 80 lets the chosen one end at 110.
        tabs_[i]->stopActionByTag(kTagTabMove);
        tabs_[i]->setPosition(kPages[i].x, 80);
    }
    eng::Action* rise = eng::MoveBy::create(0.2f, eng::Vec2(0, 30));
    rise->setTag(kTagTabMove);
    tabs_[page - 1]->runAction(rise);

    // The close button and the list are children of the page and go with it, so listView_ has to
    // be set again below.
    if (pageBg_) pageBg_->removeFromParent();
    page_ = page;
    const Page& look = kPages[page - 1];
    pageBg_ = FrameSheets::frame(BoPoint::LB(look.background));
    pageBg_->setPosition(BoPoint::spIOS1(320, 540));
    addChild(pageBg_, 1);
    auto* close = MenuItemSpriteScale::itemFromNormalSprite(
        FrameSheets::frame("button_close.png"), FrameSheets::frame("button_close.png"),
        eng::menuSelector(this, &PhotoAlbumLayer::onBackTobeagnLayer));
    close->setFocusRole(eng::FocusRole::Back);
    close->setPosition(584, 776);
    eng::Menu* closeMenu = eng::Menu::create(close);
    closeMenu->setPosition(0, 0);
    pageBg_->addChild(closeMenu, 1);

    const StringArray& list = lists_[page - 1];
    const int n = static_cast<int>(list.size());
    // Counts full rows only. Thumbnails stand 180 apart while 192 is reserved for each row, which
    // leaves space for a last short one: 31 pictures give 10 * 192 = 1920, and the eleventh row
    // stands at 1920 + 80 - 1800 = 200, still inside the content.
    const float height = static_cast<float>((n / 3) * 192);
    eng::Node* container = eng::Node::create();
    listView_ = BoScrollview::create(eng::Size(640, 688), container);
    listView_->setContentSize(eng::Size(640, height + 160));
    listView_->setDirection(eng::ScrollViewDirection::Vertical);
    listView_->setAnchorPoint(eng::Vec2(0.5f, 1));
    listView_->setPosition(pageBg_->getContentSize().width / 2, 729);
    listView_->setDelegate(this);
    // Opens the list at its top: 528 - height equals the view's 688 minus the content's height +
    // 160. With 24 pictures the height is 1536 and the offset -1008.
    listView_->setContentOffset(eng::Vec2(0, 528 - height));
    pageBg_->addChild(listView_);

    const bool endings = page == 3;
    for (int i = 0; i < n; ++i) {
        const std::string& value = list[static_cast<size_t>(i)];
        const bool locked = value == "0";
        // An unlocked "12" shows the small picture cg_12s.png; onBigPhoto later loads cg_12.jpg
        // for the same id.
        eng::Node* picture =
            locked ? FrameSheets::frame(look.placeholder) : FrameSheets::frame(format("cg_%ss.png", value));
        auto* thumb = MenuItemSpriteScaleScroll::itemFromNormalSprite(
            picture, nullptr, eng::menuSelector(this, &PhotoAlbumLayer::onBigPhoto));
        // The three columns stand at x 128, 320 and 512, and i / 3 is the row counted from the
        // top.
        thumb->setPosition(128.0f + static_cast<float>((i % 3) * 192),
                           height + 80 - static_cast<float>((i / 3) * 180));
        // A locked entry gets the tag 0, at which onBigPhoto returns without doing anything.
        thumb->setTag(TueUtils::toInt(value));
        if (endings) {
            const std::string& id = endingIds_[static_cast<size_t>(i)];
            eng::Sprite* caption = FrameSheets::frame(BoPoint::LB(format("cg_word_%s.png", id)));
            caption->setPosition(80, 28);
            thumb->addChild(caption, 1);
            // An ending carries its real id even while locked, taken from the same position in
            // endingIds_, so that a tap can explain how to reach it.
            thumb->setTag(TueUtils::toInt(id));
        }
        ScrollMenu* menu = ScrollMenu::create();
        menu->addChild(thumb);
        menu->setPosition(0, 0);
        container->addChild(menu);
    }
}

// Sorts a tap into four cases: a locked event or holiday picture does nothing, an unlocked picture
// is enlarged, a hidden ending shows two fixed texts, and any other locked ending shows its
// conditions.
void PhotoAlbumLayer::onBigPhoto(eng::Ref* sender) {
    const int id = static_cast<eng::Node*>(sender)->getTag();
    GameAudio::shared().playEffect(31);
    if (id == 0 || alert_) return;
    // lists_[2] has "0" in place of a locked ending, so finding the id there proves it unlocked.
    // Ids below 701 need no look-up, since a locked one arrived as 0 and has already returned.
    const bool unlockedEnding = TueUtils::containsString(lists_[2], std::to_string(id));
    if (id < kFirstEnding || unlockedEnding) {
        if (bigPhoto_) bigPhoto_->removeFromParent();
        char name[32];
        std::snprintf(name, sizeof name, "cg_%d.jpg", id);
        eng::Sprite* picture = eng::Sprite::create(name);
        // The photo is itself a menu item, so a tap on the picture closes it.
        auto* photo = eng::MenuItemSprite::create(picture, nullptr,
                                                  eng::menuSelector(this, &PhotoAlbumLayer::onCloseBigPhoto));
        photo->setPosition(winSize_.width / 2, winSize_.height / 2);
        // Scale and opacity start at 0 because the actions at the end of this branch bring both up
        // within half a second.
        photo->setScale(0);
        photo->setOpacity(0);
        photo->setTag(id);

        const std::string saveName = BoPoint::LB("button_save.png");
        auto* save = MenuItemSpriteScale::itemFromNormalSprite(
            eng::Sprite::createWithSpriteFrameName(saveName), nullptr,
            eng::menuSelector(this, &PhotoAlbumLayer::onSavePhoto));
        save->setTag(id);
        save->setPosition(photo->getContentSize().width / 2, 218);
        eng::Menu* saveMenu = eng::Menu::create(save);
        saveMenu->setPosition(0, 0);
        // The buttons lie on top of the photo item. Their menu has its own priority so that a tap
        // on them is not taken as a tap on the photo, which would close it.
        saveMenu->setTouchPriority(-129);
        photo->addChild(saveMenu, 1);

        // Sharing goes through the host; the first share of each photo earns coins, which the badge
        // promises until then.
        auto* share = MenuItemSpriteScale::itemFromNormalSprite(
            eng::Sprite::createWithSpriteFrameName(BoPoint::LB("button_wechat.png")), nullptr,
            eng::menuSelector(this, &PhotoAlbumLayer::onSharePhoto));
        // onSharePhoto reads the photo's id from the button, not from the photo beneath it.
        share->setTag(id);
        share->setPosition(photo->getContentSize().width / 2, 318);
        if (!TueUtils::containsString(player_->sharedPhotos, std::to_string(id))) {
            eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("img_3001.png");
            // On the button's top right corner, whatever the size of the button picture.
            const eng::Size button = share->getContentSize();
            badge->setPosition(button.width - 8, button.height - 8);
            share->addChild(badge, 1, kShareBadgeTag);
        }
        saveMenu->addChild(share);

        bigPhoto_ = eng::Menu::create(photo);
        bigPhoto_->setPosition(0, 0);
        addChild(bigPhoto_, 100);
        photo->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 1), eng::FadeIn::create(0.5f)));
        return;
    }
    // Only locked endings get this far.
    eng::Sprite* panel = openAlert();
    if (isHiddenEnding(id)) {
        const float ys[] = {350, 300};
        const int texts[] = {6, 30};
        for (int i = 0; i < 2; ++i) {
            eng::Label* label = eng::Label::create(BoPoint::RB(texts[i]), "Helvetica-Bold", 26,
                                                   eng::Size(303, 0), eng::TextHAlignment::Left);
            label->setColor(kAlertText);
            label->setPosition(288, ys[i]);
            panel->addChild(label, 1);
        }
        return;
    }
    showConditions(id, panel);
}

// Opens an empty notice and leaves its text to the caller. alert_ keeps the dim mask, so removing
// that node closes the whole notice, and while it is set onBigPhoto opens nothing further.
eng::Sprite* PhotoAlbumLayer::openAlert() {
    Popup popup = Popup::dim(this, 100, -129).addPanel().addPlate();
    alert_ = popup.dimMask();
    eng::Sprite* panel = popup.panel();
    popup.addMenu(-129, 1)
        .addButton(BoPoint::LB("button_gotit.png"), eng::Vec2(panel->getContentSize().width / 2, 105),
                   eng::menuSelector(this, &PhotoAlbumLayer::onCloseHideAlert))
        .popIn();
    return panel;
}

void PhotoAlbumLayer::showConditions(int endingId, eng::Sprite* panel) {
    // Points into the catalog's own table, so it must not be kept beyond this call: reading the
    // table again could leave it dangling.
    const Dict* row = nullptr;
    const std::string idText = std::to_string(endingId);
    for (const Dict& r : Catalog::shared().endTable)
        if (r.value("endID") == idText) {
            row = &r;
            break;
        }
    if (!row) {
        eng::log("album: no end-table row for ending %d", endingId);
        // The notice is already open and stays so without any lines; its button still closes it.
        return;
    }
    Dict places;
    // A place whose text number is 0 has no name and is not entered; conditionsFor then leaves it
    // out of its line.
    for (int place = 1; place <= 18; ++place)
        if (const int text = OutingPlaces::nameText(place))
            places.set(std::to_string(place), BoPoint::RB(text));
    const Conditions conditions =
        conditionsFor(*row, Attributes::names(), stringsOf(Plists::get(BoPoint::LB("charactername.plist"))),
                      stringsOf(Plists::get(BoPoint::LB("classname.plist"))), places);

    // Two columns; the person and course lines start a new row.
    int cell = 0;
    // `cell` counts places from left to right and from the top. Three attribute lines go to (160,
    // 380), (320, 380) and (160, 340).
    auto place = [&](const std::string& text, float width) {
        eng::Label* label = eng::Label::create(text, "Helvetica-Bold", 23, eng::Size(width, 30),
                                               eng::TextHAlignment::Left, eng::TextVAlignment::Center);
        label->setColor(kAlertText);
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(160.0f * static_cast<float>((cell % 2) + 1),
                           380.0f - 40.0f * static_cast<float>(cell / 2));
        panel->addChild(label, 1);
        ++cell;
    };
    for (const std::string& line : conditions.attributeLines) place(line, 200);
    // An odd number of attributes leaves the right-hand place empty: after three lines `cell`
    // moves from 3 to 4, and the next line starts at (160, 300).
    if (conditions.attributeLines.size() % 2 == 1) ++cell;
    for (const std::string& line : conditions.otherLines) place(line, 400);
}

// Accepts only the photo that is open now; a call for one already fading out finds another
// bigPhoto_, or none, and returns.
void PhotoAlbumLayer::onCloseBigPhoto(eng::Ref* sender) {
    auto* photo = static_cast<eng::Node*>(sender);
    eng::Node* menu = photo->getParent();
    if (!menu || menu != bigPhoto_) return;
    // Cleared before the fade ends, so the keys at once treat the album page as uncovered. The
    // menu lives on through the captured pointer until the last action removes it.
    bigPhoto_ = nullptr;
    // A second tap during the fade must not start the closing again.
    static_cast<eng::Menu*>(menu)->setEnabled(false);
    photo->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::FadeOut::create(0.5f), eng::ScaleTo::create(0.5f, 0)),
                              eng::CallFunc::create([menu] { menu->removeFromParent(); })));
}

// Clearing alert_ is what lets the thumbnails, the tab keys and the back key work on the page
// again.
void PhotoAlbumLayer::onCloseHideAlert(eng::Ref* /*sender*/) {
    GameAudio::shared().playEffect(31);
    if (alert_) alert_->removeFromParent();
    alert_ = nullptr;
}

// Saves the photo whose id the button carries and reports the result either way. The notice needs
// no closing: it stays for two seconds, fades for half a second and removes itself.
void PhotoAlbumLayer::onSavePhoto(eng::Ref* sender) {
    const int id = static_cast<eng::Node*>(sender)->getTag();
    GameAudio::shared().playEffect(31);
    std::string path;
    const bool saved = PhotoFiles::savePhoto(id, path);
    const std::string folder = picturesFolder();
    eng::Label* notice =
        eng::Label::create(saved ? BoPoint::caption("photoSaved", "照片已保存到 %s", {folder})
                                 : BoPoint::caption("photoNotSaved", "照片没能保存"),
                           "Helvetica-Bold", 24, eng::Size(560, 0), eng::TextHAlignment::Center);
    notice->setColor(eng::Color3B(255, 255, 255));
    notice->setPosition(winSize_.width / 2, 160);
    // One above the enlarged photo, which is at 100 and would otherwise cover the text.
    addChild(notice, 101);
    notice->runAction(eng::Sequence::create(eng::DelayTime::create(2), eng::FadeOut::create(0.5f),
                                            eng::RemoveSelf::create()));
}

void PhotoAlbumLayer::onSharePhoto(eng::Ref* sender) {
    auto* share = static_cast<eng::Node*>(sender);
    GameAudio::shared().playEffect(31);
    Quorin_android::shared().c2d_goShare(share->getTag());
    // Only the badge on the open button is removed here; this method neither pays coins nor
    // records the share. The next time the photo is opened, sharedPhotos decides whether it has a
    // badge.
    if (eng::Node* badge = share->getChildByTag(kShareBadgeTag)) badge->removeFromParent();
}

void PhotoAlbumLayer::onBackTobeagnLayer(eng::Ref* sender) {
    // A second call while the title is being opened does nothing. The back key passes a null
    // sender and so leaves without the tap sound.
    if (leaving_) return;
    leaving_ = true;
    if (sender) GameAudio::shared().playEffect(31);
    ScreenRouter::instance().show(screen::kTitle);
}
