#pragma once
// Shared helpers of the media tests: captured log lines and a throw-away content directory.
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace media_test {

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        eng::Log::setMuted(true);
        eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        eng::Log::setSink(nullptr);
        eng::Log::setMuted(false);
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += (l == line);
        return n;
    }
    std::vector<std::string> lines;
};

// A fresh directory put in front of the search path; the old search path comes back afterwards.
class TempContent {
  public:
    TempContent() {
        char pattern[] = "/tmp/sprout_media_XXXXXX";
        const char* dir = mkdtemp(pattern);
        path = dir ? dir : "/tmp";
        saved_ = eng::FileUtils::instance().searchPaths();
        std::vector<std::string> paths{path};
        paths.insert(paths.end(), saved_.begin(), saved_.end());
        eng::FileUtils::instance().setSearchPaths(paths);
    }
    ~TempContent() {
        eng::FileUtils::instance().setSearchPaths(saved_);
        std::string cmd = "rm -rf '" + path + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        eng::FileUtils::writeFileAtomically(file(name), text);
    }
    std::string path;

  private:
    std::vector<std::string> saved_;
};

}  // namespace media_test
