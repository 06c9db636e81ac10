#pragma once
// The engine's debug log. Lines go to stderr (unless muted) and to an optional sink.
#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;
    static void write(const std::string& line);
    static void setSink(Sink sink);
    static void setMuted(bool muted);  // stop echoing to stderr; the sink still receives lines
    // Counters of the lines that start with "missing picture " and "missing file ".
    static int missingPictures();
    static int missingFiles();
    static void resetCounters();
    // Logs "missing picture NAME" / "missing file NAME".
    static void missingPicture(const std::string& name);
    static void missingFile(const std::string& name);
};

}  // namespace eng
