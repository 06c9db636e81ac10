#include "platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {
const char* kHeader = "sprout-prefs 1";
const char* kFileName = "prefs.db";

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false;
        }
    }
    return true;
}
}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

bool UserDefault::parse(const std::string& text,
                        std::map<std::string, std::pair<char, std::string>>& values) {
    std::map<std::string, std::pair<char, std::string>> parsed;
    size_t pos = 0;
    bool first = true;
    bool ended = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) return false;  // every line ends with a newline; a cut file does not
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader) return false;
            first = false;
            continue;
        }
        if (line == "end") {
            ended = true;
            break;
        }
        // TYPE \t KEY \t VALUE
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos) return false;
        char type = line[0];
        if (type != 'b' && type != 'i' && type != 's') return false;
        std::string key, value;
        if (!unescape(line.substr(t1 + 1, t2 - t1 - 1), key) || !unescape(line.substr(t2 + 1), value))
            return false;
        parsed[key] = {type, value};
    }
    if (first || !ended) return false;
    values.swap(parsed);
    return true;
}

std::string UserDefault::serialize() const {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, entry] : values_)
        out += std::string(1, entry.first) + "\t" + escape(key) + "\t" + escape(entry.second) + "\n";
    out += "end\n";
    return out;
}

void UserDefault::open(const std::string& directory) {
    FileUtils::makeDirectories(directory);
    path_ = directory + "/" + kFileName;
    values_.clear();
    opened_ = true;
    std::string text;
    if (!FileUtils::readFile(path_, text)) return;  // first run: no store yet
    if (!parse(text, values_)) {
        std::string aside;
        for (int n = 1;; ++n) {
            aside = path_ + ".broken-" + std::to_string(n);
            if (!FileUtils::exists(aside)) break;
        }
        std::rename(path_.c_str(), aside.c_str());
        log("preference store %s is unreadable; moved aside to %s, starting empty", path_.c_str(),
            aside.c_str());
        values_.clear();
    }
}

void UserDefault::ensureOpen() const {
    if (!opened_) const_cast<UserDefault*>(this)->open(FileUtils::instance().writablePath());
}

bool UserDefault::getBool(const std::string& key, bool fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second.second == "1" || it->second.second == "true";
}

int UserDefault::getInt(const std::string& key, int fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return std::atoi(it->second.second.c_str());
}

std::string UserDefault::getString(const std::string& key, const std::string& fallback) const {
    ensureOpen();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second.second;
}

void UserDefault::set(const std::string& key, char type, const std::string& value) {
    ensureOpen();
    values_[key] = {type, value};
    flush();
}

void UserDefault::setBool(const std::string& key, bool value) {
    set(key, 'b', value ? "1" : "0");
}
void UserDefault::setInt(const std::string& key, int value) {
    set(key, 'i', std::to_string(value));
}
void UserDefault::setString(const std::string& key, const std::string& value) {
    set(key, 's', value);
}

void UserDefault::remove(const std::string& key) {
    ensureOpen();
    if (values_.erase(key)) flush();
}

bool UserDefault::flush() {
    ensureOpen();
    return FileUtils::writeFileAtomically(path_, serialize());
}

}  // namespace eng
