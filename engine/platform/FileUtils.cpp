/*
 * Finds content files along an ordered list of folders, reads them whole, and writes files by
 * swapping in a finished copy. Reading goes from getContents through fullPathForFilename to
 * readFile, and refreshArriving walks the same folders to drop late files that have come. Relative
 * names are found only once setSearchPaths has been called, while writeFileAtomically takes its
 * path as given and uses neither the search folders nor the writable one.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Context.h"
#include "base/Log.h"

namespace eng {

FileUtils& FileUtils::instance() {
    return ContextSlot<FileUtils>::get("the file paths");
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

bool FileUtils::exists(const std::string& path) {
    struct stat st {};
    // Regular files only, so a folder of the same name does not count.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return exists(name) ? name : std::string();
    for (const std::string& dir : searchPaths_) {
        // The first folder that has the file wins. "data" and "data/" both give "data/a.png", and
        // an empty entry leaves the name relative to the working directory.
        std::string candidate = dir.empty() ? name : dir + (dir.back() == '/' ? "" : "/") + name;
        if (exists(candidate)) {
            if (trace_) *trace_ << "file " << name << '\n';
            return candidate;
        }
    }
    return {};
}

void FileUtils::refreshArriving() {
    // With nothing pending, the folders need not be looked at.
    if (arriving_.pendingCount() == 0) return;
    arriving_.refresh([this](const std::string& name) {
        for (const std::string& dir : searchPaths_)
            if (exists(dir.empty() ? name : dir + (dir.back() == '/' ? "" : "/") + name)) return true;
        return false;
    });
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty() || !readFile(path, out)) {
        Log::missingFile(name);
        // readFile leaves `out` untouched when it cannot open the file, so old content is cleared
        // here.
        out.clear();
        return false;
    }
    return true;
}

bool FileUtils::makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a", then the whole
        // "/a/b" once find gives npos. EEXIST is accepted below because the upper folders are
        // usually there already.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A variable set to an empty string is treated like one that is not set.
    if (xdg && *xdg) return std::string(xdg) + "/sprout";
    if (home && *home) return std::string(home) + "/.local/share/sprout";
    return "./sprout-data";
}

const std::string& FileUtils::writablePath() const {
    if (writablePath_.empty()) log("no data folder set");
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    makeDirectories(writablePath_);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    // A temporary name of its own (mkstemp), so two writers of the same file never share one: each
    // renames a whole file of its own over `path`, and the last rename wins.
    std::string temp = path + ".tmpXXXXXX";
    // mkstemp writes the chosen name into `temp` itself. The file lies beside its target, so the
    // rename stays within one file system.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    // mkstemp creates the file for its owner alone; 0644 lets others read it once it takes the
    // target's name.
    bool ok = ::fchmod(fd, 0644) == 0;
    while (ok && left > 0) {
        // write may take only a part: if it returns 4096 of 10000 bytes, p moves on and 5904 are
        // left for the next round.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (!ok) {
        log("cannot write %s: %s", temp.c_str(), std::strerror(errno));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    const bool flushed = ::fsync(fd) == 0;
    // close stands first in the test so that the descriptor is released even when the flush
    // failed.
    if (::close(fd) != 0 || !flushed) {
        log("cannot flush %s: %s", temp.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        log("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // Flushing the folder helps the rename itself outlast a crash. The new file is already in
    // place, so a failure here does not change the result.
    int dirfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return true;
}

}  // namespace eng
