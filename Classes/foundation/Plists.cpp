/*
 * Keeps parsed plists in memory and parses one again only when its file has changed. get() finds
 * the file through the search path, compares its stamp with the one kept in entries() and, on a
 * difference, loads it, counts the load and has checkRoot() replace a root of the wrong kind. Both
 * maps last as long as the program and nothing is removed from them, so references from get() stay
 * valid, though a reload replaces the content behind them.
 */
#include "foundation/Plists.h"

#include <sys/stat.h>

#include <map>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

// The stamp starts at -1, which no real file size equals, so a new entry is loaded on its first
// use. A size of -2 marks a missing file that has already been tried.
struct Entry {
    eng::PlistValue value;
    long long size = -1;
    long long modified = -1;  // nanoseconds
    long long inode = -1;     // an atomic rewrite is a new file
};

std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> all;
    return all;
}

std::map<std::string, int>& loads() {
    static std::map<std::string, int> counts;
    return counts;
}

// Size and modification time of a file; false when it cannot be read.
bool stamp(const std::string& path, Entry& out) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    out.size = static_cast<long long>(info.st_size);
    out.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    out.inode = static_cast<long long>(info.st_ino);
    return true;
}

// The root each of the game's plists has: a file whose root is another kind (a damaged or foreign pack)
// reads as an empty one of the right kind, with a log line.
const std::map<std::string, eng::PlistValue::Type>& roots() {
    using T = eng::PlistValue::Type;
    static const std::map<std::string, T> kinds = {
        {"Appliance", T::Array},     {"AttributeName", T::Dict},  {"Candy", T::Array},
        {"Clothes", T::Dict},        {"DailyEvent", T::Dict},     {"EndEvent", T::Dict},
        {"EventVariants", T::Dict},  {"FirstEvent", T::Dict},     {"LockClasses", T::Dict},
        {"Mission", T::Array},       {"MonthComments", T::Array}, {"NoMoneyEvent", T::Dict},
        {"RBS", T::Array},           {"accessories", T::Dict},    {"captions", T::Dict},
        {"charactername", T::Array}, {"classname", T::Array},     {"emotePosition", T::Dict},
        {"gameresult", T::Array},    {"keeptogether", T::Array},  {"missions", T::Array},
        {"photoEndArray", T::Array}, {"rolling_raffle", T::Dict}, {"runkup10", T::Dict},
        {"runkup30", T::Dict},       {"snow", T::Dict},           {"speakername", T::Dict},
        {"tipstrings", T::Array},    {"toufa", T::Dict},
    };
    return kinds;
}

const char* kindName(eng::PlistValue::Type type) {
    using T = eng::PlistValue::Type;
    switch (type) {
        case T::Dict:
            return "a dictionary";
        case T::Array:
            return "an array";
        case T::String:
            return "a string";
        case T::Integer:
        case T::Real:
            return "a number";
        case T::Bool:
            return "a boolean";
        default:
            return "something else";
    }
}

// Reduces the name to the key used in roots(): "texts/Clothes_ft.plist" loses its folder, then
// ".plist", then "_ft", and is checked as "Clothes". The ending has to go first, or "_ft" would
// not be last. Names not listed there pass unchecked.
void checkRoot(const std::string& name, eng::PlistValue& value) {
    if (value.isNone()) return;  // missing or unreadable: the reader said so
    std::string base = name.substr(name.rfind('/') + 1);
    if (base.size() > 6 && base.compare(base.size() - 6, 6, ".plist") == 0) base.resize(base.size() - 6);
    if (base.size() > 3 && base.compare(base.size() - 3, 3, "_ft") == 0) base.resize(base.size() - 3);
    auto it = roots().find(base);
    if (it == roots().end() || value.type() == it->second) return;
    eng::log("%s: the root is %s, not %s; read as an empty one", name.c_str(), kindName(value.type()),
             kindName(it->second));
    value = it->second == eng::PlistValue::Type::Dict ? eng::PlistValue::makeDict()
                                                      : eng::PlistValue::makeArray();
}

}  // namespace

const eng::PlistValue& Plists::get(const std::string& name) {
    const std::string path = eng::FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        // Kept under its plain name, read (and logged) once; looked for again on each call.
        Entry& missing = entries()["?" + name];
        if (missing.size != -2) {
            ++loads()[name];
            missing.value = eng::PlistValue::load(name);
            checkRoot(name, missing.value);
            missing.size = -2;
        }
        return missing.value;
    }
    Entry& entry = entries()[path];
    Entry now;
    const bool stamped = stamp(path, now);
    // A file that cannot be stamped is loaded on every call, as there is nothing to compare.
    if (!stamped || entry.size != now.size || entry.modified != now.modified || entry.inode != now.inode) {
        ++loads()[name];
        entry.value = eng::PlistValue::load(name);
        checkRoot(name, entry.value);
        entry.size = stamped ? now.size : -1;
        entry.modified = now.modified;
        entry.inode = now.inode;
    }
    return entry.value;
}

int Plists::loadCount(const std::string& name) {
    // Counts go by the name asked for, not by path, and include the one try at a missing file.
    // find() keeps a mere question from adding a name to the map.
    if (!name.empty()) {
        auto it = loads().find(name);
        return it == loads().end() ? 0 : it->second;
    }
    int total = 0;
    for (const auto& [file, count] : loads()) total += count;
    return total;
}
