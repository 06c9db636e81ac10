/*
 * Carries out the file steps of a store recovery: setting a store aside, staging a replacement
 * under a temporary name and renaming it into place. The replacement comes from stage or
 * stageEmpty, which leave a synced file at stagingPath(); installStaged moves that file over the
 * store, so it must follow a staging that succeeded. Readings pass through readOpen, which turns
 * an opened database into a StoreReading once its check record has been compared. The numbered
 * .broken-N names link copyAside and moveAside to setAsideCopies, which finds those files again as
 * sources for a later recovery.
 */
#include "platform/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FileUtils.h"

namespace eng {

namespace {

// One listener for the whole process, created on first use; while it is empty, stepDone does
// nothing.
std::function<void()>& stepListener() {
    static std::function<void()> listener;
    return listener;
}

void stepDone() {
    if (stepListener()) stepListener()();
}

// "data/prefs.db" gives "data", "/prefs.db" gives "/" and a bare "prefs.db" gives ".", so the
// result can always be opened as a folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is durable only once the folder holding the name is synced; syncing the file itself
// does not cover its name.
bool syncFolder(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies `from` to `to` (created anew) and syncs it. False (errno kept) when any step fails.
bool copyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        // close may overwrite errno, and the callers turn errno into a StoreProblem, so the error
        // of the failed open is put back afterwards.
        const int error = errno;
        ::close(in);
        errno = error;
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take less than it was given: of 65536 bytes it may take 40000, and the next
        // round then writes 25536 from offset 40000. A result of 0 counts as a failure, which
        // keeps the loop from spinning.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok) break;
    }
    ok = ok && ::fsync(out) == 0;
    const int error = errno;
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) {
        ::unlink(to.c_str());
        errno = error ? error : EIO;
    }
    return ok;
}

// Reports a step only when a file was really removed, so a name that was not there does not count.
void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) stepDone();
}

// Shared by readCopy and stage, which open the database differently. A store that reads well but
// fails its check record becomes Damaged and loses its values, so that no caller can adopt them.
StoreReading readOpen(PrefsDatabase& db, const std::string& why, bool opened) {
    StoreReading reading;
    reading.exists = true;
    if (!opened) {
        reading.why = why;
        reading.problem = db.problem();
        return reading;
    }
    std::string readWhy;
    if (!db.readAll(reading.values, readWhy)) {
        reading.why = readWhy;
        reading.problem = db.problem();
        return reading;
    }
    if (!StoreCheck::take(reading.values, reading.check, reading.why)) {
        reading.problem = StoreProblem::Damaged;
        reading.values.clear();
        return reading;
    }
    reading.sound = true;
    return reading;
}

}  // namespace

void StoreFiles::setStepListener(std::function<void()> listener) {
    stepListener() = std::move(listener);
}

void StoreFiles::removeLeftovers() const {
    for (const std::string& name :
         {stagingPath(), stagingPath() + "-wal", stagingPath() + "-shm", stagingPath() + "-journal",
          goodPath() + ".tmp", goodPath() + ".tmp-journal"})
        ::unlink(name.c_str());
    // A set-aside copy whose journal was written but whose main file never followed.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path_ + ".broken-" + std::to_string(n);
        if (FileUtils::exists(aside + ".part")) ::unlink((aside + ".part").c_str());
        // copyAside writes the journal before the main file, so a journal alone belongs to a copy
        // that never got its final name.
        if (!FileUtils::exists(aside) && FileUtils::exists(aside + "-wal"))
            ::unlink((aside + "-wal").c_str());
        // copyAside takes the lowest free number, so the walk ends at the first number with
        // neither file.
        if (!FileUtils::exists(aside) && !FileUtils::exists(aside + "-wal")) break;
    }
}

StoreReading StoreFiles::readCopy(const std::string& path) {
    if (!FileUtils::exists(path)) return StoreReading();
    PrefsDatabase db;
    std::string why;
    const bool opened = db.openReadOnly(path, why);
    return readOpen(db, why, opened);
}

std::vector<std::string> StoreFiles::setAsideCopies() const {
    struct Copy {
        std::string path;
        int number;
        uint64_t commits;
    };
    std::vector<Copy> copies;
    const std::string folder = folderOf(path_);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string base = path_.substr(path_.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return {};
    // prefs.db.broken-N and prefs.db.good.broken-N, with or without a journal beside them
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        for (const std::string& prefix : {base + ".broken-", base + ".good.broken-"}) {
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string number = name.substr(prefix.size());
            // Only digits may follow the prefix: "prefs.db.broken-3" is taken, while
            // "prefs.db.broken-3-wal" and "prefs.db.broken-3.part" are not.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
            copies.push_back({folder + "/" + name, std::atoi(number.c_str()), 0});
        }
    }
    ::closedir(dir);
    for (Copy& copy : copies) {
        // The journal of a copy is read through a staged copy only; the main file tells its commits.
        StoreReading reading = readCopy(copy.path);
        // A copy whose main file does not read as sound stays in the list with 0 commits, since
        // stage may still make it whole with its journal.
        copy.commits = reading.sound ? reading.check.commits : 0;
    }
    // With N=1 at 12 commits, N=3 at 12 and N=5 at 0, the order is 3, 1, 5.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.commits != b.commits ? a.commits > b.commits : a.number > b.number;
    });
    std::vector<std::string> paths;
    for (const Copy& copy : copies) paths.push_back(copy.path);
    return paths;
}

