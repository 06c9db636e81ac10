// The plist reader: any bytes parse to a value or an empty one, and the value can be walked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Plist.h"

namespace {
size_t walk(const eng::PlistValue& v, int depth) {
    if (depth > 64) return 0;
    size_t n = 1;
    if (v.isDict())
        for (const auto& [key, child] : v.asDict()) n += key.size() + walk(child, depth + 1);
    else if (v.isArray())
        for (const eng::PlistValue& child : v.asArray()) n += walk(child, depth + 1);
    else
        n += v.asString().size();
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::PlistValue value =
        eng::PlistValue::parse(std::string(reinterpret_cast<const char*>(data), size));
    walk(value, 0);
    return 0;
}
