/*
 * Keeps preference values in an SQLite table and sorts failures into StoreProblem kinds. open and
 * openReadOnly accept a file only after its quick check says "ok"; after a failure the connection
 * is closed again. Reads, writes and transactions then share the one connection in db_, whose last
 * error feeds both error() and noteProblem(). That error has to be fetched before close() drops
 * the connection or another call replaces it.
 */
#include "platform/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Log.h"

namespace eng {

namespace {

// Makes a rename in the directory of `path` durable.
void syncDirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened by now, so a failure here costs only the certainty that it
    // survives a crash.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Runs one statement with bound text parameters.
bool run(sqlite3* db, const char* sql, std::initializer_list<const std::string*> params) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int index = 1;
    // SQLITE_STATIC makes SQLite use the strings in place, so they have to live until the
    // statement is finalized. Passing the size keeps embedded zero bytes, and parameter numbers
    // start at 1.
    for (const std::string* p : params)
        sqlite3_bind_text(stmt, index++, p->data(), static_cast<int>(p->size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // These statements return no rows, so DONE is the only success.
    return rc == SQLITE_DONE;
}

}  // namespace

// Errors not listed, such as ENOENT, become InputOutput. None becomes Damaged, since an errno
// tells nothing about the file's contents.
StoreProblem storeProblemOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return StoreProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return StoreProblem::ReadOnly;
        case EBUSY:
        case EAGAIN:
            return StoreProblem::Busy;
        default:
            return StoreProblem::InputOutput;
    }
}

void PrefsDatabase::noteProblem() {
    if (!db_) {
        problem_ = StoreProblem::InputOutput;
        return;
    }
    // The low byte is the primary code, whatever the extended one: an fsync failure, 1034, becomes
    // 10, SQLITE_IOERR.
    switch (sqlite3_errcode(db_) & 0xff) {
        case SQLITE_FULL:
            problem_ = StoreProblem::DiskFull;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            problem_ = StoreProblem::ReadOnly;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            problem_ = StoreProblem::Busy;
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_NOLFS: {
            // The system's errno is more exact here: an I/O error caused by ENOSPC is noted as
            // DiskFull.
            const int error = sqlite3_system_errno(db_);
            problem_ = error ? storeProblemOfErrno(error) : StoreProblem::InputOutput;
            break;
        }
        default:  // SQLITE_CORRUPT, SQLITE_NOTADB, a schema that is not ours
            problem_ = StoreProblem::Damaged;
    }
}

bool PrefsDatabase::isSqliteFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char header[16] = {};
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // The 16 bytes include the literal's closing zero. A shorter file, an empty one too, is not a
    // match.
    return n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

bool PrefsDatabase::open(const std::string& path, std::string& why) {
    close();
    problem_ = StoreProblem::None;
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it carries the error
        // text and still has to be closed.
        why = error();
        noteProblem();
        close();
        return false;
    }
    // Waits up to two seconds for another connection's lock, the quick check below included.
    sqlite3_busy_timeout(db_, 2000);
    const bool memory = path == ":memory:";
    // quick_check first: on a file that is not a database every statement fails, and this one says why.
    sqlite3_stmt* stmt = nullptr;
    std::string verdict;
    bool answered = false;  // the check ran; an error before its verdict is no verdict on the file
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK) {
        int rc;
        // A sound database gives the single row "ok"; a damaged one gives a row for each finding,
        // joined here with "; ".
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (!verdict.empty()) verdict += "; ";
            verdict += text ? reinterpret_cast<const char*>(text) : "";
        }
        answered = rc == SQLITE_DONE && !verdict.empty();
        if (!answered) verdict = error();
    } else {
        verdict = error();
    }
    // After a failed prepare stmt is null, which finalize ignores.
    sqlite3_finalize(stmt);
    if (verdict != "ok") {
        why = "quick check: " + verdict;
        // Findings from a completed check mean Damaged; a check cut short, for example by a lock,
        // is classified by its error instead.
        if (answered)
            problem_ = StoreProblem::Damaged;
        else
            noteProblem();
        close();
        return false;
    }
    // An in-memory database cannot use WAL, so that step is skipped for it. The chain stops at the
    // first failure, which leaves that statement's error for error() and noteProblem().
    if ((!memory && !exec("PRAGMA journal_mode=WAL")) || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
              "value TEXT NOT NULL) WITHOUT ROWID")) {
        why = error();
        noteProblem();
        close();
        return false;
    }
    return true;
}

