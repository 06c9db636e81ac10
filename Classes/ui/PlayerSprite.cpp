/*
 * Builds a person from a body picture and child sprites, chosen by character id and the player's
 * age group. Init loads the character's frame sheet, looks up where the face goes, sets the body
 * and adds the face; for the child it then runs dressUp. That checks the recorded clothes and hair
 * against the age group's lists, writes defaults over what does not fit, and passes the numbers to
 * setHair and setHeadDress. Layers stack by z: back hair at -1, front hair at 2, head dress at 3,
 * with the face below the front hair.
 */
#include "ui/PlayerSprite.h"

#include <cstdio>
#include <vector>

#include "actions/ActionInterval.h"
#include "actions/Animation.h"
#include "base/Log.h"
#include "foundation/Plists.h"
#include "foundation/TueUtils.h"
#include "platform/FileUtils.h"
#include "platform/Plist.h"
#include "sprites/SpriteFrameCache.h"
#include "state/GameState.h"
#include "state/Outfit.h"
#include "state/Player.h"
#include "ui/FrameSheets.h"

namespace {

const char* const kChildSheet = "character_1_default.plist";

// The result is cut at 63 characters. The longest pattern here, the
// "character_%i_%i_default.plist" sheet name, needs 47 even with two 11-character numbers.
std::string format(const char* fmt, int a) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a);
    return text;
}

std::string format(const char* fmt, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

std::string format(const char* fmt, int a, int b, int c) {
    char text[64];
    std::snprintf(text, sizeof text, fmt, a, b, c);
    return text;
}

StringArray stringsOf(const eng::PlistValue& array) {
    StringArray out;
    for (const eng::PlistValue& v : array.asArray()) out.push_back(v.asString());
    return out;
}

// Groups other than 2 and 3 read "hair_s", just as the two position tables below fall back to one
// default point.
const char* hairListKey(int ageGroup) {
    switch (ageGroup) {
        case 2:
            return "hair_m";
        case 3:
            return "hair_l";
        default:
            return "hair_s";
    }
}

eng::Point hairPosition(int ageGroup) {
    switch (ageGroup) {
        case 2:
            return {298, 650};
        case 3:
            return {339, 445};
        default:
            return {292, 562};
    }
}

eng::Point headDressPosition(int ageGroup) {
    switch (ageGroup) {
        case 2:
            return {288, 746};
        case 3:
            return {248, 782};
        default:
            return {296, 628};
    }
}

// A name counts when a loaded sheet has it as a frame or when it is a file, so the answer can
// depend on which sheets are loaded.
bool pictureExists(const std::string& name) {
    return eng::SpriteFrameCache::instance().hasSpriteFrame(name) ||
           eng::FileUtils::instance().isFileExist(name);
}

}  // namespace

PlayerSprite* PlayerSprite::newWithIDAgeEmoteNictation(int id, int age, int emote, bool blink) {
    PlayerSprite* figure = new PlayerSprite();
    if (!figure->initWithIDAgeEmoteNictation(id, age, emote, blink)) {
        figure->release();
        return nullptr;
    }
    figure->autorelease();
    return figure;
}

// Character 4 in age group 3 gets key 1 and the body "character_4_1.png"; character 5 keeps 3 and
// gets "character_5_3.png".
int PlayerSprite::ageKeyFor(int id, int ageGroup) {
    return (id == 4 || id == 7 || id == 9) ? 1 : ageGroup;
}

std::string PlayerSprite::sheetName() const {
    if (characterId_ == kChild) return kChildSheet;
    return format("character_%i_%i_default.plist", characterId_, ageKeyFor(characterId_, ageGroup_));
}

void PlayerSprite::loadSheet() {
    const std::string sheet = sheetName();
    // The sheet stays loaded while any figure (or screen) holds it; the last holder to go unloads it.
    if (loadedSheet_.empty()) {
        loadedSheet_ = sheet;
        FrameSheets::hold(sheet);
    } else {
        // setEmote comes through here again on a figure that already has its sheet. loadedSheet_
        // keeps the first name, so the destructor's one release matches the one hold.
        FrameSheets::addFrames(sheet);
    }
}

PlayerSprite::~PlayerSprite() {
    // The sheet's picture, clothes and hair stay in the texture cache while its budget allows.
    if (!loadedSheet_.empty()) FrameSheets::release(loadedSheet_);
}

// The child's emote 1 is drawn in lettered frames and rests on "a": in group 3 it gives
// "emote_2_3_1a.png", while emote 5 gives "emote_2_3_5.png".
std::string PlayerSprite::faceFrame(int e) const {
    if (characterId_ == kChild && e == 1) return format("emote_%i_%i_%ia.png", kChild, ageGroup_, 1);
    return format("emote_%i_%i_%i.png", characterId_, ageKeyFor(characterId_, ageGroup_), e);
}

