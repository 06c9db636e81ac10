// sprout-illustrator SRC GEN: draws every illustration of the pack as SVG into GEN (NAME.png.svg,
// NAME.jpg.svg), rewriting only files whose text changed and removing the ones it no longer makes.
#include <cstdio>
#include <filesystem>
#include <set>

#include "common/Files.h"
#include "illustrator/Artwork.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprout-illustrator SRC_CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path src = argv[1], out = argv[2];
    art::Pack pack;
    if (!art::drawEverything(src.string(), pack)) {
        for (const auto& p : pack.problems) std::fprintf(stderr, "sprout-illustrator: %s\n", p.c_str());
        return 1;
    }
    for (const auto& p : pack.problems) std::fprintf(stderr, "sprout-illustrator: %s\n", p.c_str());
    std::error_code ec;
    fs::create_directories(out, ec);
    int failures = 0;
    std::set<std::string> written;
    for (const auto& [name, svg] : pack.files) {
        const std::string file = name + ".svg";
        if (tools::writeIfChanged(out / file, svg) == tools::WriteResult::Failed) {
            std::fprintf(stderr, "sprout-illustrator: cannot write %s\n", (out / file).c_str());
            ++failures;
        }
        written.insert(file);
    }
    for (const auto& f : fs::directory_iterator(out, ec))
        if (f.path().extension() == ".svg" && !written.count(f.path().filename().string()))
            fs::remove(f.path(), ec);
    return failures ? 1 : 0;
}
