#pragma once
// The game's tables, read once: the reward table (prices, pay and bonuses of courses, items and story
// choices), the three event tables of condition rows (work book, outings,
// celebrations) and the ending table.
#include <string>
#include <vector>

#include "data/OrderedDict.h"

class Player;

class Catalog {
  public:
    // The game's catalog, loaded on first use.
    static Catalog& shared();

    // Reads the reward and the event tables.
    Catalog();

    // Reward row `id` resolved (each cell through minORmax): only the row's own keys. Rows 998 and 999
    // give none; so does an unknown row, with a log line.
    Dict reward(const std::string& id) const;
    // One reward cell: "" gives "0", "a|b" a random integer between a and b (reseeded from the clock's
    // whole seconds before each draw), anything else itself.
    static std::string minORmax(const std::string& text);

    void loadRewardTable();
    void loadDYMArray();
    void loadArraywithDYM(std::vector<Dict>& array, const std::string& file);
    // Reads end.csv again (each time an ending is chosen, and by the album).
    void readEndEvent();

    // The event of event table `kind` (1 work book, 2 outings, 3 celebrations) that fits `player` now
    // at `place` after `course`; 0 for none.
    int checkEventwithDYM(int kind, int place, int course, const Player& player) const;

    OrderedDict<std::string, Dict> rewardTable;  // id text to row
    std::vector<Dict> workbookTable;
    std::vector<Dict> gooutTable;
    std::vector<Dict> celebrationTable;
    std::vector<Dict> talkTable;  // the talks' conditions (HubRules::talkList)
    std::vector<Dict> endTable;
};
