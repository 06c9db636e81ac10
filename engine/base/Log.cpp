#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {

namespace {
struct LogState {
    Log::Sink sink;
    bool muted = false;
    int missingPictures = 0;
    int missingFiles = 0;
};
LogState& state() {
    static LogState s;
    return s;
}
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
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
    va_end(args);
    Log::write(line);
}

void Log::write(const std::string& line) {
    LogState& s = state();
    if (startsWith(line, "missing picture ")) ++s.missingPictures;
    if (startsWith(line, "missing file ")) ++s.missingFiles;
    if (!s.muted) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.sink) s.sink(line);
}

void Log::setSink(Sink sink) {
    state().sink = std::move(sink);
}
void Log::setMuted(bool muted) {
    state().muted = muted;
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
    write("missing picture " + name);
}
void Log::missingFile(const std::string& name) {
    write("missing file " + name);
}

}  // namespace eng
