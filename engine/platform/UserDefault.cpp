#include "platform/UserDefault.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {
const char* kHeader = "sprout-prefs 1";
const char* kFileName = "prefs.db";

long fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
        }
    }
    return true;
}
}  // namespace

UserDefault& UserDefault::instance() {
    return ContextSlot<UserDefault>::get("the preference store");
}

bool UserDefault::parse(const std::string& text,
                        std::map<std::string, std::pair<char, std::string>>& values) {
    std::map<std::string, std::pair<char, std::string>> parsed;
    size_t pos = 0;
    bool first = true;
    bool ended = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) return false;  // every line ends with a newline; a cut file does not
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        if (line == "end") {
            ended = true;
            break;
        }
        // TYPE \t KEY \t VALUE
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos) return false;
        char type = line[0];
        if (type != 'b' && type != 'i' && type != 's') return false;
        std::string key, value;
        if (!unescape(line.substr(t1 + 1, t2 - t1 - 1), key) || !unescape(line.substr(t2 + 1), value))
            return false;
        parsed[key] = {type, value};
    }
    if (first || !ended) return false;
    values.swap(parsed);
    return true;
}

std::string UserDefault::serialize() const {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : values_)
        out += std::string(1, entry.first) + "\t" + escape(key) + "\t" + escape(entry.second) + "\n";
    out += "end\n";
    return out;
}

void UserDefault::open(const std::string& directory) {
    FileUtils::makeDirectories(directory);
    path_ = directory + "/" + kFileName;
    openDatabase();
}

void UserDefault::openInMemory() {
    path_ = ":memory:";
    openDatabase();
}

void UserDefault::openDatabase() {
    db_.close();
    values_.clear();
    isOpen_ = true;
    batchDepth_ = 0;
    batchFailed_ = false;
    lastWriteFailed_ = false;
    opened_ = Opened::Fresh;
    std::string why;
    if (path_ != ":memory:") {
        const std::string importing = path_ + ".importing";
        // An import that stopped between its two renames: the new store is whole, only not in place.
        if (!FileUtils::exists(path_) && FileUtils::exists(importing))
            std::rename(importing.c_str(), path_.c_str());
        std::remove(importing.c_str());
        // An empty file is a database that was created and never written.
        if (fileSize(path_) > 0 && !PrefsDatabase::isSqliteFile(path_)) {
            std::string text;
            PrefsValues old;
            if (FileUtils::readFile(path_, text) && parse(text, old)) {
                values_.swap(old);
                if (importText()) return;
                why = "the import failed";
            } else {
                why = "not a database nor a store of the older form";
            }
        }
    }
    if (why.empty() && db_.open(path_, why) && db_.readAll(values_, why)) {
        if (pageLimit_ > 0) db_.limitPages(pageLimit_);
        return;
    }
    recoverFromDamage(why);
}

bool UserDefault::importText() {
    const std::string importing = path_ + ".importing";
    std::string why;
    bool ok = db_.open(importing, why) && db_.begin();
    for (auto it = values_.begin(); ok && it != values_.end(); ++it)
        ok = db_.put(it->first, it->second.first, it->second.second);
    ok = ok && db_.commit();
    if (!ok && why.empty()) why = db_.error();
    db_.close();
    // The older file stays beside the new store; the rename of the new store into place comes last, so
    // an import cut short is done again or finished on the next open.
    const std::string kept = path_ + ".imported";
    if (ok && (std::rename(path_.c_str(), kept.c_str()) != 0 ||
               std::rename(importing.c_str(), path_.c_str()) != 0)) {
        ok = false;
        why = "rename failed";
    }
    if (!ok) {
        log("preference store %s: import of the older form failed (%s)", path_.c_str(), why.c_str());
        std::remove(importing.c_str());
        return false;
    }
    if (!db_.open(path_, why)) return false;
    if (pageLimit_ > 0) db_.limitPages(pageLimit_);
    opened_ = Opened::Imported;
    // Not a fault: worded so that it does not read as one of the store's problems.
    log("imported %zu key(s) of the older preference store form into %s; the old file is kept as %s",
        values_.size(), path_.c_str(), kept.c_str());
    return true;
}

std::string UserDefault::moveAside(const std::string& path) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".broken-" + std::to_string(n);
        if (!FileUtils::exists(aside)) break;
    }
    std::rename(path.c_str(), aside.c_str());
    for (const char* companion : {"-wal", "-shm"}) {
        const std::string from = path + companion;
        if (FileUtils::exists(from)) std::rename(from.c_str(), (aside + companion).c_str());
    }
    return aside;
}

