#pragma once
// The SQLite file behind the preference store: one table of (key, type, value), a WAL journal and full
// syncs, so every commit is durable and a crash leaves the last commit whole.
#include <map>
#include <string>

struct sqlite3;

namespace eng {

using PrefsValues = std::map<std::string, std::pair<char, std::string>>;  // key -> (type 'b'/'i'/'s', value)

// Why a store could not be used. Only Damaged says anything about the file; the others pass (space is
// freed, the folder becomes writable, the other program lets go) and leave the file as it is.
enum class StoreProblem { None, Damaged, DiskFull, ReadOnly, Busy, InputOutput };
// The problem an errno of a failed file operation stands for.
StoreProblem storeProblemOfErrno(int error);

class PrefsDatabase {
  public:
    PrefsDatabase() = default;
    ~PrefsDatabase() { close(); }
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens (creating when absent) the database at `path`; ":memory:" keeps it in memory only. False, with
    // `why` set, when the file is not a sound database: not SQLite, or failing its quick check.
    bool open(const std::string& path, std::string& why);
    // Opens an existing file for reading only, writing nothing beside it (no journal, no shared memory).
    bool openReadOnly(const std::string& path, std::string& why);
    // What the last failed open or read found.
    StoreProblem problem() const { return problem_; }
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Every stored value; false (and `why` set) when the table cannot be read.
    bool readAll(PrefsValues& out, std::string& why);

    bool put(const std::string& key, char type, const std::string& value);
    bool erase(const std::string& key);
    bool begin();
    bool commit();
    void rollback();
    // True while a transaction is open (SQLite ends one by itself after some failures, a full disk).
    bool inTransaction() const;

    // Copies the whole database to `path` (SQLite's backup API, through a temporary file and a rename), as
    // one file without a journal beside it.
    bool copyTo(const std::string& path);
    // Moves what the journal holds into the main file and empties the journal.
    bool checkpoint();

    // Refuses writes that would grow the file past `pages` pages, as a full disk would (tests).
    void limitPages(int pages);

    // The last SQLite error text.
    std::string error() const;

    // True when the file at `path` starts with SQLite's header.
    static bool isSqliteFile(const std::string& path);

  private:
    bool exec(const char* sql);
    // Notes the problem behind the connection's last error.
    void noteProblem();

    sqlite3* db_ = nullptr;
    StoreProblem problem_ = StoreProblem::None;
};

}  // namespace eng
