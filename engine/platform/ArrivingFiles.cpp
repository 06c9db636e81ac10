/*
 * Reads the list of late files and answers how many of them a screen still waits for. load() fills
 * a set of pending names and a map from screens to what they want, refresh() shrinks the set, and
 * pendingFor() matches what is left by full name or by family.
 */
#include "platform/ArrivingFiles.h"

#include <cctype>
#include <sstream>

#include "base/Log.h"

namespace eng {

void ArrivingFiles::load(const std::string& text) {
    pending_.clear();
    needs_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind)) continue;
        if (kind == "file" && words >> name) {
            pending_.insert(name);
        } else if (kind == "needs" && words >> name) {
            // Several lines for one screen add up. A screen with nothing after it still gets an
            // entry, an empty set, and so waits for no file.
            std::set<std::string>& what = needs_[name];
            for (std::string item; words >> item;) what.insert(item);
        } else {
            log("arriving files, line %d: \"%s\" is no \"file NAME\" nor \"needs SCREEN WHAT...\"", number,
                line.c_str());
        }
    }
}

void ArrivingFiles::refresh(const std::function<bool(const std::string&)>& present) {
    for (auto it = pending_.begin(); it != pending_.end();)
        it = present(*it) ? pending_.erase(it) : std::next(it);
}

size_t ArrivingFiles::pendingFor(const std::string& screen) const {
    auto needs = needs_.find(screen);
    if (needs == needs_.end()) return pending_.size();
    size_t count = 0;
    // The joined test adds 1 at most, so a file wanted both by name and by family counts once.
    for (const std::string& name : pending_)
        count += needs->second.count(name) != 0 || needs->second.count(family(name)) != 0;
    return count;
}

std::string ArrivingFiles::family(const std::string& name) {
    // "map-2.5_ft.png" becomes "map-2.5_ft", then "map-2.5", then "map-" up to the first digit,
    // and last "map". A name without a dot is kept whole here.
    std::string stem = name.substr(0, name.rfind('.'));
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "_ft") == 0) stem.resize(stem.size() - 3);
    size_t end = 0;
    while (end < stem.size() && !std::isdigit(static_cast<unsigned char>(stem[end]))) ++end;
    while (end > 0 && (stem[end - 1] == '_' || stem[end - 1] == '-')) --end;
    return stem.substr(0, end);
}

}  // namespace eng
