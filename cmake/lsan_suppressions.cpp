// Leak-checker suppressions, linked into every program of a sanitizer build: fontconfig (used by the
// labels and by librsvg in the content build) keeps allocations of its start-up that it never frees,
// whatever its caller does.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
