/*
 * Reads whole files, replaces files through a rename, compares time stamps and lists directories
 * by suffix. writeIfChanged reads the old text first and goes on to writeFileAtomically only when
 * it differs. A failed read or write comes back as false with no reason attached.
 */
#include "assets/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assets {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, not on in, so it still reads as success with an empty
    // string.
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

bool writeFileAtomically(const fs::path& path, const std::string& data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // The process id keeps two builds writing the same output from sharing one temporary file.
    tmp += ".tmp" + std::to_string(::getpid());
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// False covers both text that already matches and a write that failed.
bool writeIfChanged(const fs::path& path, const std::string& data) {
    std::string old;
    if (readFile(path, old) && old == data) return false;
    return writeFileAtomically(path, data);
}

bool isFresh(const fs::path& output, const std::vector<fs::path>& inputs, fs::file_time_type reference) {
    std::error_code ec;
    auto outTime = fs::last_write_time(output, ec);
    if (ec) return false;
    if (outTime <= reference) return false;
    for (const auto& in : inputs) {
        auto t = fs::last_write_time(in, ec);
        // Equal times count as stale, because a coarse clock can give a later edit the output's
        // own time; an input whose time cannot be read does too.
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
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace assets
