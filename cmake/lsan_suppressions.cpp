// LeakSanitizer's suppressions, built into every executable of the sanitizer build (and
// the fuzz targets) so that `ctest` needs no options: allocations that third-party
// libraries keep for the life of the process. Everything the program allocates itself
// is freed or stays reachable, and is still reported when it is not.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"  // the font configuration and cache behind Qt's font database
           // The C library's locale names, kept by setlocale; the frame is __argz_add_sep or
           // argz_add_sep as the symbolizer names it.
           "leak:argz_add_sep\n";
}
