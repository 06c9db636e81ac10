/*
 * Caches parsed plists and loads one again when its file changes on disk. get() resolves the name
 * to a path, compares the file's stamp with the one kept in the entry, and reloads on a
 * difference; loadCount() reports how often that happened.
 */
#include "foundation/Plists.h"

#include <sys/stat.h>

#include <map>

#include "platform/FileUtils.h"

namespace {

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

}  // namespace

const eng::PlistValue& Plists::get(const std::string& name) {
    const std::string path = eng::FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        // Kept under its plain name, read (and logged) once; looked for again on each call.
        Entry& missing = entries()["?" + name];
        // -2 marks a missing file already tried; a new entry starts at -1, so the first call loads
        // it.
        if (missing.size != -2) {
            ++loads()[name];
            missing.value = eng::PlistValue::load(name);
            missing.size = -2;
        }
        return missing.value;
    }
    Entry& entry = entries()[path];
    Entry now;
    const bool stamped = stamp(path, now);
    // A new entry's -1 matches no real size, so the first call loads. Comparing the inode also
    // catches a replaced file of equal size and time.
    if (!stamped || entry.size != now.size || entry.modified != now.modified || entry.inode != now.inode) {
        ++loads()[name];
        entry.value = eng::PlistValue::load(name);
        // Without a stamp, -1 stays and the next call loads again.
        entry.size = stamped ? now.size : -1;
        entry.modified = now.modified;
        entry.inode = now.inode;
    }
    return entry.value;
}

int Plists::loadCount(const std::string& name) {
    // An empty name asks for the total over all files.
    if (!name.empty()) {
        auto it = loads().find(name);
        return it == loads().end() ? 0 : it->second;
    }
    int total = 0;
    for (const auto& [file, count] : loads()) total += count;
    return total;
}
