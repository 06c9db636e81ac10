#pragma once
// How deeply the containers of a plist nest, found without parsing it (libplist recurses, so a deep
// enough file would overflow the stack while it is read or freed).
#include <string>

namespace eng {

// The nesting depth of arrays and dictionaries in `data` (XML, binary, or the bracket forms), counted
// up to `limit` + 1: a result above `limit` means "too deep" (a binary plist whose objects refer in a
// circle counts as too deep too).
int plistNestingDepth(const std::string& data, int limit);

}  // namespace eng
