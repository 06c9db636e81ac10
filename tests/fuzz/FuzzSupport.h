#pragma once
// Shared by the harnesses: a quiet log, and a fault that libFuzzer reports with its input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"

inline void fuzzQuiet() {
    eng::Log::setMuted(true);
}

inline void fuzzCheck(bool holds, const char* what, const std::string& a = "", const std::string& b = "") {
    if (holds) return;
    std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, a.c_str(), b.c_str());
    std::abort();
}
