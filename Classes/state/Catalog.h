#pragma once
// The game's tables, read once: the reward table (prices, pay and bonuses of courses, items and story
// choices) with the reward being read, the three event tables of condition rows (work book, outings,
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

    // Resolves reward row `id` into currentReward (rows 998 and 999 leave it empty; an unknown row
    // too). Keys the row lacks keep their previous values.
    void readFromDataBase(const std::string& id);
    // A reward row resolved on its own, leaving currentReward alone (empty for an unknown id).
    Dict itemRecord(const std::string& id) const;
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
    Dict currentReward;
    std::vector<Dict> workbookTable;
    std::vector<Dict> gooutTable;
    std::vector<Dict> celebrationTable;
    std::vector<Dict> endTable;
};
