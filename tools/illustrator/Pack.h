#pragma once
// What one run of the generator produces: picture name -> SVG text, plus the inputs every part reads.
#include <map>
#include <string>
#include <vector>

#include "illustrator/Svg.h"

namespace art {

struct Pack {
    std::map<std::string, std::string> files;  // "bg_1.jpg" -> SVG
    std::vector<std::string> problems;
    void add(const std::string& picture, const Doc& doc);
};

// Item ids and names the writers' plists and reward.csv give.
struct Items {
    std::map<int, std::string> names;                 // reward.csv id -> name
    std::map<int, std::vector<std::string>> clothes;  // age group -> outfit ids (iap1 under group 3)
    std::map<int, std::vector<std::string>> tops, backs;
    std::vector<std::string> suits;
    std::map<int, std::vector<std::string>> heads;
    std::vector<std::string> candy, things;
    std::vector<int> raffle;  // prize id of each wheel sector, in sector order
    std::string name(int id) const;
    int groupOfCloth(int id) const;
    int groupOfHair(int id) const;
    int groupOfHead(int id) const;
    bool isSuit(int id) const;
};

// Reads the plists under SRC/plists and reward.csv names; falls back to the cast sheet's id ranges.
Items loadItems(const std::string& srcDir, std::vector<std::string>& problems);

}  // namespace art
