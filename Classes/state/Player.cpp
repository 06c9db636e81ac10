/*
 * Keeps one playthrough and the world around it as two ">"-separated strings, and applies the
 * rules for new games, age groups, illness and rewards. Two tables of member pointers, slotFields
 * and worldFields, drive both directions: writeFields joins the members in table order, readFields
 * puts the items back and clamps those that have limits. slotIndex picks the store key, so it must
 * be set before loadProfile or saveProfile. What newGameFile, newWorld, countPlaceVisit and
 * mergeRewardValues change stays in memory until a save, while notePhotoShared writes the world at
 * once.
 */
#include "state/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/TueUtils.h"
#include "platform/UserDefault.h"
#include "state/Attributes.h"
#include "state/MonthRules.h"

namespace {

// The prefix keeps an empty container from being an empty item: split drops empty tokens, which
// would move every later item one place forward. loadArray and loadDict skip it without looking at
// it.
const char* kSlotPrefixArray = "100";
const char* kSlotPrefixDict = "200";
const int kCoinsLimit = 999999999;
// Favours move by a point or two a reward and are shown as hearts up to 10; the status screen caps
// them there. A saved favour is a number of at most three digits, like the attributes.
const int kFavourLimit = 999;
// The most blocks of one course a save may count.
const int kBlocksLimit = 100000;
// The most a reward row may move one value: a larger one is a damaged table.
const int kRewardLimit = 100000;

// Decimal integer of a text: leading white space skipped, stops at the first non-digit, 0 for text,
// saturated at the ends of int.
std::string formatInt(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", v);
    return text;
}

std::string formatFloat(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

// Loaded values outside what the game can hold are clamped, one log line each naming key and value.
int clampLoaded(const char* key, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return value;
    const int clamped = value < lo ? lo : hi;
    eng::log("saved value %s=%d is outside %d..%d; clamped to %d", key, value, lo, hi, clamped);
    return clamped;
}

// The number texts of a dictionary: finite and within lo..hi (a text that is no number reads as lo).
void clampLoaded(Dict& dict, const char* name, double lo, double hi) {
    // Only a text outside the limits is rewritten, so "50.000000" keeps its decimals. Within
    // 0..999, "1200" becomes "999", "-4" becomes "0" and "inf" becomes "999". setInPlace leaves
    // the entry where it stands, since the order of a dictionary is part of the save.
    for (const std::string& key : dict.keys()) {
        const std::string text = dict.value(key);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        const bool number = end != text.c_str() && std::isfinite(v);
        if (number && v >= lo && v <= hi) continue;
        const double clamped = !number ? (std::isinf(v) && v > 0 ? hi : lo) : v < lo ? lo : hi;
        const std::string fixed = formatInt(static_cast<int>(clamped));
        eng::log("saved value %s.%s=%s is outside %g..%g; clamped to %s", name, key.c_str(), text.c_str(), lo,
                 hi, fixed.c_str());
        dict.setInPlace(key, fixed);
    }
}

// Item `index` of a split save string, or empty when the string is too short.
const std::string& item(const StringArray& items, size_t index) {
    static const std::string none;
    return index < items.size() ? items[index] : none;
}

// A course's saved level within the levels the course has (0 while it is locked).
void clampLevels(Dict& levels) {
    for (const std::string& key : levels.keys()) {
        const std::string& text = levels.value(key);
        const int hi = MonthRules::levelsOf(TueUtils::toInt(key));
        // Read as long long, so a number too large for int is still seen as too high before the
        // cast. The text must also match its own number: in a course of three levels "5" becomes
        // "3", "02" becomes "2" and "abc" becomes "0".
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (v >= 0 && v <= hi && formatInt(static_cast<int>(v)) == text) continue;
        const int clamped = v < 0 ? 0 : v > hi ? hi : static_cast<int>(v);
        eng::log("saved value classLevels.%s=%s is outside 0..%d; clamped to %d", key.c_str(), text.c_str(),
                 hi, clamped);
        levels.setInPlace(key, formatInt(clamped));
    }
}

// One item of a save string, in its place: the member it holds and how it is written and read. Both
// directions of both strings run over these tables, so an item never moves in one and not the other.
struct SaveField {
    enum class Kind { Number, Text, Array, Dict, Zero };
    // Tells which one of the four member pointers is set; Zero uses none. The builder functions
    // below keep kind and pointer in step, and writeFields and readFields follow the pointer
    // without testing it.
    Kind kind;
    const char* name;  // for the clamp's log line
    int Player::*number = nullptr;
    SaveText Player::*text = nullptr;
    StringArray Player::*array = nullptr;
    Dict Player::*dict = nullptr;
    bool read = true;  // false: written only (the slot index, which the key gives)
    bool clamped = false;
    double lo = 0, hi = 0;
};

SaveField number(const char* name, int Player::*member) {
    SaveField f{SaveField::Kind::Number, name};
    f.number = member;
    return f;
}
SaveField number(const char* name, int Player::*member, int lo, int hi) {
    SaveField f = number(name, member);
    f.clamped = true;
    f.lo = lo;
    f.hi = hi;
    return f;
}
// The stored slot number can differ from the slot the string lies in: SaveSlots::save writes the
// running player's string, slotIndex included, under another slot's key. It is therefore ignored
// on reading.
SaveField writtenOnly(SaveField f) {
    f.read = false;
    return f;
}
SaveField text(SaveText Player::*member) {
    SaveField f{SaveField::Kind::Text, ""};
    f.text = member;
    return f;
}
SaveField array(StringArray Player::*member) {
    SaveField f{SaveField::Kind::Array, ""};
    f.array = member;
    return f;
}
SaveField dict(const char* name, Dict Player::*member) {
    SaveField f{SaveField::Kind::Dict, name};
    f.dict = member;
    return f;
}
SaveField dict(const char* name, Dict Player::*member, double lo, double hi) {
    SaveField f = dict(name, member);
    f.clamped = true;
    f.lo = lo;
    f.hi = hi;
    return f;
}
// An item kept as "0" for strings of older versions.
SaveField zero() {
    // Holds index 12 of the world string, so that worldFlags stays at 13.
    return SaveField{SaveField::Kind::Zero, ""};
}

// The index in this list is the index in the stored string, so a new item belongs at the end;
// anywhere else, existing saves would be read into the wrong members. SaveSlots::summarize also
// relies on kidName, year, month and age being at 2, 5, 6 and 8.
const std::vector<SaveField>& slotFields() {
    static const std::vector<SaveField> fields = {
        writtenOnly(number("slot", &Player::slotIndex)),
        text(&Player::callName),
        text(&Player::kidName),
        text(&Player::starSign),
        number("startFlag", &Player::startFlag),
        number("year", &Player::year, 1, 7),
        number("month", &Player::month, 1, 12),
        number("day", &Player::day, 1, 31),
        number("age", &Player::age, 12, 18),
        number("birthMonth", &Player::birthMonth),
        number("birthDay", &Player::birthDay),
        number("parentSex", &Player::parentSex),
        number("kidSex", &Player::kidSex),
        number("endingSeen", &Player::endingSeen),
        dict("attributes", &Player::attributes, 0, 999),
        dict("favour", &Player::favour, -kFavourLimit, kFavourLimit),
        dict("classLevels", &Player::classLevels),
        dict("classDays", &Player::classDays),
        array(&Player::seenEvents),
        dict("dress", &Player::dress),
        array(&Player::monthFlags),
        dict("talkDates", &Player::talkDates),
        dict("buyFlags", &Player::buyFlags),
        array(&Player::shopAccessories),
        array(&Player::spareList),
        array(&Player::shopClothes),
        array(&Player::shopHair),
        dict("placeVisits", &Player::placeVisits),
    };
    return fields;
}

const std::vector<SaveField>& worldFields() {
    static const std::vector<SaveField> fields = {
        writtenOnly(number("slot", &Player::slotIndex)),
        array(&Player::ownedItems),
        number("coins", &Player::coins, 0, kCoinsLimit),
        number("worldSpare1", &Player::worldSpare1),
        number("coinRate", &Player::coinRate),
        number("noAds", &Player::noAds),
        number("commented", &Player::commented),
        array(&Player::albumEndings),
        array(&Player::albumCg1),
        array(&Player::albumCg2),
        array(&Player::missionsOnce),
        array(&Player::missionsDone),
        zero(),
        array(&Player::worldFlags),
        number("shareCount", &Player::shareCount),
        number("followFlag", &Player::followFlag),
        number("attendShared", &Player::attendShared),
        array(&Player::sharedPhotos),
        number("lastEnding", &Player::lastEnding),
        dict("seenLines", &Player::seenLines),
    };
    return fields;
}

// Each kind writes at least one character: a digit, "100", "200" or a text whose default is not
// empty. That matters because split drops empty items, and the rest would slide forward.
std::string writeFields(const Player& player, const std::vector<SaveField>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        const SaveField& f = fields[i];
        if (i) out += ">";
        switch (f.kind) {
            case SaveField::Kind::Number:
                out += formatInt(player.*f.number);
                break;
            case SaveField::Kind::Text:
                out += (player.*f.text).str();
                break;
            case SaveField::Kind::Array:
                out += Player::saveArray(player.*f.array);
                break;
            case SaveField::Kind::Dict:
                out += Player::saveDict(player.*f.dict);
                break;
            case SaveField::Kind::Zero:
                out += "0";
                break;
        }
    }
    return out;
}

// Reads every field from its item; an item the string lacks reads as 0 or empty.
void readFields(Player& player, const std::vector<SaveField>& fields, const StringArray& items) {
    for (size_t i = 0; i < fields.size(); ++i) {
        const SaveField& f = fields[i];
        if (!f.read) continue;
        const std::string& cell = item(items, i);
        switch (f.kind) {
            case SaveField::Kind::Number: {
                // A missing item reads as 0 and is then clamped as well, so a string without a
                // month gives month 1 and one without an age gives age 12.
                const int v = TueUtils::toInt(cell);
                player.*f.number =
                    f.clamped ? clampLoaded(f.name, v, static_cast<int>(f.lo), static_cast<int>(f.hi)) : v;
                break;
            }
            case SaveField::Kind::Text:
                player.*f.text = cell;
                break;
            case SaveField::Kind::Array:
                Player::loadArray(player.*f.array, cell);
                break;
            case SaveField::Kind::Dict:
                Player::loadDict(player.*f.dict, cell);
                if (f.clamped) clampLoaded(player.*f.dict, f.name, f.lo, f.hi);
                // classLevels has a limit for each course, and classDays and placeVisits share
                // kBlocksLimit, so their table rows carry no bounds and the limits are picked by
                // member here.
                if (f.dict == &Player::classLevels) clampLevels(player.classLevels);
                if (f.dict == &Player::classDays || f.dict == &Player::placeVisits)
                    clampLoaded(player.*f.dict, f.name, 0, kBlocksLimit);
                break;
            case SaveField::Kind::Zero:
                break;
        }
    }
}

}  // namespace

