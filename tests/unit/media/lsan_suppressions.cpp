// Leak-checker suppressions for sanitizer builds of the unit tests: fontconfig keeps allocations of its
// start-up that it never frees, whatever its caller does.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