eng::Sprite* PlayerSprite::optionalPicture(const std::string& name) const {
    if (!pictureExists(name)) return nullptr;
    return eng::Sprite::createWithSpriteFrameName(name);
}

bool PlayerSprite::initWithIDAgeEmoteNictation(int id, int /*age*/, int emote, bool blink) {
    if (!eng::Sprite::init()) return false;
    player_ = &GameState::player();
    characterId_ = id;
    emote_ = emote;
    ageGroup_ = player_->getAgeGroup();
    headDress_ = TueUtils::toInt(player_->dress.value("headDressing"));

    loadSheet();
    const int key = ageKeyFor(id, ageGroup_);
    const eng::PlistValue& positions = Plists::get("emotePosition.plist");
    const eng::Point point = eng::SpriteFrameCache::parsePoint(
        positions.get(std::to_string(id)).get(std::to_string(key)).asString());
    // The casts cut off fractions, so a listed 120.7 becomes 120.
    emotePosition_ = eng::Point(static_cast<float>(static_cast<int>(point.x)),
                                static_cast<float>(static_cast<int>(point.y)));

    if (id != kChild) {
        const std::string body = format("character_%i_%i.png", id, key);
        // The sheet must be loaded before this check. On failure the factory releases the figure,
        // and its destructor gives back the sheet taken above.
        if (!eng::SpriteFrameCache::instance().hasSpriteFrame(body)) {
            eng::log("figure %d: body frame %s is missing", id, body.c_str());
            return false;
        }
        setSpriteFrame(body);
    }
    // Emote 0 stops here: there is no face layer and no blinking, and the child stays undressed
    // until dressUp is called.
    if (emote == 0) return true;

    emoteLayer_ = eng::Sprite::createWithSpriteFrameName(faceFrame(emote));
    emoteLayer_->setPosition(emotePosition_);
    addChild(emoteLayer_, 1);

    if (id == kChild) {
        dressUp();
        setEmote(emote);
    }

    if (blink) {
        std::vector<std::string> frames;
        if (id == kChild) {
            frames = {format("emote_%i_%i_%ib.png", kChild, ageGroup_, 1),
                      format("emote_%i_%i_%ic.png", kChild, ageGroup_, 1),
                      format("emote_%i_%i_%ia.png", kChild, ageGroup_, 1)};
        } else {
            frames = {format("emote_%i_%i_%i.png", id, ageGroup_, 0),
                      format("emote_%i_%i_%i.png", id, ageGroup_, 1)};
        }
        // The waits at both ends join when the sequence repeats: the first blink comes after 2
        // seconds, later ones 4 seconds after the last ended. The child's frames run b, c, a,
        // which ends on the resting face of emote 1.
        eng::Animation* animation = eng::Animation::create(frames, 0.1f, 2);
        emoteLayer_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(2.0f), eng::Animate::create(animation), eng::DelayTime::create(2.0f))));
    }
    return true;
}

void PlayerSprite::dressUp() {
    if (characterId_ != kChild) return;
    Dict& dress = player_->dress;
    // A copy taken before any repair. The comparison at the end needs it to tell whether the
    // record changed, and Outfit::follow receives it as the old outfit.
    const Dict worn = dress;
    const int listGroup = player_->getAgeGroup();

    // Outfit.
    const eng::PlistValue& clothes = Plists::get("Clothes.plist");
    StringArray outfits = stringsOf(clothes.get(format("clothes_%i", listGroup)));
    if (listGroup == 3) {
        StringArray extra = stringsOf(clothes.get("iap1"));
        outfits.insert(outfits.end(), extra.begin(), extra.end());
    }
    std::string outfit = dress.value("nowDressing");
    // An outfit missing from the list becomes "0", and "0" in turn becomes the age group's
    // default, which is written to the record. So an outfit kept from another age is replaced for
    // good unless this group lists it too.
    if (!TueUtils::containsString(outfits, outfit)) outfit = "0";
    if (TueUtils::toInt(outfit) == 0) {
        outfit = std::to_string(Outfit::defaultOutfit(ageGroup_));
        dress.set("nowDressing", outfit);
    }
    setTexture("cloth_" + outfit + ".png");

    // Hair.
    std::string top = dress.value("hairtop");
    if (top.empty()) top = "0";
    std::string back = dress.value("hairback");
    if (back.empty()) back = "0";
    const eng::PlistValue& hair = Plists::get("toufa.plist");
    const eng::PlistValue& lists = hair.get(hairListKey(ageGroup_));
    const StringArray tops = stringsOf(lists.get("top"));
    const StringArray backs = stringsOf(lists.get("back"));
    // A suit is a whole hairdo stored in "hairtop", accepted as such only in group 3, and it
    // forces the recorded back to "0". In other groups this list is empty, so a suit's number must
    // pass the ordinary top list or give way to the default.
    const StringArray suits = ageGroup_ == 3 ? stringsOf(hair.get("hair_suit")) : StringArray();

    if (TueUtils::containsString(suits, top)) {
        if (dress.value("hairback") != "0") dress.set("hairback", "0");
        setHair(TueUtils::toInt(top), 0, true);
    } else {
        if (!TueUtils::containsString(tops, top)) {
            top = std::to_string(Outfit::defaultHairTop(ageGroup_));
            dress.set("hairtop", top);
        }
        if (!TueUtils::containsString(backs, back)) {
            back = std::to_string(Outfit::defaultHairBack(ageGroup_));
            dress.set("hairback", back);
        }
        setHair(TueUtils::toInt(top), TueUtils::toInt(back), false);
    }

    // Head dress: one that does not fit is not drawn, but the record keeps it.
    const StringArray heads =
        stringsOf(Plists::get("accessories.plist").get(format("accessorie_%d", listGroup)));
    if (!TueUtils::containsString(heads, std::to_string(headDress_))) headDress_ = 0;
    setHeadDress(headDress_);

    // What she wears now is what she carries the bonuses of.
    if (dress != worn) Outfit::follow(*player_, worn);
}

