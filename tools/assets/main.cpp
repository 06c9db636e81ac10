// sprout-assets build --src CONTENT_DIR [--gen DIR]... --out PACK_DIR [--key KEY] [--force] [--quiet]
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/ContentBuild.h"
#include "data/DataCipher.h"

namespace {

// Returns 2, the exit status for a bad command line, so that callers can write `return usage()`. A
// failed build exits with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: sprout-assets build --src CONTENT_DIR [--gen DIR]... --out PACK_DIR [--key KEY] "
                 "[--traditional DIR] [--force] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "build") != 0) return usage();
    assets::BuildOptions options;
    options.key = DataCipher::defaultKey();
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it. At the end of the list it returns false, so
        // an option without its value matches no branch and falls through to usage(). A repeated
        // --gen adds a directory; the other options keep their last value.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--src" && value(v))
            options.source = v;
        else if (arg == "--gen" && value(v))
            options.generated.push_back(v);
        else if (arg == "--out" && value(v))
            options.output = v;
        else if (arg == "--key" && value(v))
            options.key = v;
        else if (arg == "--force")
            options.force = true;
        else if (arg == "--traditional" && value(v))
            options.traditional = v;
        else if (arg == "--quiet")
            options.quiet = true;
        else
            return usage();
    }
    if (options.source.empty() || options.output.empty()) return usage();
    // Checked after the loop, so the default key and one from --key pass the same test before the
    // build starts.
    if (!DataCipher::isValidKey(options.key)) {
        std::fprintf(stderr, "sprout-assets: the data key must be 16 printable ASCII characters\n");
        return 2;
    }
    assets::ContentBuild build(options);
    return build.run() == 0 ? 0 : 1;
}