// SaveText

std::string SaveText::clean(const std::string& text) {
    // The three separators are single ASCII bytes, which never occur inside a multi-byte UTF-8
    // character, so dropping them byte by byte leaves a name such as 小养 whole.
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '>' && c != ',' && c != '/') out += c;
    return out;
}

SaveText& SaveText::operator=(const std::string& text) {
    // Cleaned into a copy first, so the text may be this object's own value. "A/B" is stored as
    // "AB"; ">>" and an empty text both give the fallback, but only ">>" is logged.
    std::string cleaned = clean(text);
    if (cleaned.empty()) {
        if (!text.empty())
            eng::log("name \"%s\" has nothing but separators; using \"%s\"", text.c_str(), fallback_.c_str());
        value_ = fallback_;
    } else {
        if (cleaned != text) eng::log("name \"%s\" stored as \"%s\"", text.c_str(), cleaned.c_str());
        value_ = cleaned;
    }
    return *this;
}

// Player

const StringArray& Player::attributeKeys() {
    return Attributes::keys();
}

const StringArray& Player::favourKeys() {
    static const StringArray keys = {"boy1", "gril2", "man3", "man4", "man5", "man6", "man7", "man8", "man9"};
    return keys;
}

Player::Player() {
    // A first run leaves the world at its member defaults, with 0 coins; newWorld is what fills
    // it. "playerInfo" is set by saveProfile and SaveSlots::load, so it marks that a playthrough
    // has been stored.
    if (BoPoint::loadBoolFromXML("playerInfo")) {
        loadPhotoFile();
    } else {
        eng::UserDefault::Batch batch;
        BoPoint::saveBoolToXML(true, "ismusic");
        BoPoint::saveBoolToXML(true, "iseffect");
    }
}

