/*
 * Converts property list data into a tree of PlistValue objects through libplist. Loading reads
 * the file, and parsing then rejects unsuitable data by size, marker and nesting depth before the
 * library builds its own tree. That tree is copied node by node and freed, so the result does not
 * depend on it. Dict values keep their entries in a vector for order and a hash map from key to
 * position for lookup, and the two must stay in step. Readers of the wrong kind return defaults,
 * by reference to shared static empties where a reference is needed.
 */
#include "platform/Plist.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PlistDepth.h"

namespace eng {

namespace {

// Gives get() and at() something with a lasting address to return when a lookup finds nothing; the
// functions below do the same for dicts, arrays and strings.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

const PlistValue::Dict& emptyDict() {
    static const PlistValue::Dict dict;
    return dict;
}

const PlistValue::Array& emptyArray() {
    static const PlistValue::Array array;
    return array;
}

const std::string& emptyString() {
    static const std::string s;
    return s;
}

// Depth limit against hostile nesting (libplist reads and frees a tree by recursion: a deep enough file
// overflows the stack). Checked before libplist sees the file, and again while converting.
constexpr int kMaxDepth = 64;

// Copies one libplist node and everything below it into out. A false result travels up through
// every level, so a single bad node fails the whole document. The root has depth 0, so depth 64 is
// still accepted and 65 is not.
bool convert(plist_t node, PlistValue& out, int depth) {
    if (!node || depth > kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            out = PlistValue::makeDict();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            // Without an iterator the dict is kept as an empty one.
            if (!it) return true;
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                // A null item marks the end of the dict.
                if (!item) {
                    std::free(key);
                    break;
                }
                PlistValue child;
                bool ok = convert(item, child, depth + 1);
                if (ok) out.set(key ? key : "", std::move(child));
                // The library allocates each key for the caller, so it is freed on success and
                // failure alike. The item still belongs to the tree and must not be freed here.
                std::free(key);
                if (!ok) {
                    // The iterator is also the caller's to free, so this early exit needs its own
                    // release.
                    std::free(it);
                    return false;
                }
            }
            std::free(it);
            return true;
        }
        case PLIST_ARRAY: {
            out = PlistValue::makeArray();
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                PlistValue child;
                if (!convert(plist_array_get_item(node, i), child, depth + 1)) return false;
                out.append(std::move(child));
            }
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            // Read through the pointer and length: a string holding a zero byte would trip the
            // library's assertion. The text ends at its first zero byte.
            uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            // strnlen stops at the first zero byte or at the given length, whichever comes first:
            // five bytes "ab", zero, "cd" become "ab".
            out = PlistValue::makeString(s ? std::string(s, strnlen(s, static_cast<size_t>(length))) : "");
            return true;
        }
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = PlistValue::makeBool(b != 0);
            return true;
        }
        // A UID is stored as an ordinary integer, so callers cannot tell the two apart afterwards.
        case PLIST_UINT:
        case PLIST_UID: {
            uint64_t v = 0;
            if (plist_get_node_type(node) == PLIST_UID)
                plist_get_uid_val(node, &v);
            else
                plist_get_uint_val(node, &v);
            // Negative integers are kept in two's complement by the parser.
            out = PlistValue::makeInteger(static_cast<int64_t>(v));
            return true;
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            out = PlistValue::makeReal(v);
            return true;
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            out =
                PlistValue::makeData(bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string());
            // The library returned an allocated copy of the bytes, which the string has copied
            // again by now.
            std::free(bytes);
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Joins both parts into seconds: 10 s and 500000 µs give 10.5.
            out = PlistValue::makeDate(sec + usec / 1e6);
            return true;
        }
        default:
            return false;
    }
}

// A cheap test for the binary signature or an opening tag anywhere in the text. A document that
// starts directly with a dict or array tag passes too.
bool looksLikePlist(const std::string& data) {
    if (data.size() >= 8 && std::memcmp(data.data(), "bplist00", 8) == 0) return true;
    return data.find("<plist") != std::string::npos || data.find("<dict") != std::string::npos ||
           data.find("<array") != std::string::npos;
}

// Whole numbers print without a fraction or exponent: 3.0 gives "3" and 1500000.0 gives "1500000".
// Others get the six significant digits of %g, so 0.25 gives "0.25" and 1234567.5 gives
// "1.23457e+06". The magnitude limit keeps the cast within the range of long long.
std::string formatReal(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
        return buffer;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

PlistValue PlistValue::load(const std::string& name) {
    std::string data;
    if (!FileUtils::instance().getContents(name, data)) return {};
    return parse(data, name);
}

PlistValue PlistValue::parse(const std::string& data, const std::string& nameForLog) {
    PlistValue result;
    // The library takes a 32-bit length, so larger data is refused here rather than cut short by
    // the cast below.
    if (data.empty() || data.size() > std::numeric_limits<uint32_t>::max() || !looksLikePlist(data)) {
        log("broken plist %s", nameForLog.c_str());
        return result;
    }
    const int depth = plistNestingDepth(data, kMaxDepth);
    if (depth > kMaxDepth) {
        log("broken plist %s: nested deeper than %d levels", nameForLog.c_str(), kMaxDepth);
        return result;
    }
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    // Success is judged by the root pointer, not by the returned code.
    if (!root) {
        log("broken plist %s", nameForLog.c_str());
        return result;
    }
    if (!convert(root, result, 0)) {
        log("broken plist %s", nameForLog.c_str());
        // Drops whatever was converted before the failure, so callers get either the full tree or
        // a None value.
        result = PlistValue();
    }
    plist_free(root);
    return result;
}

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v(Type::String);
    v.text_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v(Type::Integer);
    v.integer_ = i;
    return v;
}

