#pragma once
// The player's numbers when the month began, which the month report compares with the numbers at its
// end: each attribute as the status card shows it (a whole number) and the money. Kept in the store
// beside the running game under "monthOpening" ("year,month,coins,v1,...,v12", the attributes in
// Player::attributeKeys order), so a game continued in the middle of a month still reports all of it.
#include <string>
#include <vector>

class Player;

class MonthOpening {
  public:
    static const char* const kKey;

    struct Values {
        int year = 0, month = 0;
        int coins = 0;
        std::vector<int> attributes;  // one per attribute key
    };
    // One line of the report: an attribute key or "coins", and how much it moved.
    struct Change {
        std::string key;
        int by = 0;
        bool operator==(const Change& o) const { return key == o.key && by == o.by; }
    };

    static Values of(const Player& player);
    static std::string encode(const Values& values);
    // False (after a log line) for a text that is not a record.
    static bool decode(const std::string& text, Values& values);

    // The player's numbers now open the month (inside the save's batch at a month's end).
    static void begin(const Player& player);
    // Forgets the kept month (a new playthrough).
    static void clear();
    // Opens the month now unless one is kept for the player's year and month.
    static void ensure(const Player& player);
    // The opening of the player's month: the one kept, or now (with a log line) when none is.
    static Values forMonth(const Player& player);

    // What moved from `start` to `now`: the attributes in the order of `displayOrder` (tiredness after
    // them), then the money; nothing that did not move.
    static std::vector<Change> changes(const Values& start, const Values& now,
                                       const std::vector<std::string>& displayOrder);
};