Player::~Player() = default;

std::string Player::slotKey(int slot) {
    char key[32];
    std::snprintf(key, sizeof key, "%iFileString", slot);
    return key;
}

// Encodings

StringArray Player::split(const std::string& text, const std::string& delimiters) {
    // Runs of delimiters count as one and those at the ends vanish: ">a>>b" cut at ">" gives "a"
    // and "b", and an empty text gives no tokens. A caller cannot tell an empty item from an
    // absent one.
    StringArray tokens;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

std::string Player::saveArray(const StringArray& array) {
    std::string out = kSlotPrefixArray;
    for (const std::string& element : array) out += "," + element;
    return out;
}

std::string Player::saveDict(const Dict& dict) {
    std::string out = kSlotPrefixDict;
    for (const auto& [key, value] : dict) out += "," + key + "/" + value;
    return out;
}

void Player::loadArray(StringArray& array, const std::string& text) {
    array.clear();
    StringArray tokens = split(text, ",");
    for (size_t i = 1; i < tokens.size(); ++i) array.push_back(tokens[i]);
}

void Player::loadDict(Dict& dict, const std::string& text) {
    dict.clear();
    StringArray tokens = split(text, ",");
    for (size_t i = 1; i < tokens.size(); ++i) {
        // Parts after the second are ignored, and "5/" has only one part, so it is skipped.
        // Setting the entries in text order rebuilds the order the dictionary had when saved; of a
        // repeated key the last value stays.
        StringArray parts = split(tokens[i], "/");
        if (parts.size() < 2) {
            eng::log("saved entry \"%s\" has no value; skipped", tokens[i].c_str());
            continue;
        }
        dict.set(parts[0], parts[1]);
    }
}

// Slot string

std::string Player::slotString() const {
    return writeFields(*this, slotFields());
}

void Player::parseSlotString(const std::string& text) {
    ++playthroughStamp;
    StringArray items = split(text, ">");
    // The last items (the hair stock, then the visits per place) are absent in strings of older
    // versions.
    const size_t whole = slotFields().size();
    // With 28 fields, 27 items lack only the visits and 26 lack the hair stock too. Both are
    // expected from older strings, so the log line starts at 25 items or fewer.
    const size_t withHair = whole - 1;
    if (items.size() < withHair - 1)
        eng::log("slot string has %zu of %zu items; the missing ones read as 0 or empty", items.size(),
                 whole);
    readFields(*this, slotFields(), items);
    // Strings of older versions have no hair stock: the stock of her age.
    if (items.size() < withHair) {
        // Must follow readFields, because the stock depends on the age just read, already clamped
        // to 12..18. A string that has the item, even as an empty "100", keeps it.
        switch (getAgeGroup()) {
            case 1:
                shopHair = {"184", "185", "186", "187", "197", "198", "199"};
                break;
            case 2:
                shopHair = {"207", "208", "209", "210", "219", "220", "221"};
                break;
            default:
                shopHair = {"230", "231", "232", "233", "239", "240", "241"};
                break;
        }
    }
    versionupdate1();
}

void Player::versionupdate1() {
    // A dress without "hairtop" gets the pair that newGameFile starts with; "hairback" is replaced
    // along with it, whatever it held.
    if (!dress.contains("hairtop")) {
        dress.set("hairtop", "183");
        dress.set("hairback", "195");
    }
}

void Player::loadProfile() {
    parseSlotString(BoPoint::loadStringFromXML(slotKey(slotIndex)));
}

// World string

std::string Player::worldString() const {
    return writeFields(*this, worldFields());
}

void Player::parseWorldString(const std::string& text) {
    StringArray items = split(text, ">");
    if (items.size() < 12)
        eng::log("world string has %zu of %zu items; the missing ones read as 0 or empty", items.size(),
                 worldFields().size());
    // Items 13.. came with later versions; an absent item loads empty or 0.
    readFields(*this, worldFields(), items);
    // "183" stands for the whole group of six: if it is absent all are added, if present the
    // others are not looked at. newWorld gives the same six, and the starting dress uses two of
    // them, 183 and 195.
    if (!TueUtils::containsString(ownedItems, "183"))
        for (const char* hair : {"183", "195", "206", "218", "229", "238"}) ownedItems.push_back(hair);
}

void Player::loadPhotoFile() {
    parseWorldString(BoPoint::loadStringFromXML("clothesString"));
}

void Player::saveProfile() {
    // One transaction: the flag and both strings reach the disk together or not at all.
    eng::UserDefault::Batch batch;
    BoPoint::saveBoolToXML(true, "playerInfo");
    BoPoint::saveStringFromXML(slotString(), slotKey(slotIndex));
    saveWorldProfile();
    if (batch.commit()) eng::logDebug("save profile");
}

void Player::notePhotoShared(int photo) {
    const std::string id = std::to_string(photo);
    // The bonus belongs to the world, not to the playthrough: newGameFile leaves sharedPhotos
    // alone and newWorld clears it. Sharing photo 7 twice adds 300 coins once and 2 to shareCount.
    if (!TueUtils::containsString(sharedPhotos, id)) {
        sharedPhotos.push_back(id);
        coins += 300;
    }
    shareCount += 1;
    saveWorldProfile();
}

void Player::saveWorldProfile() {
    BoPoint::saveStringFromXML(worldString(), "clothesString");
}

// New game

void Player::newGameFile() {
    // Resets the playthrough in memory only: slotIndex, coins and owned items stay, and the store
    // is unchanged until saveProfile.
    ++playthroughStamp;
    kidName = BoPoint::caption("kidName", "小养");
    callName = BoPoint::caption("callMother", "妈妈");
    starSign = "金牛";
    startFlag = 1;
    year = 1;
    month = 1;
    day = 1;
    age = 12;
    birthMonth = 1;
    birthDay = 1;
    parentSex = -1;
    kidSex = -1;
    endingSeen = 0;
    attributes = Dict();
    favour = Dict();
    classLevels = Dict();
    classDays = Dict();
    seenEvents.clear();
    monthFlags.clear();
    talkDates = Dict();
    buyFlags = Dict();
    // Level "1" opens a course and "0" keeps it locked; both start with no blocks counted.
    for (const char* id :
         {"1", "5", "9", "13", "17", "21", "25", "33", "36", "51", "52", "53", "999", "998"}) {
        classLevels.set(id, "1");
        classDays.set(id, "0");
    }
    for (const char* id : {"29", "34", "38", "40", "42", "44", "46"}) {
        classLevels.set(id, "0");
        classDays.set(id, "0");
    }
    dress = Dict();
    dress.set("headDressing", "0");
    dress.set("nowDressing", "76");
    dress.set("hairtop", "183");
    dress.set("hairback", "195");
    shopAccessories.clear();
    spareList.clear();
    shopClothes.clear();
    shopHair.clear();
    placeVisits = Dict();
    bloodType();
}

void Player::newWorld() {
    ownedItems = {"76",  "77",  "78",  "106", "107", "108", "183", "195", "206", "218",
                  "229", "238", "252", "253", "254", "255", "248", "249", "250", "251"};
    coins = 3000;
    worldSpare1 = 0;
    coinRate = 2;
    noAds = 1;
    commented = 0;
    albumCg1.clear();
    albumCg2.clear();
    albumEndings.clear();
    missionsOnce.clear();
    missionsDone.clear();
    sharedPhotos.clear();
    worldFlags = {"dance"};
    shareCount = 0;
    followFlag = 0;
    attendShared = 0;
    lastEnding = 0;
    seenLines = Dict();
}

void Player::bloodType() {
    // The keys set here decide what a reward can move, as mergeRewardValues walks only the
    // attributes and favours already present. "physical_power" starts at "50.000000" and
    // everything else at "0.000000".
    for (const std::string& key : attributeKeys())
        attributes.set(key, formatFloat(key == "physical_power" ? 50.0f : 0.0f));
    for (const std::string& key : favourKeys()) favour.set(key, formatFloat(0.0f));
}

void Player::countPlaceVisit(int place, int change) {
    if (place <= 0) return;
    const std::string key = std::to_string(place);
    // Taking visits back stops at 0, and the entry then stays with "0", where OutingPlaces::top
    // passes over it. setInPlace keeps a place at the position of its first visit, which settles
    // ties there.
    const int visits = std::max(0, TueUtils::toInt(placeVisits.value(key)) + change);
    placeVisits.setInPlace(key, std::to_string(visits));
}

int Player::getAgeGroup() const {
    if (age < 14) return 1;
    if (age < 16) return 2;
    return 3;
}

bool Player::isIll() const {
    // Equal values do not count as ill: with both at 50 she is well, with "tired" at 51 she is
    // ill.
    return std::atof(attributes.value("physical_power").c_str()) <
           std::atof(attributes.value("tired").c_str());
}

// Rewards

namespace {
// A reward value as a number within what a reward may move; a larger one is logged and held at the limit.
double rewardChange(const std::string& key, const std::string& text) {
    // atof stops at the first character that cannot belong to the number, so a range such as "4|6"
    // would count as 4; the row must be resolved before it gets here. "250000" is held at 100000.
    const double v = std::atof(text.c_str());
    if (v >= -kRewardLimit && v <= kRewardLimit) return v;
    const double held = v > 0 ? kRewardLimit : -kRewardLimit;  // NaN too goes to the lower end
    eng::log("reward value %s=%s is outside -%d..%d; held at %.0f", key.c_str(), text.c_str(), kRewardLimit,
             kRewardLimit, held);
    return held;
}
}  // namespace

void Player::mergeRewardValues(const Dict& reward) {
    for (const std::string& key : attributes.keys()) {
        float current = static_cast<float>(std::atof(attributes.value(key).c_str()));
        double merged;
        if (const std::string* change = reward.get(key)) {
            float sum = static_cast<float>(rewardChange(key, *change)) + current;
            // Printed to six decimals and read back before the cut, so a float sum a hair under 3,
            // such as 2.9999998, counts as 3 and not 2. The fraction is then dropped: 50 and 3.7
            // give 53.
            merged = std::trunc(std::atof(formatFloat(sum).c_str()));
        } else {
            // Attributes the reward does not name are rewritten too, which turns a starting
            // "50.000000" into "50".
            merged = static_cast<double>(TueUtils::toInt(attributes.value(key)));
        }
        int value = merged < 0 ? 0 : merged > 999 ? 999 : static_cast<int>(merged);
        attributes.set(key, formatInt(value));
    }
    for (const std::string& key : favour.keys()) {
        if (const std::string* change = reward.get(key)) {
            // Favours may be negative and keep their fraction, unlike attributes: 998 and 5 give
            // "999.000000", while -1.5 and 1 give "-0.500000".
            const double sum = rewardChange(key, *change) + std::atof(favour.value(key).c_str());
            // set, not setInPlace: a person named in the reward moves to the end of the order,
            // even for a change of 0, while the branch below leaves the others where they stand.
            // That order decides who the child likes most.
            favour.set(key,
                       formatFloat(static_cast<float>(std::clamp<double>(sum, -kFavourLimit, kFavourLimit))));
        } else {
            eng::logDebug("now is  %s", favour.value(key).c_str());
            favour.setInPlace(key, favour.value(key));
        }
    }
    if (const std::string* change = reward.get("coins")) {
        // Money stays within 0..999999999, as everywhere else it changes: a story choice that costs
        // more than she has takes what is left.
        const long long sum =
            static_cast<long long>(coins) + static_cast<long long>(rewardChange("coins", *change));
        coins = static_cast<int>(std::clamp<long long>(sum, 0, kCoinsLimit));
    }
}
