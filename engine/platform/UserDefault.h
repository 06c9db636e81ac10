#pragma once
// The persistent key/value preference store (booleans, integers, strings).
// Every set writes the whole store through, atomically. A store that cannot be read is moved aside
// ("prefs.db.broken-N") with a log line, and the game starts from an empty store.
#include <map>
#include <string>

namespace eng {

class UserDefault {
  public:
    static UserDefault& instance();

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const {
        ensureOpen();
        return values_.count(key) != 0;
    }
    // 'b', 'i' or 's' for a stored key, 0 when unset.
    char typeOf(const std::string& key) const {
        ensureOpen();
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second.first;
    }

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    // Writes the store now (sets already write through; kept for callers that flush explicitly).
    bool flush();

    // Points the store at DIR/prefs.db and loads it (drops what was in memory).
    void open(const std::string& directory);
    const std::string& path() const { return path_; }

    // Serialised form of the store, for tests and tools.
    std::string serialize() const;
    // Parses a serialised store; false (and values untouched) when it is not one.
    static bool parse(const std::string& text, std::map<std::string, std::pair<char, std::string>>& values);

  private:
    UserDefault() = default;
    void ensureOpen() const;
    void set(const std::string& key, char type, const std::string& value);

    mutable bool opened_ = false;
    std::string path_;
    std::map<std::string, std::pair<char, std::string>> values_;  // type 'b', 'i', 's'
};

}  // namespace eng
