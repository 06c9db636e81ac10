#pragma once
// The whole game state: the current playthrough (the slot string) and the world that outlives
// playthroughs (the world string), both kept as ">"-separated texts in the preference store.
//
// Containers hold decimal texts. Dictionaries keep the order of last setting (see OrderedDict):
// that order is the save order and decides who the child likes most.
#include <string>

#include "base/Ref.h"
#include "data/OrderedDict.h"

// A text member of the saved record. ">", "," and "/" would shift the items of the saved strings and an
// empty text would vanish from them, so assignment removes those characters and an empty result
// becomes the member's default text.
class SaveText {
  public:
    explicit SaveText(std::string fallback) : value_(fallback), fallback_(std::move(fallback)) {}
    SaveText(const SaveText&) = default;
    SaveText& operator=(const SaveText& other) { return *this = other.value_; }
    SaveText& operator=(const std::string& text);
    SaveText& operator=(const char* text) { return *this = std::string(text ? text : ""); }

    operator const std::string&() const { return value_; }  // NOLINT: reads like a string
    const std::string& str() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    bool empty() const { return value_.empty(); }
    bool operator==(const std::string& text) const { return value_ == text; }
    bool operator!=(const std::string& text) const { return value_ != text; }

    // `text` without the characters that break the saved strings.
    static std::string clean(const std::string& text);

  private:
    std::string value_;
    std::string fallback_;
};

inline std::string operator+(const std::string& a, const SaveText& b) {
    return a + b.str();
}
inline std::string operator+(const SaveText& a, const std::string& b) {
    return a.str() + b;
}
inline std::string operator+(const char* a, const SaveText& b) {
    return a + b.str();
}
inline std::string operator+(const SaveText& a, const char* b) {
    return a.str() + b;
}

class Player : public eng::Ref {
  public:
    // Loads the world string when a save exists ("playerInfo"), otherwise writes the first-run sound
    // defaults. The playthrough is loaded later (loadProfile).
    Player();
    ~Player() override;

    // Attribute keys in their starting order, and the person keys of `favour`.
    static const StringArray& attributeKeys();
    static const StringArray& favourKeys();

    // Saving and loading.
    void saveProfile();       // slot string and world string, "playerInfo" = true
    void saveWorldProfile();  // world string only
    void loadProfile();       // slot string of `slotIndex`
    void loadPhotoFile();     // world string
    // A photo shared through the host: each share counts, the first of each photo also pays 300 coins.
    // Saved with the world at once.
    void notePhotoShared(int photo);
    std::string slotString() const;
    std::string worldString() const;
    // Parsing never fails: missing items read as 0 or empty, optional trailing items take defaults.
    void parseSlotString(const std::string& text);
    void parseWorldString(const std::string& text);
    static std::string slotKey(int slot);  // "%iFileString"
    void versionupdate1();

    // The container encodings: "100,e1,e2" and "200,k1/v1,k2/v2".
    static std::string saveArray(const StringArray& array);
    static std::string saveDict(const Dict& dict);
    static void loadArray(StringArray& array, const std::string& text);
    static void loadDict(Dict& dict, const std::string& text);
    // Tokens of `text` cut at any of the delimiter characters; empty tokens are dropped.
    static StringArray split(const std::string& text, const std::string& delimiters);

    // New game and world.
    void newGameFile();
    void newWorld();
    void bloodType();
    int getAgeGroup() const;  // 1 below 14, 2 at 14 and 15, 3 from 16
    bool isIll() const;       // "physical_power" below "tired"

    // One visit more (or, with -1, a visit taken back) to outing place `place`.
    void countPlaceVisit(int place, int change = 1);

    // Adds a resolved reward row to the attributes (whole numbers 0..999), favours and coins.
    void mergeRewardValues(const Dict& reward);

    // Playthrough (slot string).
    SaveText callName{"妈妈"};
    SaveText kidName{"小养"};
    SaveText starSign{"金牛"};
    int startFlag = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int age = 0;
    int birthMonth = 0;
    int birthDay = 0;
    int parentSex = 0;  // -1 mother, 1 father
    int kidSex = 0;     // -1 girl
    int endingSeen = 0;
    Dict attributes;
    Dict favour;
    Dict classLevels;
    Dict classDays;
    StringArray seenEvents;
    Dict dress;
    StringArray monthFlags;
    Dict talkDates;
    Dict buyFlags;
    StringArray shopAccessories;
    StringArray spareList;
    StringArray shopClothes;
    StringArray shopHair;
    // Visits of her outings per place (town and abroad), in the order of the first visit.
    Dict placeVisits;

    // World (world string).
    int slotIndex = 0;
    StringArray ownedItems;
    int coins = 0;
    int worldSpare1 = 0;
    int coinRate = 0;
    int noAds = 0;
    int commented = 0;
    StringArray albumEndings;
    StringArray albumCg1;
    StringArray albumCg2;
    StringArray missionsOnce;
    StringArray missionsDone;
    StringArray worldFlags;
    int shareCount = 0;
    int followFlag = 0;
    int attendShared = 0;
    StringArray sharedPhotos;
    int lastEnding = 0;
    // Rows of each event's script shown in any playthrough: event id to a bit string (see ReadLines).
    Dict seenLines;

    // Not saved: grows with every playthrough started or read from a slot, so what is kept for the
    // playthrough under way (the variants told, CourseEvents) knows when to start over.
    int playthroughStamp = 0;
};
