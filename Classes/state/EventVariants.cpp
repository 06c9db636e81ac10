/*
 * Chooses among the variants of a scene so that they take turns. An entry is parsed into ids, the
 * one drawn last is set aside, and the least played of the rest are left for the random number to
 * choose from. Drawing records only the last variant; the play counts rise through a separate call
 * to played, and without it the turns do not even out.
 */
#include "state/EventVariants.h"

#include <algorithm>
#include <cstdlib>

std::vector<int> EventVariants::ids(const std::string& entry) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= entry.size()) {
        size_t bar = entry.find('|', start);
        if (bar == std::string::npos) bar = entry.size();
        const int id = std::atoi(entry.substr(start, bar - start).c_str());
        if (id > 0) out.push_back(id);
        start = bar + 1;
    }
    return out;
}

// For "41|4101|4102" with 41 drawn last, 4101 played twice and 4102 once, the result is 4102
// whatever the random number.
int EventVariants::draw(const std::string& entry, int last, const std::map<int, int>& plays, long r) {
    const std::vector<int> variants = ids(entry);
    if (variants.empty()) return 0;
    auto timesPlayed = [&plays](int id) {
        auto it = plays.find(id);
        return it == plays.end() ? 0 : it->second;
    };
    std::vector<int> fresh;
    for (int id : variants)
        if (id != last) fresh.push_back(id);
    if (fresh.empty()) fresh = variants;
    int fewest = timesPlayed(fresh.front());
    for (int id : fresh) fewest = std::min(fewest, timesPlayed(id));
    std::vector<int> least;
    for (int id : fresh)
        if (timesPlayed(id) == fewest) least.push_back(id);
    // Adding 1 before negating maps -1 to 0 and keeps the smallest long from overflowing.
    return least[static_cast<size_t>(r < 0 ? -(r + 1) : r) % least.size()];
}

int EventVariants::drawFor(const std::string& key, const std::string& entry, long r) {
    // A list not drawn before gets 0 here, which equals no variant because ids are positive.
    const int id = draw(entry, last_[key], plays_, r);
    if (id != 0) last_[key] = id;
    return id;
}

int EventVariants::plays(int scriptId) const {
    auto it = plays_.find(scriptId);
    return it == plays_.end() ? 0 : it->second;
}

void EventVariants::clear() {
    last_.clear();
    plays_.clear();
}
