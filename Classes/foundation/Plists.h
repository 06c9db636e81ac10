#pragma once
// Content plists read once and kept: the screens ask for the same texts and lists again and again.
// An entry is keyed by the file found through the search path (so a language variant or another
// search path is another entry) and read again when that file changes on disk.
#include <string>

#include "platform/Plist.h"

namespace Plists {

// The plist `name` (pass a localised name through BoPoint::LB first). A missing or broken file gives
// an empty value and its log line once, until the file appears.
const eng::PlistValue& get(const std::string& name);

// How many times a file was parsed since start-up (all files when `name` is empty).
int loadCount(const std::string& name = std::string());

}  // namespace Plists