bool PrefsDatabase::openReadOnly(const std::string& path, std::string& why) {
    close();
    problem_ = StoreProblem::None;
    // "immutable": the file is read as it stands, without locks, a journal or shared memory, so a copy
    // is read in a full or read-only folder and nothing is left beside it.
    char* uri = sqlite3_mprintf("file:%q?immutable=1", path.c_str());
    // SQLITE_OPEN_URI is what makes SQLite read the "file:" prefix and the query instead of taking
    // them as a file name.
    const int rc = sqlite3_open_v2(uri, &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_free(uri);
    if (rc != SQLITE_OK) {
        why = error();
        noteProblem();
        close();
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (!verdict.empty()) verdict += "; ";
            verdict += text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    // No row at all means the check could not run, so the error text stands in for the verdict.
    if (verdict.empty()) verdict = error();
    sqlite3_finalize(stmt);
    if (verdict != "ok") {
        why = "quick check: " + verdict;
        problem_ = StoreProblem::Damaged;
        close();
        return false;
    }
    return true;
}

// May be called repeatedly; the null db_ is what the other methods test for "not open".
void PrefsDatabase::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsDatabase::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PrefsDatabase::error() const {
    // SQLite owns this text and may change it at the next call, so the caller gets a copy.
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

// All or nothing: on failure out is left empty, so a partial set is not mistaken for the whole
// store.
bool PrefsDatabase::readAll(PrefsValues& out, std::string& why) {
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    if (!db_ ||
        sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        why = error();
        noteProblem();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto column = [stmt](int i) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // The size is asked for after the text, as SQLite advises, and keeps embedded zero
            // bytes.
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
        };
        std::string type = column(1);
        if (type != "b" && type != "i" && type != "s") {
            why = "key \"" + column(0) + "\" has the type \"" + type + "\"";
            problem_ = StoreProblem::Damaged;
            sqlite3_finalize(stmt);
            out.clear();
            return false;
        }
        // The check above leaves type exactly one character long.
        out[column(0)] = {type[0], column(2)};
    }
    if (rc != SQLITE_DONE) {
        why = error();
        noteProblem();
        sqlite3_finalize(stmt);
        out.clear();
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

// Replaces the row when the key exists. Outside begin() and commit() each call is a transaction,
// and so a synced commit, of its own.
bool PrefsDatabase::put(const std::string& key, char type, const std::string& value) {
    const std::string typeText(1, type);
    return db_ && run(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                      {&key, &typeText, &value});
}

// Also true when the key was not stored, since deleting no rows still ends in SQLITE_DONE.
bool PrefsDatabase::erase(const std::string& key) {
    return db_ && run(db_, "DELETE FROM prefs WHERE key = ?", {&key});
}

bool PrefsDatabase::begin() {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not at the first
    // put. SQLite does not nest transactions, so a second begin() fails.
    return exec("BEGIN IMMEDIATE");
}

bool PrefsDatabase::commit() {
    return exec("COMMIT");
}

void PrefsDatabase::rollback() {
    // Autocommit is off only inside a transaction. If SQLite has already rolled back by itself,
    // another ROLLBACK would fail and replace the error that explains why.
    if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

bool PrefsDatabase::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

void PrefsDatabase::limitPages(int pages) {
    std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    exec(sql.c_str());
}

bool PrefsDatabase::checkpoint() {
    return exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool PrefsDatabase::copyTo(const std::string& path) {
    if (!db_) return false;
    const std::string temporary = path + ".tmp";
    // Clears what an interrupted copy may have left, so the backup starts from a new file.
    std::remove(temporary.c_str());
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_exec(copy, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        // -1 copies all pages in one step; anything but SQLITE_DONE, a busy source included, fails
        // the copy.
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup) sqlite3_backup_finish(backup);
        // The copy is read where nothing may be written beside it: no WAL of its own.
        ok = ok && sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) log("copy of the preference store to %s failed: %s", path.c_str(), sqlite3_errmsg(copy));
    }
    // The copy is closed before the rename, so that the file is complete when it takes its final
    // name. Until then an older file at path stays untouched.
    if (copy) sqlite3_close_v2(copy);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace eng