void PlayerSprite::removeHairLayers() {
    // The pointers are cleared because removal may free the sprites, and a second call would
    // otherwise reach for them again.
    for (eng::Sprite** layer : {&hairTopLayer_, &hairBackLayer_, &hairBackFrontLayer_}) {
        if (*layer) {
            (*layer)->removeFromParent();
            *layer = nullptr;
        }
    }
}

void PlayerSprite::setHair(int top, int back, bool isSuit) {
    // A suit's number passed as ordinary hair is swapped for the default top. This also changes
    // the player's record, even when the caller only meant to show the hair.
    if (!isSuit) {
        const StringArray suits = stringsOf(Plists::get("toufa.plist").get("hair_suit"));
        if (TueUtils::containsString(suits, std::to_string(top))) {
            top = Outfit::defaultHairTop(ageGroup_);
            player_->dress.set("hairtop", std::to_string(top));
        }
    }
    removeHairLayers();
    if (characterId_ != kChild) return;

    const int group = player_->getAgeGroup();
    // The old layers are already gone by now, so a group outside 1 to 3 leaves the child without
    // hair.
    if (group < 1 || group > 3) return;
    const eng::Point at = hairPosition(group);
    if (back != 0) {
        hairBackLayer_ = optionalPicture(format("toufa_%d.png", back));
        if (hairBackLayer_) {
            hairBackLayer_->setPosition(at);
            addChild(hairBackLayer_, -1);
        }
        // Back hair can have two pieces: 12 gives "toufa_12.png" behind the figure and, in groups
        // 2 and 3, "toufa_12_b.png" in front. A piece whose picture does not exist is left out.
        if (group != 1) {
            hairBackFrontLayer_ = optionalPicture(format("toufa_%d_b.png", back));
            if (hairBackFrontLayer_) {
                hairBackFrontLayer_->setPosition(at);
                addChild(hairBackFrontLayer_, 2);
            }
        }
    }
    // The top shares z 2 with the front piece of the back hair and is added after it.
    hairTopLayer_ = eng::Sprite::createWithSpriteFrameName(format("toufa_%d.png", top));
    hairTopLayer_->setPosition(at);
    addChild(hairTopLayer_, 2);
}

void PlayerSprite::setHeadDress(int n) {
    if (headDressLayer_) {
        headDressLayer_->removeFromParent();
        headDressLayer_ = nullptr;
    }
    if (n == 0) return;
    headDressLayer_ = eng::Sprite::createWithSpriteFrameName(format("head_%i.png", n));
    headDressLayer_->setPosition(headDressPosition(player_->getAgeGroup()));
    addChild(headDressLayer_, 3);
}

void PlayerSprite::setEmote(int e) {
    emote_ = e;
    loadSheet();
    // With a face layer in place, 0 is a frame number like any other and does not remove the face.
    // Without one, 0 creates nothing.
    if (emoteLayer_) {
        emoteLayer_->setSpriteFrame(faceFrame(e));
    } else if (e != 0) {
        emoteLayer_ = eng::Sprite::createWithSpriteFrameName(faceFrame(e));
        emoteLayer_->setPosition(emotePosition_);
        addChild(emoteLayer_, 0);
    }
}

void PlayerSprite::setDress(int n) {
    if (characterId_ != kChild || n == 0) return;
    // Only this method sets dress_, so dress() tells the outfit last tried on, not the one dressUp
    // shows. Calling dressUp again brings back the recorded outfit.
    dress_ = n;
    setTexture(format("cloth_%i.png", n));
}