std::string StoreFiles::copyAside(StoreProblem& problem) const {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".broken-" + std::to_string(n);
        if (!FileUtils::exists(aside) && !FileUtils::exists(aside + "-wal")) break;
    }
    // The journal first, the main file last under its final name: a copy is whole once its name is there.
    if (FileUtils::exists(path_ + "-wal")) {
        if (!copyFile(path_ + "-wal", aside + "-wal")) {
            problem = storeProblemOfErrno(errno);
            return "";
        }
        stepDone();
    }
    // The name ending in .part is not matched by setAsideCopies, so a half-written copy is never
    // offered as a source.
    if (!copyFile(path_, aside + ".part")) {
        problem = storeProblemOfErrno(errno);
        ::unlink((aside + "-wal").c_str());
        return "";
    }
    stepDone();
    if (::rename((aside + ".part").c_str(), aside.c_str()) != 0) {
        problem = storeProblemOfErrno(errno);
        ::unlink((aside + ".part").c_str());
        ::unlink((aside + "-wal").c_str());
        return "";
    }
    stepDone();
    syncFolder(aside);
    return aside;
}

StoreReading StoreFiles::stage(const std::string& source, StoreProblem& problem) const {
    const std::string staged = stagingPath();
    // SQLite pairs a journal with a database by name, so a journal left from an earlier staging
    // would be read into the new copy.
    for (const char* companion : {"", "-wal", "-shm"}) ::unlink((staged + companion).c_str());
    StoreReading reading;
    if (FileUtils::exists(source + "-wal")) {
        if (!copyFile(source + "-wal", staged + "-wal")) {
            problem = storeProblemOfErrno(errno);
            return reading;
        }
        stepDone();
    }
    if (!copyFile(source, staged)) {
        problem = storeProblemOfErrno(errno);
        ::unlink((staged + "-wal").c_str());
        return reading;
    }
    stepDone();
    {
        PrefsDatabase db;
        std::string why;
        const bool opened = db.open(staged, why);
        reading = readOpen(db, why, opened);
        // Closing folds the journal into the staged file and removes it (the last connection).
        if (opened && reading.sound && !db.checkpoint()) {
            reading.sound = false;
            reading.problem = db.problem();
            reading.why = db.error();
        }
    }
    if (reading.sound) {
        // The sync comes after db has gone out of scope, so it also covers what the checkpoint and
        // the closing wrote.
        const int fd = ::open(staged.c_str(), O_RDONLY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        // installStaged moves the main file alone, so a journal that still exists here would mean
        // that part of the store stays behind.
        if (!synced || FileUtils::exists(staged + "-wal")) {
            reading.sound = false;
            reading.problem = synced ? StoreProblem::InputOutput : storeProblemOfErrno(errno);
            reading.why = "the staged copy could not be synced";
        }
    }
    if (!reading.sound) {
        // Damage concerns this source only and is left out of `problem`, so the caller can try the
        // next source. Other problems, such as a failed write, are passed on and end the restore.
        if (reading.problem != StoreProblem::Damaged) problem = reading.problem;
        for (const char* companion : {"", "-wal", "-shm"}) ::unlink((staged + companion).c_str());
    }
    return reading;
}

bool StoreFiles::stageEmpty(StoreProblem& problem) const {
    const std::string staged = stagingPath();
    for (const char* companion : {"", "-wal", "-shm"}) ::unlink((staged + companion).c_str());
    bool ok;
    {
        PrefsDatabase db;
        std::string why;
        // The checkpoint brings everything into the main file, the only one that installStaged
        // moves.
        ok = db.open(staged, why) && db.checkpoint();
        if (!ok) problem = db.problem() == StoreProblem::None ? StoreProblem::InputOutput : db.problem();
    }
    if (ok) {
        const int fd = ::open(staged.c_str(), O_RDONLY);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (!ok) problem = storeProblemOfErrno(errno);
        if (fd >= 0) ::close(fd);
    }
    if (!ok)
        for (const char* companion : {"", "-wal", "-shm"}) ::unlink((staged + companion).c_str());
    else
        stepDone();
    return ok;
}

bool StoreFiles::installStaged(StoreProblem& problem) const {
    // The old journal belongs to the old file: left beside the new one it would be read into it.
    removeFile(path_ + "-wal");
    removeFile(path_ + "-shm");
    // The rename replaces the store in one step, so the name refers to the old file or to the new
    // one. No connection may be open on the store here; openFile closes its own first.
    if (::rename(stagingPath().c_str(), path_.c_str()) != 0) {
        problem = storeProblemOfErrno(errno);
        return false;
    }
    stepDone();
    syncFolder(path_);
    return true;
}

std::string StoreFiles::moveAside(const std::string& path) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".broken-" + std::to_string(n);
        if (!FileUtils::exists(aside)) break;
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) return "";
    stepDone();
    // The companions take the new base name too, because SQLite looks for them under the name of
    // the main file.
    for (const char* companion : {"-wal", "-shm"})
        if (FileUtils::exists(path + companion))
            ::rename((path + companion).c_str(), (aside + companion).c_str());
    syncFolder(path);
    return aside;
}

}  // namespace eng
