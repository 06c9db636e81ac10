/*
 * Sends each log line through Log::write, which counts it, echoes it to stderr if allowed and
 * hands it to the sink. The printf-style functions format their text first, and the missing-file
 * helpers only add the prefix that write counts by. All of them share one LogState, built on first
 * use.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {
struct LogState {
    Log::Sink sink;
    bool muted = false;
    LogLevel shown = LogLevel::Info;
    int missingPictures = 0;
    int missingFiles = 0;
    LogState() {
        const char* env = std::getenv("SPROUT_LOG");
        // An unknown name leaves shown at Info. The complaint goes straight to stderr because
        // Log::write would ask for the state that is still being built.
        if (env && *env && !Log::parseLevel(env, shown))
            std::fprintf(stderr, "SPROUT_LOG=%s: not a log level (debug, info, warning, error)\n", env);
    }
};
LogState& state() {
    static LogState s;
    return s;
}
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
std::string format(const char* format, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real pass.
    // For "%d" with 42, needed is 2 and the buffer 3, with room for the closing NUL.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    return line;
}
}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    Log::write(line, LogLevel::Info);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    Log::write(line, LogLevel::Debug);
}

void Log::write(const std::string& line, LogLevel level) {
    LogState& s = state();
    // Counted before the mute and level tests, so hidden lines count too.
    if (startsWith(line, "missing picture ")) ++s.missingPictures;
    if (startsWith(line, "missing file ")) ++s.missingFiles;
    if (!s.muted && level >= s.shown) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.sink) s.sink(line);
}

bool Log::parseLevel(const std::string& name, LogLevel& level) {
    static const struct {
        const char* name;
        LogLevel level;
    } names[] = {{"debug", LogLevel::Debug},
                 {"info", LogLevel::Info},
                 {"warning", LogLevel::Warning},
                 {"error", LogLevel::Error}};
    for (const auto& n : names) {
        if (name == n.name) {
            level = n.level;
            return true;
        }
    }
    return false;
}

void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::setMuted(bool muted) {
    state().muted = muted;
}
void Log::setShownLevel(LogLevel level) {
    state().shown = level;
}
int Log::missingPictures() {
    return state().missingPictures;
}
int Log::missingFiles() {
    return state().missingFiles;
}
void Log::resetCounters() {
    state().missingPictures = 0;
    state().missingFiles = 0;
}
void Log::missingPicture(const std::string& name) {
    // The prefix, with its trailing space, must match the one write looks for.
    write("missing picture " + name);
}
void Log::missingFile(const std::string& name) {
    write("missing file " + name);
}

}  // namespace eng
