#pragma once
// The SQLite file behind the preference store: one table of (key, type, value), a WAL journal and full
// syncs, so every commit is durable and a crash leaves the last commit whole.
#include <map>
#include <string>

struct sqlite3;

namespace eng {

using PrefsValues = std::map<std::string, std::pair<char, std::string>>;  // key -> (type 'b'/'i'/'s', value)

class PrefsDatabase {
  public:
    PrefsDatabase() = default;
    ~PrefsDatabase() { close(); }
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens (creating when absent) the database at `path`; ":memory:" keeps it in memory only. False, with
    // `why` set, when the file is not a sound database: not SQLite, or failing its quick check.
    bool open(const std::string& path, std::string& why);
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

    // Copies the whole database to `path` (SQLite's backup API, through a temporary file and a rename).
    bool copyTo(const std::string& path);

    // Refuses writes that would grow the file past `pages` pages, as a full disk would (tests).
    void limitPages(int pages);

    // The last SQLite error text.
    std::string error() const;

    // True when the file at `path` starts with SQLite's header.
    static bool isSqliteFile(const std::string& path);

  private:
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
};

}  // namespace eng
