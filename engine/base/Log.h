#pragma once
// The engine's log. Each line has a level; lines at or above the shown level go to stderr (unless
// muted), and every line, whatever its level, goes to the sink when one is set.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Info lines.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Chatter for whoever traces the game: shown only with the debug level.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
  public:
    using Sink = std::function<void(const std::string& line)>;
    static void write(const std::string& line, LogLevel level = LogLevel::Info);
    static void setSink(Sink sink);
    static void setMuted(bool muted);  // stop echoing to stderr; the sink still receives lines
    // The lowest level echoed to stderr: Info unless SPROUT_LOG names another (debug, info, warning,
    // error) when the log is first used.
    static void setShownLevel(LogLevel level);
    // "debug", "info", "warning" or "error"; false for anything else.
    static bool parseLevel(const std::string& name, LogLevel& level);
    // Counters of the lines that start with "missing picture " and "missing file ".
    static int missingPictures();
    static int missingFiles();
    static void resetCounters();
    // Logs "missing picture NAME" / "missing file NAME".
    static void missingPicture(const std::string& name);
    static void missingFile(const std::string& name);
};

}  // namespace eng
