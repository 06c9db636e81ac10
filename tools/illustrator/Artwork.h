#pragma once
// The whole run: reads the data files and the writers' item lists, then draws every picture.
#include <string>

#include "illustrator/Pack.h"

namespace art {

// False when a data file is missing or broken (problems say which).
bool drawEverything(const std::string& srcDir, Pack& pack);

}  // namespace art
