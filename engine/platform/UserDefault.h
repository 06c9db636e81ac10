#pragma once
// The persistent key/value preference store (booleans, integers, strings), kept in DIR/prefs.db (SQLite,
// see PrefsDatabase). Every set is a transaction of its own; the sets of a batch (beginBatch ..
// commitBatch, or a Batch object) commit as one, so a crash leaves the state before or after it.
//
// Every commit also writes a check record (StoreCheck: a commit count and a CRC-32 over the other keys).
// On open the store is checked. A store in the older text form is imported once (the text file is kept
// as prefs.db.imported). A store that opens but fails its checks (structure or record) is damaged: it is
// copied aside ("prefs.db.broken-N") and the last good copy (prefs.db.good, taken by keepLastGoodCopy),
// else the newest whole set-aside copy, is staged, synced and renamed over it; a store that is missing,
// empty or has fewer commits than the good copy gives way to it the same way. When no copy is whole the
// store starts empty. A store that cannot be opened for a passing cause (a full disk, a read-only
// folder, another program holding it) is left as it is: the game plays on what can be read, saves
// nothing, and tries again at its next write. Each case is logged, and opened() tells the game which.
//
// A write that does not reach the disk (a full disk) leaves the store as it was before the write, on
// disk and in memory, and calls the write-failed handler.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrefsDatabase.h"
#include "platform/StoreCheck.h"

namespace eng {

class UserDefault {
  public:
    // The current engine context's.
    static UserDefault& instance();
    UserDefault() = default;

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const {
        ensureOpen();
        return values_.count(key) != 0;
    }
    // 'b', 'i' or 's' for a stored key, 0 when unset.
    char typeOf(const std::string& key) const {
        ensureOpen();
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second.first;
    }

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    // True when the last write reached the disk (sets write through; kept for callers that flush).
    bool flush();

    // Batches nest: only the outermost commit writes. commitBatch is false when the batch did not reach
    // the disk; the store then holds what it held before the batch.
    void beginBatch();
    bool commitBatch();
    class Batch {
      public:
        Batch() { UserDefault::instance().beginBatch(); }
        ~Batch() {
            if (!committed_) UserDefault::instance().commitBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool commit() {
            committed_ = true;
            return UserDefault::instance().commitBatch();
        }

      private:
        bool committed_ = false;
    };

    // Points the store at DIR/prefs.db and loads it (drops what was in memory).
    void open(const std::string& directory);
    // A store that lives in memory only (tests, fuzzers): nothing touches the disk.
    void openInMemory();
    // Called when the store is used before open() (tests fail through it); the store then lives in
    // memory either way, never in a folder it picked by itself.
    void setUnopenedUseHandler(std::function<void()> handler) { unopenedUse_ = std::move(handler); }
    const std::string& path() const { return path_; }
    std::string lastGoodPath() const { return path_ + ".good"; }

    // The store as the disk holds it (read anew, not from memory); false when it cannot be read.
    bool readFromDisk(PrefsValues& out) const;

    // Copies the store, as last committed, to the last good copy. False (logged) when that fails.
    bool keepLastGoodCopy();

    enum class Opened {
        Fresh,     // no store yet, or a sound one
        Imported,  // the older text form was imported
        Restored,  // the store was damaged, lost or behind; the last good copy (or a set-aside one) took its
                   // place
        Emptied,   // the store and every copy of it were unreadable: starting empty
        Unavailable,  // the store cannot be opened now (see cannotSaveBecause); nothing is saved until it can
    };
    Opened opened() const { return opened_; }
    // Why the store cannot be written now: None while it can.
    StoreProblem cannotSaveBecause() const { return unavailable_; }

    // Called after a write that did not reach the disk; empty for none.
    void setWriteFailedHandler(std::function<void()> handler) { writeFailed_ = std::move(handler); }
    bool lastWriteFailed() const { return lastWriteFailed_; }

    // Test hooks: the process is killed (SIGKILL) right after its Nth commit from now (0: never); the
    // listener runs after every commit; writes that grow the file past `pages` pages fail as on a full
    // disk (0: no limit).
    void killAfterCommits(int commits) { killAfter_ = commits; }
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    void limitPages(int pages);

    // The older text form of the store, for tests and tools.
    std::string serialize() const;
    // Parses the older text form; false (and values untouched) when it is not one.
    static bool parse(const std::string& text, std::map<std::string, std::pair<char, std::string>>& values);

  private:
    void ensureOpen() const;
    void set(const std::string& key, char type, const std::string& value);
    void openDatabase();
    bool importText();
    // Opens the store file, restoring it from a copy when it is damaged, lost or behind.
    void openFile();
    // Puts the first whole copy of `sources` in place of the store; false when none is whole or a step
    // failed.
    bool restoreFrom(const std::vector<std::string>& sources, const std::string& why, StoreProblem& problem,
                     std::string& skipped);
    // The store cannot be used now: nothing moves; memory holds what can be read.
    void becomeUnavailable(StoreProblem problem, const std::string& why);
    // Before a write while unavailable: opens the store again and writes memory into it.
    bool reopenForWrite();
    // The check record of what memory holds, written before each commit.
    bool writeCheck();
    void adoptReading(PrefsValues& values, const StoreCheck& check);
    // Ends a write: commits when no batch is open; on failure rolls back and reloads from the disk.
    bool finishWrite(bool ok);
    // A write that did not reach the disk: memory back to what the disk holds, a log line, the handler.
    bool failed(const std::string& why);
    void reload();
    void committed();

    mutable bool isOpen_ = false;
    std::string path_;
    PrefsValues values_;
    PrefsDatabase db_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::string failure_;  // why the open batch failed
    bool lastWriteFailed_ = false;
    Opened opened_ = Opened::Fresh;
    StoreProblem unavailable_ = StoreProblem::None;
    std::string unavailableWhy_;
    bool resync_ = false;   // memory is to be written whole at the next commit
    uint64_t commits_ = 0;  // the store's commit count (its check record)
    int killAfter_ = 0;
    int pageLimit_ = 0;
    std::function<void()> writeFailed_;
    std::function<void()> commitListener_;
    std::function<void()> unopenedUse_;
};

}  // namespace eng
