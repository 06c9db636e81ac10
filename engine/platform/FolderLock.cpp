#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {
int heldFd = -1;
std::string heldFolder;
}  // namespace

bool FolderLock::take(const std::string& folder, std::string& why) {
    if (heldFd >= 0 && heldFolder == folder) return true;
    FileUtils::makeDirectories(folder);
    const std::string path = folder + "/sprout.lock";
    // Close-on-exec: a program the game starts (the file manager) does not keep the folder.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A read-only or full folder: the store says it cannot save; the lock does not stop the game.
        log("data folder %s: no lock file (%s); not guarded against a second game", folder.c_str(),
            std::strerror(errno));
        return true;
    }
    // A game that was just killed lets go as it ends, which may be a moment after the kill returned.
    bool locked = false;
    for (int attempt = 0; attempt < 20 && !(locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0); ++attempt)
        ::usleep(50 * 1000);
    if (!locked) {
        char holder[32] = {};
        ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        std::string pid = n > 0 ? std::string(holder, static_cast<size_t>(n)) : "";
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        why = "another game is already playing from the data folder " + folder +
              (pid.empty() ? "" : " (process " + pid + ")") + "; close it first";
        return false;
    }
    release();
    heldFd = fd;
    heldFolder = folder;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the name of its holder.
    }
    return true;
}

void FolderLock::release() {
    if (heldFd >= 0) ::close(heldFd);
    heldFd = -1;
    heldFolder.clear();
}

}  // namespace eng
