#pragma once
// The game's dictionary: a map that remembers the order in which keys were last set.
//
//   Dict d;                      // OrderedDict<std::string, std::string>
//   d.set("a", "1");             // a
//   d.set("b", "2");             // a b
//   d.set("a", "3");             // b a   (set on an existing key moves it to the end)
//   d.setInPlace("b", "2");      // b a   (a value stored back keeps its place)
//   for (const auto& [key, value] : d) ...   // in that order
//
// Iteration order is the save order of the player record and decides ties in "who is liked most",
// so code that writes a value back unchanged must use setInPlace, and code that changes a value must
// use set. Lookups are logarithmic; iteration and copies keep the order.
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

template <class K = std::string, class V = std::string>
class OrderedDict {
  public:
    using Entry = std::pair<const K, V>;
    using const_iterator = typename std::list<Entry>::const_iterator;
    using iterator = typename std::list<Entry>::iterator;

    OrderedDict() = default;
    OrderedDict(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& e : entries) set(e.first, e.second);
    }
    OrderedDict(const OrderedDict& other) : entries_(other.entries_) { reindex(); }
    OrderedDict(OrderedDict&& other) noexcept = default;
    OrderedDict& operator=(const OrderedDict& other) {
        // Elements hold const keys, so the list cannot be assigned element-wise: copy, then move in.
        if (this != &other) {
            OrderedDict copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedDict& operator=(OrderedDict&& other) noexcept = default;

    // Stores the value; an existing key moves to the end.
    void set(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_.erase(found->second);
            index_.erase(found);
        }
        entries_.emplace_back(key, std::move(value));
        index_[key] = std::prev(entries_.end());
    }

    // Stores the value; an existing key keeps its place, a new key goes to the end.
    void setInPlace(const K& key, V value) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            set(key, std::move(value));
            return;
        }
        found->second->second = std::move(value);
    }

    bool contains(const K& key) const { return index_.count(key) != 0; }

    // The value of a key, or nullptr.
    const V* get(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    V* get(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }

    // The value of a key, or `fallback` when absent.
    V value(const K& key, const V& fallback = V()) const {
        const V* v = get(key);
        return v ? *v : fallback;
    }

    bool erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        entries_.erase(found->second);
        index_.erase(found);
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(e.first);
        return out;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may be changed through these; keys cannot.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    // Same entries in the same order.
    bool operator==(const OrderedDict& other) const { return entries_ == other.entries_; }
    bool operator!=(const OrderedDict& other) const { return !(*this == other); }

  private:
    void reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_[it->first] = it;
    }

    std::list<Entry> entries_;
    std::map<K, iterator> index_;
};

// A dictionary of texts: rows of the tables, the containers of the player record.
using Dict = OrderedDict<std::string, std::string>;
// An array of texts: ids of events, items, pictures.
using StringArray = std::vector<std::string>;
