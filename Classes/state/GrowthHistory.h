#pragma once
// The attributes of each month of a playthrough, for the growth chart. Kept in the store under one key,
// "growthHistory", for the running game (slot 0) and the save slots together:
//     "0=rec/rec/...>2=rec/..."
// where a record is "year,month,age,v1,...,v12" (the attributes in Player::attributeKeys order, whole
// numbers). A record is the state at the start of its month: the first one when the game starts (or when
// a game saved without a history is loaded), then one written at each month's end with the save.
#include <map>
#include <string>
#include <vector>

class Player;

class GrowthHistory {
  public:
    static const char* const kKey;

    struct Month {
        int year = 0, month = 0, age = 0;
        std::vector<int> values;  // one per attribute key
        int date() const { return year * 12 + month; }
        bool operator==(const Month& o) const {
            return year == o.year && month == o.month && age == o.age && values == o.values;
        }
    };
    using Months = std::vector<Month>;
    using Slots = std::map<int, Months>;

    static std::string encode(const Slots& slots);
    // Never fails: a record that is not one is logged and left out.
    static Slots decode(const std::string& text);

    // The player's month now.
    static Month of(const Player& player);
    // Puts `month` last: records of its date or later (a replayed month, or a playthrough started anew)
    // give way to it.
    static void note(Months& months, const Month& month);

    // The store.
    static Months load(int slot);
    static void store(int slot, const Months& months);
    static void copy(int from, int to);
    static void clear(int slot);
    // The running game's month end (call inside the save's batch).
    static void noteMonthEnd(const Player& player);
    // Starts the running game's history at its month when it has none for that month (a new game, or a
    // game saved before there was a history).
    static void start(const Player& player);
};