PlistValue PlistValue::makeReal(double r) {
    PlistValue v(Type::Real);
    v.real_ = r;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v(Type::Bool);
    v.boolean_ = b;
    return v;
}

PlistValue PlistValue::makeData(std::string bytes) {
    PlistValue v(Type::Data);
    v.text_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeDate(double secondsSince2001) {
    PlistValue v(Type::Date);
    v.real_ = secondsSince2001;
    return v;
}

// Returns the object itself so that calls can be chained. On a value that is neither None nor a
// dict it changes nothing.
PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    if (type_ == Type::None) type_ = Type::Dict;
    if (type_ != Type::Dict) return *this;
    auto it = index_.find(key);
    if (it != index_.end()) {
        // A repeated key keeps its first position and takes the last value: setting a=1, b=2, a=3
        // leaves a=3, b=2.
        dict_[it->second].second = std::move(value);
    } else {
        // The position is taken before the entry is added, when the size equals the index the
        // entry is about to get.
        index_.emplace(key, dict_.size());
        dict_.emplace_back(key, std::move(value));
    }
    return *this;
}

// Values other than None and arrays are left unchanged.
PlistValue& PlistValue::append(PlistValue value) {
    if (type_ == Type::None) type_ = Type::Array;
    if (type_ == Type::Array) array_.push_back(std::move(value));
    return *this;
}

bool PlistValue::has(const std::string& key) const {
    return type_ == Type::Dict && index_.count(key) != 0;
}

// The reference points into this value's own storage, so a later set() that adds a key can
// invalidate it.
const PlistValue& PlistValue::get(const std::string& key) const {
    if (type_ != Type::Dict) return noneValue();
    auto it = index_.find(key);
    return it == index_.end() ? noneValue() : dict_[it->second].second;
}

// Lists keys in stored order. Only dicts ever fill dict_, so other kinds give an empty list.
std::vector<std::string> PlistValue::keys() const {
    std::vector<std::string> out;
    out.reserve(dict_.size());
    for (const Entry& e : dict_) out.push_back(e.first);
    return out;
}

const PlistValue::Dict& PlistValue::asDict() const {
    return type_ == Type::Dict ? dict_ : emptyDict();
}

const PlistValue& PlistValue::at(size_t index) const {
    if (type_ != Type::Array || index >= array_.size()) return noneValue();
    return array_[index];
}

const PlistValue::Array& PlistValue::asArray() const {
    return type_ == Type::Array ? array_ : emptyArray();
}

size_t PlistValue::size() const {
    if (type_ == Type::Dict) return dict_.size();
    if (type_ == Type::Array) return array_.size();
    return 0;
}

// Containers, data and dates have no text form here and give an empty string.
std::string PlistValue::asString() const {
    switch (type_) {
        case Type::String:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real:
            return formatReal(real_);
        case Type::Bool:
            return boolean_ ? "true" : "false";
        default:
            return {};
    }
}

int64_t PlistValue::asInt() const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            if (!std::isfinite(real_)) return 0;
            // The largest int64_t is about 9.223e18, and casting a real beyond the range is
            // undefined, so values from 9.2e18 upwards are clamped. The negative side works the
            // same way, while infinities and NaN have already returned 0.
            if (real_ >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (real_ <= -9.2e18) return std::numeric_limits<int64_t>::min();
            // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
            return static_cast<int64_t>(real_);
        case Type::Bool:
            return boolean_ ? 1 : 0;
        case Type::String:
            // Reads the leading decimal digits and ignores the rest: "12px" gives 12 and "abc"
            // gives 0.
            return std::strtoll(text_.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

// A date is readable here as its seconds, whereas asInt() gives 0 for it.
double PlistValue::asReal() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Real:
        case Type::Date:
            return real_;
        case Type::Bool:
            return boolean_ ? 1 : 0;
        case Type::String:
            return std::strtod(text_.c_str(), nullptr);
        default:
            return 0;
    }
}

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Bool:
            return boolean_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String:
            // The words are matched exactly, including case. Other text is true when it starts
            // with a nonzero whole number, so "2" is true and "0" or "no" is false.
            return text_ == "true" || text_ == "YES" || text_ == "yes" ||
                   std::strtoll(text_.c_str(), nullptr, 10) != 0;
        default:
            return false;
    }
}

const std::string& PlistValue::asData() const {
    // Strings share the text_ field with data, so the type check is what keeps their text from
    // being returned as bytes.
    return type_ == Type::Data ? text_ : emptyString();
}

double PlistValue::asDate() const {
    // Reals share real_ with dates, so without the check a plain number would read as a date.
    return type_ == Type::Date ? real_ : 0;
}

}  // namespace eng
