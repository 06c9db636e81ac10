/*
 * Keeps preferences in memory in values_ and writes each change through to a SQLite store. Getters
 * answer from memory; a setter changes memory and the database inside a batch, and the outermost
 * commitBatch adds the check record, commits, and on failure rolls back and reloads memory from
 * the store. Opening imports the older text form, or picks between the store, its last good copy
 * and set-aside copies, with StoreFiles doing the file work. When the store cannot be opened for a
 * reason other than damage, memory carries on alone and the next outermost batch tries to open it
 * again.
 */
#include "platform/UserDefault.h"

#include <signal.h>
#include <sys/stat.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/StoreFiles.h"

namespace eng {

namespace {
const char* kHeader = "sprout-prefs 1";
const char* kFileName = "prefs.db";

// A missing file gives -1 and an empty one 0, so the callers' test for more than 0 treats both as
// no store.
long fileSize(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// Tabs separate the fields and newlines the entries of the text form, so neither may appear raw in
// a key or value. A text of a, newline, b becomes the four characters a\nb.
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

// Undoes escape. A backslash at the very end or before a character that escape does not produce
// makes the whole text invalid.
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

// Reads the whole text into `parsed` first and swaps it in only at the end, so `values` is
// unchanged when this returns false.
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
        // For the line i, tab, score, tab, 12 the tabs are at 1 and 7: the key is the 5 characters
        // from 2 and the value starts at 8. A first tab anywhere but at 1 means the type is not a
        // single character.
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos) return false;
        char type = line[0];
        if (type != 'b' && type != 'i' && type != 's') return false;
        std::string key, value;
        if (!unescape(line.substr(t1 + 1, t2 - t1 - 1), key) || !unescape(line.substr(t2 + 1), value))
            return false;
        // When a key occurs twice, the later line wins.
        parsed[key] = {type, value};
    }
    // A file cut exactly between two lines still has complete lines, and only the missing "end"
    // line gives it away.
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

// Resets the state of any earlier opening before it looks at the files. reopenForWrite also comes
// through here and has to save and put back whatever must survive, such as the values and the
// batch depth.
void UserDefault::openDatabase() {
    db_.close();
    values_.clear();
    // Set before anything is opened, so the store counts as open even when the database fails, and
    // ensureOpen does not start over.
    isOpen_ = true;
    batchDepth_ = 0;
    batchFailed_ = false;
    lastWriteFailed_ = false;
    opened_ = Opened::Fresh;
    unavailable_ = StoreProblem::None;
    unavailableWhy_.clear();
    resync_ = false;
    commits_ = 0;
    std::string why;
    if (path_ == ":memory:") {
        if (!db_.open(path_, why)) log("preference store in memory: %s", why.c_str());
        return;
    }
    const std::string importing = path_ + ".importing";
    // An import that stopped between its two renames: the new store is whole, only not in place.
    if (!FileUtils::exists(path_) && FileUtils::exists(importing))
        std::rename(importing.c_str(), path_.c_str());
    // If the name is still taken here, a store exists in its own place, so this is an unfinished
    // import that will be done again from the text file.
    std::remove(importing.c_str());
    if (fileSize(path_) > 0 && !PrefsDatabase::isSqliteFile(path_)) {
        std::string text;
        PrefsValues old;
        if (FileUtils::readFile(path_, text) && parse(text, old)) {
            // importText writes out values_, so the parsed entries have to be there before the
            // call; they are cleared again if it fails, and openFile then judges the file.
            values_.swap(old);
            if (importText()) return;
            values_.clear();
        }
    }
    openFile();
}

bool UserDefault::importText() {
    const std::string importing = path_ + ".importing";
    std::string why;
    bool ok = db_.open(importing, why) && db_.begin();
    for (auto it = values_.begin(); ok && it != values_.end(); ++it)
        ok = db_.put(it->first, it->second.first, it->second.second);
    ok = ok && db_.commit();
    if (!ok && why.empty()) why = db_.error();
    // The new store is closed before it is renamed, so that no open connection refers to it by its
    // old name. The error text is fetched before this.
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

// Makes a verified reading the current state. The page limit is set again because it has to reach
// the connection just opened; the commit count goes on from the one in the record.
void UserDefault::adoptReading(PrefsValues& values, const StoreCheck& check) {
    values_.swap(values);
    commits_ = check.commits;
    if (pageLimit_ > 0) db_.limitPages(pageLimit_);
}

// Decides which file becomes the store. A sound store that is not behind the good copy is used as
// it is; otherwise the good copy and then the set-aside copies are tried, and an empty store is
// the last resort. A problem other than damage stops the process and leaves the store unavailable.
void UserDefault::openFile() {
    StoreFiles files(path_);
    files.removeLeftovers();
    const std::string good = lastGoodPath();
    const bool present = fileSize(path_) > 0;
    StoreReading main;
    std::string why;
    if (present) {
        main.exists = true;
        if (!PrefsDatabase::isSqliteFile(path_)) {
            main.why = "not a database nor a store of the older form";
            main.problem = StoreProblem::Damaged;
        } else if (!db_.open(path_, main.why)) {
            main.problem = db_.problem();
        } else if (!db_.readAll(main.values, main.why)) {
            main.problem = db_.problem();
        } else if (!StoreCheck::take(main.values, main.check, main.why)) {
            main.problem = StoreProblem::Damaged;
        } else {
            main.sound = true;
        }
        // A store that could not be opened or read for a reason other than damage may be whole, so
        // it is neither replaced nor set aside.
        if (!main.sound && main.problem != StoreProblem::Damaged) {
            db_.close();
            becomeUnavailable(main.problem, main.why);
            return;
        }
    }
    const StoreReading goodCopy = StoreFiles::readCopy(good);
    if (main.sound) {
        // Equal counts keep the store: at 42 commits against 42 it stays, while at 40 against 42
        // it is behind and the copy is restored, although the store itself is sound.
        if (!goodCopy.sound || goodCopy.check.commits <= main.check.commits) {
            if (goodCopy.exists && !goodCopy.sound)
                log("preference store %s: the last good copy %s cannot be used (%s); the next month's end "
                    "writes it anew",
                    path_.c_str(), good.c_str(), goodCopy.why.c_str());
            adoptReading(main.values, main.check);
            return;
        }
        why = "it is behind the last good copy (" + std::to_string(main.check.commits) +
              " commits, the copy " + std::to_string(goodCopy.check.commits) + ")";
    } else if (main.exists) {
        why = main.why;
    } else {
        why = "it is missing or empty";
    }
    // The steps below copy the store file and rename another over it, which must not happen under
    // an open connection.
    db_.close();
    std::vector<std::string> sources;
    if (goodCopy.exists) sources.push_back(good);
    // Listed before copyAside runs, so the file about to be set aside is not among its own
    // replacements.
    for (const std::string& aside : files.setAsideCopies()) sources.push_back(aside);
    if (!main.exists && sources.empty()) {
        // A first start: a new store.
        std::string openWhy;
        if (!db_.open(path_, openWhy)) {
            // Damaged would point to stored data that needs repair, and here there was none, so it
            // is passed on as InputOutput.
            becomeUnavailable(
                db_.problem() == StoreProblem::Damaged ? StoreProblem::InputOutput : db_.problem(), openWhy);
            return;
        }
        if (pageLimit_ > 0) db_.limitPages(pageLimit_);
        return;
    }
    StoreProblem problem = StoreProblem::None;
    std::string aside;
    if (main.exists) {
        aside = files.copyAside(problem);
        // Without a copy of the old file nothing may replace it, so the recovery ends here with
        // the store untouched.
        if (aside.empty()) {
            becomeUnavailable(problem, "it needs repair (" + why + ") and its copy could not be set aside");
            return;
        }
    }
    std::string skipped;
    if (restoreFrom(sources, why + (aside.empty() ? "" : "; kept as " + aside), problem, skipped)) return;
    // restoreFrom returns false in two cases: with a problem set a write failed and a source may
    // still be good, so no empty store is made; with None no source was usable.
    if (problem != StoreProblem::None) {
        becomeUnavailable(problem, "it needs repair (" + why + ") and the repair could not be written");
        return;
    }
    // Nothing whole to restore from: an empty store in its place.
    std::string goodWhy = skipped.empty() ? "there is none" : skipped;
    // The unusable copy keeps its content under a .good.broken-N name, which setAsideCopies lists
    // as a source for a later recovery.
    if (goodCopy.exists) {
        const std::string goodAside = StoreFiles::moveAside(good);
        if (!goodAside.empty()) goodWhy += "; moved aside to " + goodAside;
    }
    std::string openWhy;
    // The order matters: stage, install, open. Each step runs only if the one before it succeeded,
    // so a failed staging never touches the store's place.
    if (!files.stageEmpty(problem) || !files.installStaged(problem) || !db_.open(path_, openWhy)) {
        becomeUnavailable(problem == StoreProblem::None ? StoreProblem::InputOutput : problem,
                          "it needs repair (" + why + ") and a new store could not be written");
        return;
    }
    if (pageLimit_ > 0) db_.limitPages(pageLimit_);
    opened_ = Opened::Emptied;
    log("preference store %s is unreadable (%s)%s; the last good copy is unreadable too (%s), starting empty",
        path_.c_str(), why.c_str(), aside.empty() ? "" : ("; kept as " + aside).c_str(), goodWhy.c_str());
}

// Tries the sources in order and installs the first that stages as sound. `skipped` collects the
// reasons for those passed over, for the log line.
bool UserDefault::restoreFrom(const std::vector<std::string>& sources, const std::string& why,
                              StoreProblem& problem, std::string& skipped) {
    StoreFiles files(path_);
    for (const std::string& source : sources) {
        StoreReading staged = files.stage(source, problem);
        if (problem != StoreProblem::None) return false;
        if (!staged.sound) {
            skipped += (skipped.empty() ? "" : "; ") + source + ": " + staged.why;
            continue;
        }
        std::string again;
        if (!files.installStaged(problem) || !db_.open(path_, again)) {
            // The staged file was read back as sound, so a failure now is not laid on its content:
            // Damaged and None both become InputOutput, and `problem` is never None on this way
            // out.
            if (problem == StoreProblem::None) problem = db_.problem();
            if (problem == StoreProblem::None || problem == StoreProblem::Damaged)
                problem = StoreProblem::InputOutput;
            db_.close();
            return false;
        }
        adoptReading(staged.values, staged.check);
        opened_ = Opened::Restored;
        const bool lastGood = source == lastGoodPath();
        log("preference store %s is unreadable or behind (%s); restored %s %s%s", path_.c_str(), why.c_str(),
            lastGood ? "the last good copy" : "the set-aside copy", source.c_str(),
            skipped.empty() ? "" : (" (unusable: " + skipped + ")").c_str());
        return true;
    }
    return false;
}

void UserDefault::becomeUnavailable(StoreProblem problem, const std::string& why) {
    // The rest of the class tests unavailable_ against None to see whether the store can be
    // written, so None must not be stored here.
    unavailable_ = problem == StoreProblem::None ? StoreProblem::InputOutput : problem;
    unavailableWhy_ = why;
    opened_ = Opened::Unavailable;
    db_.close();
    // Play goes on from what can be read: the store as it stands, else its last good copy.
    StoreReading reading = StoreFiles::readCopy(path_);
    const char* from = "the store";
    if (!reading.sound) {
        reading = StoreFiles::readCopy(lastGoodPath());
        from = "its last good copy";
    }
    if (reading.sound) {
        values_.swap(reading.values);
        commits_ = reading.check.commits;
    }
    log("preference store %s cannot be opened now (%s); playing on from %s without saving, and trying "
        "again at the next save",
        path_.c_str(), why.c_str(), reading.sound ? from : "nothing");
}

// Tries to open an unavailable store again when an outermost batch begins. The values in memory
// win over those on disk, because they hold the changes made while nothing could be saved.
bool UserDefault::reopenForWrite() {
    if (unavailable_ == StoreProblem::None) return true;
    PrefsValues memory = values_;
    const uint64_t commits = commits_;
    const Opened opened = opened_;
    const int depth = batchDepth_;
    // The log lines of an attempt that fails again would repeat at every write.
    openDatabase();
    // beginBatch has already counted this batch, and openDatabase set the depth to 0; without this
    // the matching commitBatch would find no open batch.
    batchDepth_ = depth;
    const bool reopened = unavailable_ == StoreProblem::None;
    const StoreProblem problem = unavailable_;
    const std::string why = unavailableWhy_;
    values_.swap(memory);
    // The next record must be above both counts: with 12 in memory and 15 on disk it goes on from
    // 15, and the next commit is number 16.
    commits_ = std::max(commits, commits_);
    opened_ = opened;
    if (!reopened) {
        db_.close();
        unavailable_ = problem;
        unavailableWhy_ = why;
        return false;
    }
    // The database still holds older values than memory, so writeCheck has to bring the two
    // together in the next commit.
    resync_ = true;
    log("preference store %s opens again; saving goes on", path_.c_str());
    return true;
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
    // The fallback serves only for a missing key; a stored text that does not start with a number
    // reads as 0.
    return std::atoi(it->second.second.c_str());
}

std::string UserDefault::getString(const std::string& key, const std::string& fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second.second;
}

// Opens a batch of its own, so a single change is one transaction. Inside a caller's batch the
// depth only goes from 1 to 2 and back, and the write waits for the outer commit.
void UserDefault::set(const std::string& key, char type, const std::string& value) {
    ensureOpen();
    // Must come before values_ changes: it may reopen the store, which swaps the memory from
    // before the call back in.
    beginBatch();
    values_[key] = {type, value};
    // A batch that failed writes no more: its transaction may be gone, and the rest would commit alone.
    if (!batchFailed_) finishWrite(db_.put(key, type, value));
    commitBatch();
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
    // Removing an absent key starts no transaction and does not raise the commit count.
    if (!values_.count(key)) return;
    beginBatch();
    values_.erase(key);
    if (!batchFailed_) finishWrite(db_.erase(key));
    commitBatch();
}

// Changes are written when their batch commits, so nothing is left to do here but report whether
// the last attempt failed.
bool UserDefault::flush() {
    ensureOpen();
    return !lastWriteFailed_;
}

void UserDefault::beginBatch() {
    ensureOpen();
    // Only the outermost call starts a transaction; nested calls are counted, and each needs its
    // own commitBatch.
    if (batchDepth_++ > 0) return;
    if (!reopenForWrite()) {
        batchFailed_ = true;
        failure_ = "the store cannot be opened: " + unavailableWhy_;
        return;
    }
    batchFailed_ = !db_.begin();
    if (batchFailed_) failure_ = db_.error();
}

// Runs inside the transaction just before the commit, so that the record and the values it
// describes reach the disk together or not at all.
bool UserDefault::writeCheck() {
    if (resync_) {
        // Memory after the store could not be written: all of it goes in, as one with this commit.
        PrefsValues disk;
        std::string why;
        if (!db_.readAll(disk, why)) return false;
        // Keys removed from memory while the store was unavailable are still on disk and are
        // erased first; the check record is skipped because it is written below.
        for (const auto& entry : disk)
            if (entry.first != StoreCheck::kKey && !values_.count(entry.first) && !db_.erase(entry.first))
                return false;
        for (const auto& [key, entry] : values_)
            if (!db_.put(key, entry.first, entry.second)) return false;
    }
    // commits_ rises only after the commit succeeds, so the record has to carry the next number
    // already.
    return db_.put(StoreCheck::kKey, 's', StoreCheck::make(values_, commits_ + 1));
}

bool UserDefault::commitBatch() {
    if (batchDepth_ == 0) return !lastWriteFailed_;
    // An inner commit writes nothing; it only tells whether the batch has gone well so far.
    if (--batchDepth_ > 0) return !batchFailed_;
    if (!batchFailed_ && !(writeCheck() && db_.commit())) {
        batchFailed_ = true;
        failure_ = db_.error();
    }
    if (batchFailed_) {
        batchFailed_ = false;
        // The rollback comes before failed, whose reload would otherwise read the values of the
        // abandoned transaction.
        db_.rollback();
        return failed(failure_);
    }
    ++commits_;
    resync_ = false;
    lastWriteFailed_ = false;
    committed();
    return true;
}

// SQLite can roll a transaction back by itself after some errors, such as a full disk. The batch
// therefore also counts as failed when no transaction is open any more.
bool UserDefault::finishWrite(bool ok) {
    if (!ok || !db_.inTransaction()) {
        batchFailed_ = true;
        failure_ = db_.error();
    }
    return ok;
}

// Memory is put back to the stored values before the handler runs, so the handler sees what was
// really kept. When the store is unavailable, reload changes nothing and the new value stays in
// memory.
bool UserDefault::failed(const std::string& why) {
    reload();
    lastWriteFailed_ = true;
    log("preference store %s: a change was not saved (%s); the store keeps what it had before", path_.c_str(),
        why.c_str());
    if (writeFailed_) writeFailed_();
    return false;
}

void UserDefault::reload() {
    // While the store cannot be opened, memory is all there is.
    if (unavailable_ != StoreProblem::None || !db_.isOpen()) return;
    std::string why;
    PrefsValues disk;
    StoreCheck check;
    // Memory is replaced only by a reading that matches its record; otherwise the values stay as
    // they are.
    if (db_.readAll(disk, why) && StoreCheck::take(disk, check, why)) {
        values_.swap(disk);
        commits_ = check.commits;
    }
}

void UserDefault::committed() {
#ifdef __EMSCRIPTEN__
    // The page copies the data folder to the browser's own storage after each transaction.
    EM_ASM({
        if (Module.sproutCommitted) Module.sproutCommitted();
    });
#endif
    if (commitListener_) commitListener_();
    // Counts down per commit: with 3 the process is killed right after the third one, once the
    // listener has run. At 0 this is off.
    if (killAfter_ > 0 && --killAfter_ == 0) raise(SIGKILL);
}

// The limit is remembered because each opening makes a new connection that needs it again. Zero or
// less goes back to the large default given here.
void UserDefault::limitPages(int pages) {
    pageLimit_ = pages;
    db_.limitPages(pages > 0 ? pages : 1073741823);
}

bool UserDefault::readFromDisk(PrefsValues& out) const {
    ensureOpen();
    StoreCheck check;
    if (path_ == ":memory:") {
        std::string why;
        // An in-memory database exists only in its own connection, so a second one would find an
        // empty store.
        return const_cast<PrefsDatabase&>(db_).readAll(out, why) && StoreCheck::take(out, check, why);
    }
    // A connection of its own, so that nothing cached in this one answers.
    PrefsDatabase disk;
    std::string why;
    if (disk.open(path_, why) && disk.readAll(out, why) && StoreCheck::take(out, check, why)) return true;
    log("preference store %s cannot be read back: %s", path_.c_str(), why.c_str());
    return false;
}

bool UserDefault::keepLastGoodCopy() {
    ensureOpen();
    if (path_ == ":memory:") return true;
    // An open batch has changes that are not committed yet, so the copy is refused rather than
    // taken in the middle of it.
    if (batchDepth_ > 0) {
        log("preference store: the last good copy waits for the open batch");
        return false;
    }
    // Memory may be ahead of the files now, and the existing good copy may be what it was read
    // from, so that copy is left alone.
    if (unavailable_ != StoreProblem::None) return false;
    if (!db_.copyTo(lastGoodPath())) {
        log("preference store %s: the last good copy could not be written (%s)", path_.c_str(),
            db_.error().c_str());
        return false;
    }
    // The main file catches up with its journal, so it never lags more than a month behind the copy.
    if (!db_.checkpoint())
        log("preference store %s: the journal could not be folded in (%s)", path_.c_str(),
            db_.error().c_str());
    return true;
}

}  // namespace eng