void UserDefault::recoverFromDamage(const std::string& why) {
    db_.close();
    values_.clear();
    const std::string aside = moveAside(path_);
    const std::string good = lastGoodPath();
    std::string goodWhy = "there is none";
    if (FileUtils::exists(good)) {
        PrefsDatabase copy;
        PrefsValues probe;
        if (copy.open(good, goodWhy) && copy.readAll(probe, goodWhy) && copy.copyTo(path_)) {
            copy.close();
            std::string again;
            if (db_.open(path_, again) && db_.readAll(values_, again)) {
                if (pageLimit_ > 0) db_.limitPages(pageLimit_);
                opened_ = Opened::Restored;
                log("preference store %s is unreadable; moved aside to %s (%s); restored the last good copy "
                    "%s",
                    path_.c_str(), aside.c_str(), why.c_str(), good.c_str());
                return;
            }
            goodWhy = again;
            db_.close();
            values_.clear();
            moveAside(path_);
        } else {
            copy.close();
            const std::string goodAside = moveAside(good);
            goodWhy += "; moved aside to " + goodAside;
        }
    }
    std::string ignored;
    db_.open(path_, ignored);
    if (pageLimit_ > 0) db_.limitPages(pageLimit_);
    opened_ = Opened::Emptied;
    log("preference store %s is unreadable; moved aside to %s (%s); the last good copy is unreadable too "
        "(%s), "
        "starting empty",
        path_.c_str(), aside.c_str(), why.c_str(), goodWhy.c_str());
}

// A store used before the host opened it never picks a folder by itself: it lives in memory.
void UserDefault::ensureOpen() const {
    if (isOpen_) return;
    // A host opens the store on its data folder first; a use before that is reported to the handler
    // when one is set (tests fail through it).
    if (unopenedUse_)
        unopenedUse_();
    else
        logDebug("preferences used before the store was opened: kept in memory only");
    const_cast<UserDefault*>(this)->openInMemory();
}

bool UserDefault::getBool(const std::string& key, bool fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second.second == "1" || it->second.second == "true";
}

int UserDefault::getInt(const std::string& key, int fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return std::atoi(it->second.second.c_str());
}

std::string UserDefault::getString(const std::string& key, const std::string& fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second.second;
}

void UserDefault::set(const std::string& key, char type, const std::string& value) {
    ensureOpen();
    values_[key] = {type, value};
    // A batch that failed writes no more: its transaction may be gone, and the rest would commit alone.
    if (batchFailed_) return;
    finishWrite(db_.put(key, type, value));
}

void UserDefault::setBool(const std::string& key, bool value) {
    set(key, 'b', value ? "1" : "0");
}
void UserDefault::setInt(const std::string& key, int value) {
    set(key, 'i', std::to_string(value));
}
void UserDefault::setString(const std::string& key, const std::string& value) {
    set(key, 's', value);
}

void UserDefault::remove(const std::string& key) {
    ensureOpen();
    if (values_.erase(key) && !batchFailed_) finishWrite(db_.erase(key));
}

bool UserDefault::flush() {
    ensureOpen();
    return !lastWriteFailed_;
}

void UserDefault::beginBatch() {
    ensureOpen();
    if (batchDepth_++ > 0) return;
    batchFailed_ = !db_.begin();
    if (batchFailed_) failure_ = db_.error();
}

bool UserDefault::commitBatch() {
    if (batchDepth_ == 0) return !lastWriteFailed_;
    if (--batchDepth_ > 0) return !batchFailed_;
    if (!batchFailed_ && !db_.commit()) {
        batchFailed_ = true;
        failure_ = db_.error();
    }
    if (batchFailed_) {
        batchFailed_ = false;
        db_.rollback();
        return failed(failure_);
    }
    lastWriteFailed_ = false;
    committed();
    return true;
}

bool UserDefault::finishWrite(bool ok) {
    if (batchDepth_ > 0) {
        if (!ok || !db_.inTransaction()) {
            batchFailed_ = true;
            failure_ = db_.error();
        }
        return ok;
    }
    if (!ok) return failed(db_.error());
    lastWriteFailed_ = false;
    committed();
    return true;
}

bool UserDefault::failed(const std::string& why) {
    reload();
    lastWriteFailed_ = true;
    log("preference store %s: a change was not saved (%s); the store keeps what it had before", path_.c_str(),
        why.c_str());
    if (writeFailed_) writeFailed_();
    return false;
}

void UserDefault::reload() {
    std::string why;
    PrefsValues disk;
    if (db_.readAll(disk, why)) values_.swap(disk);
}

void UserDefault::committed() {
    if (commitListener_) commitListener_();
    if (killAfter_ > 0 && --killAfter_ == 0) raise(SIGKILL);
}

void UserDefault::limitPages(int pages) {
    pageLimit_ = pages;
    db_.limitPages(pages > 0 ? pages : 1073741823);
}

bool UserDefault::readFromDisk(PrefsValues& out) const {
    ensureOpen();
    if (path_ == ":memory:") {
        std::string why;
        return const_cast<PrefsDatabase&>(db_).readAll(out, why);
    }
    // A connection of its own, so that nothing cached in this one answers.
    PrefsDatabase disk;
    std::string why;
    if (disk.open(path_, why) && disk.readAll(out, why)) return true;
    log("preference store %s cannot be read back: %s", path_.c_str(), why.c_str());
    return false;
}

bool UserDefault::keepLastGoodCopy() {
    ensureOpen();
    if (path_ == ":memory:") return true;
    if (batchDepth_ > 0) {
        log("preference store: the last good copy waits for the open batch");
        return false;
    }
    if (!db_.copyTo(lastGoodPath())) {
        log("preference store %s: the last good copy could not be written (%s)", path_.c_str(),
            db_.error().c_str());
        return false;
    }
    return true;
}

}  // namespace eng
