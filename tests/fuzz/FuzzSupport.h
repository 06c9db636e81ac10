#pragma once
// Shared by the harnesses: an engine context with a quiet log, and a fault that libFuzzer reports with
// its input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "context/Engine.h"

// The harness's engine context, for the whole run.
inline void fuzzSetUp() {
    eng::Log::setMuted(true);
    static eng::Engine* engine = new eng::Engine();
    (void)engine;
}

inline void fuzzCheck(bool holds, const char* what, const std::string& a = "", const std::string& b = "") {
    if (holds) return;
    std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, a.c_str(), b.c_str());
    std::abort();
}
