// sprout-uigen UI_DIR OUT_DIR: stamps UI_DIR/manifest.csv onto UI_DIR/templates/*.svg and the symbols of
// UI_DIR/symbols.svg, writing OUT_DIR/NAME.svg for every entry (only files whose text changed) and
// removing stale *.svg files of OUT_DIR.
#include <cstdio>
#include <filesystem>
#include <set>

#include "common/Files.h"
#include "uigen/UiManifest.h"
#include "uigen/UiStamp.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprout-uigen UI_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path ui = argv[1], out = argv[2];
    std::string manifestText, symbolsText;
    if (!tools::readFile(ui / "manifest.csv", manifestText)) {
        std::fprintf(stderr, "sprout-uigen: cannot read %s\n", (ui / "manifest.csv").c_str());
        return 1;
    }
    uigen::UiTheme theme;
    if (tools::readFile(ui / "symbols.svg", symbolsText)) theme.symbols = uigen::parseSymbols(symbolsText);
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(ui / "templates", ec)) {
        if (f.path().extension() != ".svg") continue;
        std::string text;
        if (tools::readFile(f.path(), text)) theme.templates[f.path().stem().string()] = text;
    }
    std::vector<std::string> problems;
    const std::vector<uigen::UiEntry> entries = uigen::parseManifest(manifestText, problems);
    int failures = 0;
    for (const auto& p : problems) {
        std::fprintf(stderr, "sprout-uigen: manifest.csv %s\n", p.c_str());
        ++failures;
    }
    fs::create_directories(out, ec);
    std::set<std::string> written;
    for (const auto& e : entries) {
        std::string svg, error;
        if (!uigen::stampEntry(e, theme, svg, error)) {
            std::fprintf(stderr, "sprout-uigen: manifest.csv line %d: %s: %s\n", e.line, e.name.c_str(),
                         error.c_str());
            ++failures;
            continue;
        }
        const std::string file = e.name + ".svg";
        if (tools::writeIfChanged(out / file, svg) == tools::WriteResult::Failed) {
            std::fprintf(stderr, "sprout-uigen: cannot write %s\n", (out / file).c_str());
            ++failures;
        }
        written.insert(file);
    }
    // Entries taken out of the manifest leave the generated set (only when the manifest read cleanly,
    // so that a typo does not wipe pictures).
    if (failures == 0) {
        for (const auto& f : fs::directory_iterator(out, ec))
            if (f.path().extension() == ".svg" && !written.count(f.path().filename().string()))
                fs::remove(f.path(), ec);
    }
    std::printf("sprout-uigen: %zu interface pictures\n", written.size());
    return failures == 0 ? 0 : 1;
}
