#pragma once
// The preference store's files in its folder and the durable steps of a recovery: a copy of a damaged
// store set aside (prefs.db.broken-N), a sound copy staged under a temporary name and synced, then
// renamed over the store. Nothing is moved or removed before what takes its place is whole on the disk,
// so a recovery cut short at any step leaves the old files or the restored ones.
#include <functional>
#include <string>
#include <vector>

#include "platform/PrefsDatabase.h"
#include "platform/StoreCheck.h"

namespace eng {

// One store file read whole: what it holds and whether it can be used.
struct StoreReading {
    bool exists = false;
    bool sound = false;
    PrefsValues values;  // without the check record
    StoreCheck check;
    std::string why;  // what is wrong when not sound
    StoreProblem problem = StoreProblem::None;
};

class StoreFiles {
  public:
    explicit StoreFiles(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string goodPath() const { return path_ + ".good"; }
    std::string stagingPath() const { return path_ + ".restoring"; }

    // Leftovers of a recovery or a copy that was cut short (never a whole save).
    void removeLeftovers() const;

    // Reads a file that is no live store (the good copy) without writing anything.
    static StoreReading readCopy(const std::string& path);
    // The set-aside copies of damaged stores, newest first (most commits, then highest N).
    std::vector<std::string> setAsideCopies() const;

    // Copies the store (with its journal) aside as the next prefs.db.broken-N; "" when that failed.
    std::string copyAside(StoreProblem& problem) const;
    // Copies `source` (with its journal) to the staging name, syncs it and reads it back as a store;
    // the reading says whether it is whole. The staged file is removed unless it is sound.
    StoreReading stage(const std::string& source, StoreProblem& problem) const;
    // Stages a new empty store.
    bool stageEmpty(StoreProblem& problem) const;
    // Renames the staged file over the store (its old journal goes first) and syncs the folder.
    bool installStaged(StoreProblem& problem) const;
    // Moves a copy that cannot be used out of the way (prefs.db.good.broken-N); "" when it stayed.
    static std::string moveAside(const std::string& path);

    // Test hook: each durable step of a recovery (a file written and synced, a rename, a removal) calls
    // this after it is done.
    static void setStepListener(std::function<void()> listener);

  private:
    std::string path_;
};

}  // namespace eng
