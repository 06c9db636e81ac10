/*
 * Measures how deeply a plist's containers nest by scanning its bytes, without recursion and
 * without building any values. plistNestingDepth looks at the first bytes and hands the data to
 * one of three scanners: binary, XML or bracket text. The two text scanners keep a running level
 * and its maximum, while the binary one walks the object graph with a stack on the heap. The scan
 * ends once the limit is passed, so a result above it is a verdict and not the full depth.
 */
#include "platform/PlistDepth.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// Needs at <= data.size(), since compare throws beyond that; a remainder shorter than word
// compares unequal.
bool startsWith(const std::string& data, size_t at, const char* word) {
    const size_t n = std::strlen(word);
    return data.compare(at, n, word) == 0;
}

// XML: <dict> and <array> open a level (not the empty forms <dict/> and <array/>), their end tags
// close it. Text inside comments or CDATA counts as well, which errs on the side of refusing.
int xmlDepth(const std::string& data, int limit) {
    int depth = 0, deepest = 0;
    for (size_t at = data.find('<'); at != std::string::npos; at = data.find('<', at + 1)) {
        const bool closing = at + 1 < data.size() && data[at + 1] == '/';
        const size_t name = at + (closing ? 2 : 1);
        size_t length = 0;
        if (startsWith(data, name, "dict"))
            length = 4;
        else if (startsWith(data, name, "array"))
            length = 5;
        else
            continue;
        // The name has to end here, so a tag named dictionary does not count as dict. A name cut
        // off by the end of the data yields '\0' and is skipped.
        const char after = name + length < data.size() ? data[name + length] : '\0';
        if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
            continue;
        if (closing) {
            // A stray end tag must not push the level below zero, or it would hide a later
            // opening.
            if (depth > 0) --depth;
            continue;
        }
        const size_t end = data.find('>', name);
        if (end != std::string::npos && data[end - 1] == '/') continue;  // empty container
        // With limit 2, the third open container sets deepest to 3 and ends the scan.
        if (++depth > deepest && (deepest = depth) > limit) return deepest;
    }
    return deepest;
}

// The bracket forms (JSON and the older text form): ( [ { open, ) ] } close, outside quoted strings.
int bracketDepth(const std::string& data, int limit) {
    int depth = 0, deepest = 0;
    char quote = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (quote) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Reads at most 8 bytes without loss, and the caller checks the bounds: 01 02 gives 258.
uint64_t bigEndian(const unsigned char* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

// Binary: the objects form a graph through their references; the depth is the longest chain of
// containers from the top object. Anything malformed is left to libplist, which rejects it.
int binaryDepth(const std::string& data, int limit) {
    const size_t size = data.size();
    if (size < 8 + 32) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const unsigned char* trailer = bytes + size - 32;
    const size_t offsetSize = trailer[6], refSize = trailer[7];
    const uint64_t count = bigEndian(trailer + 8, 8), top = bigEndian(trailer + 16, 8),
                   table = bigEndian(trailer + 24, 8);
    // Once these hold, every offsetOf(object) with object < count reads inside the data. The table
    // is compared before the subtraction so that it cannot wrap, and dividing avoids overflow in
    // count * offsetSize. count <= size also bounds the vectors allocated below.
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || top >= count || count > size ||
        table > size - 32 || (size - 32 - table) / offsetSize < count)
        return 0;
    auto offsetOf = [&](uint64_t object) {
        return bigEndian(bytes + table + object * offsetSize, offsetSize);
    };
    // The references of a container object; false for other objects.
    auto children = [&](uint64_t object, std::vector<uint64_t>& out) {
        out.clear();
        const uint64_t at = offsetOf(object);
        if (at >= size) return false;
        const unsigned kind = bytes[at] >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) return false;
        uint64_t n = bytes[at] & 0xF;
        uint64_t refs = at + 1;
        // A low nibble of 0xF says the count follows as an integer object: DF 10 14 has width 1
        // and n = 20, and its references start three bytes after the marker.
        if (n == 0xF) {
            if (refs >= size || (bytes[refs] >> 4) != 0x1) return false;
            const size_t width = size_t(1) << (bytes[refs] & 0xF);
            if (width > 8 || refs + 1 + width > size) return false;
            n = bigEndian(bytes + refs + 1, width);
            refs += 1 + width;
        }
        const uint64_t total = kind == 0xD ? n * 2 : n;
        // n * 2 may have wrapped for a huge n, but n > size refuses it before total is used.
        if (n > size || refs > size || (size - refs) / refSize < total) return false;
        for (uint64_t i = (kind == 0xD ? n : 0); i < total; ++i) {  // a dictionary's values only
            const uint64_t child = bigEndian(bytes + refs + i * refSize, refSize);
            // Dropping references beyond the table keeps every child a valid index into state and
            // depth.
            if (child < count) out.push_back(child);
        }
        return true;
    };
    // Depth-first with an explicit stack; depth[] remembers finished objects (0 = not yet).
    enum : unsigned char { kNew, kOpen, kDone };
    std::vector<unsigned char> state(count, kNew);
    std::vector<int> depth(count, 0);
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> children;
        size_t next;
    };
    std::vector<Frame> stack;
    std::vector<uint64_t> kids;
    auto enter = [&](uint64_t object) {
        if (!children(object, kids)) {
            // Not a container: its depth stays 0.
            state[object] = kDone;
            return;
        }
        state[object] = kOpen;
        // The frame gets its own copy, because kids is overwritten by the next call.
        stack.push_back({object, kids, 0});
    };
    enter(top);
    while (!stack.empty()) {
        if (static_cast<int>(stack.size()) > limit) return limit + 1;
        Frame& frame = stack.back();
        if (frame.next < frame.children.size()) {
            const uint64_t child = frame.children[frame.next++];
            if (state[child] == kOpen) return limit + 1;  // a circle
            // enter may push and so move the frames; frame must not be used after this call.
            if (state[child] == kNew) enter(child);
            continue;
        }
        int deepest = 0;
        for (uint64_t child : frame.children) deepest = std::max(deepest, depth[child]);
        depth[frame.object] = deepest + 1;
        // The stack check alone misses chains through shared, finished objects. With limit 3, let
        // top hold B (depth 2) and C, and C hold B: the stack never exceeds 3, yet top comes out
        // at 4.
        if (depth[frame.object] > limit) return depth[frame.object];
        state[frame.object] = kDone;
        stack.pop_back();
    }
    return depth[top];
}

}  // namespace

int plistNestingDepth(const std::string& data, int limit) {
    if (startsWith(data, 0, "bplist00")) return binaryDepth(data, limit);
    size_t first = 0;
    if (startsWith(data, 0, "\xEF\xBB\xBF")) first = 3;
    while (first < data.size() &&
           (data[first] == ' ' || data[first] == '\t' || data[first] == '\r' || data[first] == '\n'))
        ++first;
    if (first < data.size() && data[first] == '<') return xmlDepth(data, limit);
    return bracketDepth(data, limit);
}

}  // namespace eng
