#pragma once
// A throw-away directory for the content pipeline's tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace content_test {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/sprout_content_XXXXXX";
        const char* dir = mkdtemp(pattern);
        path = dir ? dir : "/tmp/sprout_content";
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path file(const std::string& rel) const { return path / rel; }
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories(file(rel).parent_path());
        std::ofstream(file(rel), std::ios::binary) << text;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(file(rel), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& rel) const { return fs::exists(file(rel)); }
    // Moves a file's time stamp by `seconds` (negative: into the past).
    void age(const std::string& rel, int seconds) const {
        fs::last_write_time(file(rel), fs::last_write_time(file(rel)) + std::chrono::seconds(seconds));
    }

    fs::path path;
};

// An SVG of the given size holding one rounded rectangle.
inline std::string svg(int w, int h, const std::string& fill = "#f9b98e") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" rx=\"4\" fill=\"" + fill + "\"/></svg>";
}

}  // namespace content_test
