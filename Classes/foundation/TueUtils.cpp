/*
 * Cuts, replaces and strips text, reads integers from it, and builds, searches and logs lists of
 * strings. Each helper works on its arguments alone and leaves them unchanged, so calls need no
 * order and share no state.
 */
#include "foundation/TueUtils.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

#include "base/Log.h"

std::vector<std::string> TueUtils::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at `start` again and again without moving it, and the loop
    // would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, found - start));
        // Skips the whole separator. With ">" as separator, "a>>b" gives "a", "" and "b", and "a>"
        // gives "a" and "".
        start = found + separator.size();
    }
}

std::string TueUtils::m_replace(const std::string& source, const std::string& replacement,
                                const std::string& pattern) {
    if (pattern.empty()) return source;
    std::string out;
    out.reserve(source.size());
    size_t start = 0;
    for (;;) {
        size_t found = source.find(pattern, start);
        if (found == std::string::npos) break;
        out.append(source, start, found - start);
        out += replacement;
        // The search goes on in `source`, not in `out`, so inserted text is not searched again:
        // replacing "a" by "aa" in "aa" gives "aaaa" and ends.
        start = found + pattern.size();
    }
    out.append(source, start, std::string::npos);
    return out;
}

std::string TueUtils::splitandDelete(const std::string& text) {
    static const char kRemoved[] = "~`%*-+=|[]{},/@$^&><. ";
    std::string out = text;
    // One erase for each listed character, not for each occurrence: "1,2,3" becomes "12,3".
    for (const char* c = kRemoved; *c; ++c) {
        size_t found = out.find(*c);
        if (found != std::string::npos) out.erase(found, 1);
    }
    return out;
}

int TueUtils::toInt(const std::string& text) {
    // Reading into the wider type lets the clamps see the overflow: "3000000000" becomes INT_MAX.
    // strtoll itself stops at the long long limits, so longer numbers are clamped too.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

bool TueUtils::containsString(const std::vector<std::string>& array, const std::string& text) {
    return std::find(array.begin(), array.end(), text) != array.end();
}

// The list must end with a null of type const char*, because va_arg reads each argument as that
// type until it meets one.
std::vector<std::string> TueUtils::arrayWithObjects(const char* first, ...) {
    std::vector<std::string> array;
    if (!first) return array;
    array.push_back(first);
    va_list args;
    va_start(args, first);
    while (const char* next = va_arg(args, const char*)) array.push_back(next);
    va_end(args);
    return array;
}

void TueUtils::logStringOfArray(const std::vector<std::string>& array) {
    for (const std::string& element : array) eng::logDebug("%s", element.c_str());
}

std::string TueUtils::pictureFor(const std::string& format, const std::string& id) {
    std::string out = format;
    // Tokens are tried in this order, not by their place in the text, and the first kind found is
    // replaced once. A format with none of them comes back unchanged.
    for (const char* token : {"%i", "%d", "%s"}) {
        const size_t at = out.find(token);
        if (at != std::string::npos) return out.replace(at, 2, id);
    }
    return out;
}
