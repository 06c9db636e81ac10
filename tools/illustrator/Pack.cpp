/*
 * Stores finished drawings by picture name and builds the item tables that other drawing code
 * consults. loadItems reads plists below the source folder, turns their entries into decimal id
 * strings, and puts fixed id ranges in place of lists that come out empty, so a missing plist
 * still leaves ids to draw. The group lookups search those loaded lists first and fall back to a
 * guess from the id's range, so they depend on loadItems having run. Trouble is reported as text
 * in the caller's problem list and the work goes on.
 */
#include "illustrator/Pack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Plist.h"

namespace art {

void Pack::add(const std::string& picture, const Doc& doc) {
    // A repeated name is reported but not refused: the later drawing replaces the earlier one.
    if (files.count(picture)) problems.push_back(picture + " is drawn twice");
    files[picture] = doc.str();
}

std::string Items::name(int id) const {
    auto it = names.find(id);
    // An unknown id yields an empty name, so callers need no separate lookup test.
    return it == names.end() ? "" : it->second;
}

namespace {

// Ids are compared as decimal text, so a listed "060" would not match 60. The map is walked in
// ascending group order, so an id listed twice gets the lower group.
int groupIn(const std::map<int, std::vector<std::string>>& lists, int id, int fallback) {
    const std::string s = std::to_string(id);
    for (const auto& [g, ids] : lists)
        if (std::find(ids.begin(), ids.end(), s) != ids.end()) return g;
    return fallback;
}

bool readText(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::vector<std::string> strings(const eng::PlistValue& v) {
    std::vector<std::string> out;
    for (const auto& e : v.asArray()) {
        const std::string s = e.isString() ? e.asString() : std::to_string(e.asInt());
        // Empty strings are dropped here, which lets the callers use empty() as the test for a
        // list that gave nothing.
        if (!s.empty()) out.push_back(s);
    }
    return out;
}

std::vector<std::string> range(int from, int to) {
    std::vector<std::string> out;
    // Both ends are included: range(60, 69) gives ten ids.
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

}  // namespace

int Items::groupOfCloth(int id) const {
    return groupIn(clothes, id, id < 70 ? 1 : id < 85 ? 2 : 3);
}

int Items::groupOfHair(int id) const {
    // Groups start at 1, so 0 can stand for "not among the tops". The backs are searched next,
    // then the id ranges: an unlisted 210 gives 2.
    const int g = groupIn(tops, id, 0);
    return g ? g : groupIn(backs, id, id < 205 ? 1 : id < 228 ? 2 : 3);
}

int Items::groupOfHead(int id) const {
    return groupIn(heads, id, id < 256 ? 1 + (id - 248) % 3 : id < 264 ? 1 : id < 271 ? 2 : 3);
}

bool Items::isSuit(int id) const {
    return std::find(suits.begin(), suits.end(), std::to_string(id)) != suits.end();
}

Items loadItems(const std::string& srcDir, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    Items items;
    const fs::path plists = fs::path(srcDir) / "plists";
    // A file that cannot be opened yields an empty value without a report; one that opens but does
    // not parse also adds a problem.
    auto load = [&](const std::string& name) {
        std::string text;
        if (!readText(plists / name, text)) return eng::PlistValue();
        eng::PlistValue v = eng::PlistValue::parse(text, name);
        if (v.isNone()) problems.push_back(name + " is not a property list; drawing the default id ranges");
        return v;
    };

    const eng::PlistValue clothes = load("Clothes.plist");
    for (int g = 1; g <= 3; ++g) items.clothes[g] = strings(clothes["clothes_" + std::to_string(g)]);
    for (const auto& s : strings(clothes["iap1"])) items.clothes[3].push_back(s);
    // The defaults apply when all three groups are empty. If one group has entries, an empty
    // neighbour stays empty.
    if (items.clothes[1].empty() && items.clothes[2].empty() && items.clothes[3].empty()) {
        items.clothes[1] = range(60, 69);
        items.clothes[2] = range(70, 84);
        items.clothes[3] = range(85, 119);
    }

    const eng::PlistValue hair = load("toufa.plist");
    const char* keys[] = {"hair_s", "hair_m", "hair_l"};
    for (int g = 1; g <= 3; ++g) {
        items.tops[g] = strings(hair[keys[g - 1]]["top"]);
        items.backs[g] = strings(hair[keys[g - 1]]["back"]);
    }
    items.suits = strings(hair["hair_suit"]);
    if (items.tops[1].empty() && items.tops[2].empty() && items.tops[3].empty()) {
        items.tops = {{1, range(180, 194)}, {2, range(205, 217)}, {3, range(228, 237)}};
        items.backs = {{1, range(195, 204)}, {2, range(218, 227)}, {3, range(238, 247)}};
        items.suits = range(232, 237);
    }

    const eng::PlistValue acc = load("accessories.plist");
    for (int g = 1; g <= 3; ++g) items.heads[g] = strings(acc["accessorie_" + std::to_string(g)]);
    if (items.heads[1].empty() && items.heads[2].empty() && items.heads[3].empty())
        items.heads[1] = range(248, 279);

    // Gathers ids at any nesting depth, ignoring dictionary keys. Text goes through atoi, so words
    // become 0 and fall outside the wanted range, as do prices beyond it.
    auto shop = [&](const std::string& name, int from, int to) {
        const eng::PlistValue v = load(name);
        std::vector<std::string> ids;
        std::function<void(const eng::PlistValue&)> walk = [&](const eng::PlistValue& x) {
            if (x.isArray())
                for (const auto& e : x.asArray()) walk(e);
            else if (x.isDict())
                for (const auto& [k, e] : x.asDict()) walk(e);
            else if (x.isString() || x.isNumber()) {
                const std::string s = x.isString() ? x.asString() : std::to_string(x.asInt());
                const int n = std::atoi(s.c_str());
                // The number is written out afresh before the comparison, so "0120" and 120 count
                // as one id.
                if (n >= from && n <= to && std::find(ids.begin(), ids.end(), std::to_string(n)) == ids.end())
                    ids.push_back(std::to_string(n));
            }
        };
        walk(v);
        if (ids.empty()) ids = range(from, to);
        std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
            return std::atoi(a.c_str()) < std::atoi(b.c_str());
        });
        return ids;
    };
    items.candy = shop("Candy.plist", 120, 149);
    items.things = shop("Appliance.plist", 150, 179);

    const eng::PlistValue raffle = load("rolling_raffle.plist");
    // Sectors are keyed "0", "1", "2" and so on; reading stops at the first missing number.
    for (int i = 0; raffle.has(std::to_string(i)); ++i)
        items.raffle.push_back(static_cast<int>(raffle[std::to_string(i)]["ID"].asInt()));
    if (items.raffle.empty()) items.raffle = {7, 5, 3, 0, 7, 5, 6, 4};

    // Names from the reward table's first two columns (plain source CSV).
    std::string csv;
    if (readText(fs::path(srcDir) / "tables" / "reward.csv", csv)) {
        std::istringstream in(csv);
        std::string line;
        while (std::getline(in, line)) {
            const size_t c1 = line.find(',');
            if (c1 == std::string::npos) continue;
            const size_t c2 = line.find(',', c1 + 1);
            const std::string id = line.substr(0, c1);
            if (id.empty() || !std::all_of(id.begin(), id.end(), ::isdigit)) continue;
            // For "12,Hat,5" the commas are at 2 and 6, so three characters from position 3 give
            // "Hat". Quotes have no special meaning, and a later row with the same id wins.
            items.names[std::atoi(id.c_str())] =
                line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        }
    }
    return items;
}

}  // namespace art
