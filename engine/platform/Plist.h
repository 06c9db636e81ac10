#pragma once
// Property lists (XML or binary) read into a small value tree.
//
//   PlistValue root = PlistValue::load("RBS.plist");      // through FileUtils
//   std::string text = root.get("12").asString();         // "" when absent
//   for (const auto& entry : root.get("frames").asDict()) { entry.first; entry.second; }
//
// Lookups never fail: a missing key, an index out of range or a value of another kind yields an empty
// (None) value, whose as*() readers give "", 0, false or an empty container.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
  public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };
    using Entry = std::pair<std::string, PlistValue>;
    using Dict = std::vector<Entry>;  // in file order
    using Array = std::vector<PlistValue>;

    PlistValue() = default;

    // Reads a content file through the search path. A missing file logs "missing file NAME", a file that
    // is not a property list logs "broken plist NAME"; both yield a None value.
    static PlistValue load(const std::string& name);
    // Parses XML or binary plist text; `nameForLog` names the source in the "broken plist" line.
    static PlistValue parse(const std::string& data, const std::string& nameForLog = "<memory>");

    // Builders.
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t v);
    static PlistValue makeReal(double v);
    static PlistValue makeBool(bool v);
    static PlistValue makeData(std::string bytes);
    static PlistValue makeDate(double secondsSince2001);
    // Adds or replaces a key of a dict (a None value becomes a dict first).
    PlistValue& set(const std::string& key, PlistValue value);
    // Appends to an array (a None value becomes an array first).
    PlistValue& append(PlistValue value);

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    explicit operator bool() const { return !isNone(); }

    // Dict access.
    bool has(const std::string& key) const;
    const PlistValue& get(const std::string& key) const;
    const PlistValue& operator[](const std::string& key) const { return get(key); }
    std::vector<std::string> keys() const;
    const Dict& asDict() const;
    // Array access.
    const PlistValue& at(size_t index) const;
    const PlistValue& operator[](size_t index) const { return at(index); }
    const Array& asArray() const;
    // Entries of a dict or items of an array; 0 otherwise.
    size_t size() const;

    // Scalar readers convert between the scalar kinds the way plists are written by hand: a string
    // "12" reads as 12, a number as its text, a bool as "true"/"false" or 1/0.
    std::string asString() const;
    int64_t asInt() const;
    double asReal() const;
    float asFloat() const { return static_cast<float>(asReal()); }
    bool asBool() const;
    const std::string& asData() const;  // raw bytes of a data value (empty for other kinds)
    double asDate() const;              // seconds since 2001-01-01 UTC

  private:
    explicit PlistValue(Type t) : type_(t) {}

    Type type_ = Type::None;
    std::string text_;  // String, Data
    int64_t integer_ = 0;
    double real_ = 0;  // Real, Date
    bool boolean_ = false;
    Array array_;
    Dict dict_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace eng
