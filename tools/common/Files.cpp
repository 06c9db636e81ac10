#include "common/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tools {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

namespace {

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, const std::string& data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

WriteResult writeIfChanged(const fs::path& path, const std::string& data) {
    std::string old;
    if (readFile(path, old) && old == data) return WriteResult::Unchanged;
    return writeFileAtomically(path, data) ? WriteResult::Written : WriteResult::Failed;
}

bool isFresh(const fs::path& output, const std::vector<fs::path>& inputs, fs::file_time_type reference) {
    std::error_code ec;
    auto outTime = fs::last_write_time(output, ec);
    if (ec) return false;
    if (outTime <= reference) return false;
    for (const auto& in : inputs) {
        auto t = fs::last_write_time(in, ec);
        if (ec || t >= outTime) return false;
    }
    return true;
}

std::vector<fs::path> listFiles(const fs::path& dir, const std::string& suffix, bool recursive) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return found;
    auto take = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file()) return;
        const std::string name = e.path().filename().string();
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(e.path());
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) take(e);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tools
