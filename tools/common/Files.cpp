/*
 * Reads, writes and lists files for the content tools. writeIfChanged() ties the helpers together:
 * it reads the old file, compares, and goes to the atomic write only on a difference, so that
 * isFresh() can rely on time stamps.
 */
#include "common/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/FileUtils.h"

namespace tools {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // An empty file is no error: inserting nothing sets a fail bit on `ss` only, and the result is
    // "" with true.
    return !in.bad();
}

bool writeFileAtomically(const fs::path& path, const std::string& data) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return eng::FileUtils::writeFileAtomically(path.string(), data);
}

WriteResult writeIfChanged(const fs::path& path, const std::string& data) {
    std::string old;
    // A file that is missing or cannot be read counts as changed.
    if (readFile(path, old) && old == data) return WriteResult::Unchanged;
    return writeFileAtomically(path, data) ? WriteResult::Written : WriteResult::Failed;
}

bool isFresh(const fs::path& output, const std::vector<fs::path>& inputs, fs::file_time_type reference) {
    std::error_code ec;
    auto outTime = fs::last_write_time(output, ec);
    if (ec) return false;
    // Equal times count as stale here and below, since a coarse clock can give an edit and a build
    // the same stamp.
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
    // Directory order is unspecified; sorting makes runs repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace tools
