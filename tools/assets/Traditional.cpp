/*
 * Writes a second source tree whose text is converted to Traditional Chinese and whose names carry
 * "_ft". open() loads the converter and loadTaiwanWords() the extra word list; convert() uses
 * both, and writeTree() sends every file through it. writeTree() records each target it makes and
 * afterwards deletes whatever else lies in the mirror. Without the OpenCC header the code still
 * builds, but open() fails and convert() returns its input.
 */
#include "assets/Traditional.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "common/Files.h"

#if __has_include(<opencc/opencc.h>)
#include <opencc/opencc.h>
#define SPROUT_HAVE_OPENCC 1
#endif

namespace assets {

namespace fs = std::filesystem;

namespace {

// The size test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A sheet list names pictures; each name (or glob) becomes its variant. Comments and blank lines stay.
std::string variantSheetList(const std::string& text) {
    std::string out, line;
    size_t start = 0;
    // Runs once more when start equals the size, which covers a last line without a line feed. A
    // line feed is written only where one was read, so "a.png\n" becomes "a_ft.png\n" with no
    // extra line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line = text.substr(start, end - start);
        std::string trimmed = line;
        while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.pop_back();
        // Options are copied too, so "!whole" also holds for the variant sheet. A name line loses
        // its trailing spaces and CR, while the other lines keep theirs.
        if (!trimmed.empty() && trimmed[0] != '#' && trimmed[0] != '!')
            line = Traditional::variantName(trimmed);
        out += line;
        if (end < text.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

// Phrases the game words its own way, whatever the converter would make of them: the class levels read
// 初級, 中級, 高級 alike (s2twp turns 高级 into 高階).
const std::pair<const char*, const char*> kPhraseOverrides[] = {
    {"高级", "高級"},
};

}  // namespace

// Keeps the OpenCC type out of the header. The value -1 is what opencc_open returns on failure;
// here it also marks a converter not opened yet, so the destructor closes only a real handle.
struct Traditional::Impl {
#ifdef SPROUT_HAVE_OPENCC
    opencc_t converter = reinterpret_cast<opencc_t>(-1);
    ~Impl() {
        if (converter != reinterpret_cast<opencc_t>(-1)) opencc_close(converter);
    }
#endif
};

Traditional::Traditional() : impl_(new Impl) {}

// Defined here because unique_ptr can only delete Impl where the type is complete.
Traditional::~Traditional() = default;

bool Traditional::open(std::string& error) {
#ifdef SPROUT_HAVE_OPENCC
    impl_->converter = opencc_open("s2twp.json");
    if (impl_->converter == reinterpret_cast<opencc_t>(-1)) {
        const char* why = opencc_error();
        error = std::string("OpenCC cannot open s2twp.json: ") + (why ? why : "unknown error");
        return false;
    }
    return true;
#else
    error = "built without OpenCC";
    return false;
#endif
}

bool Traditional::loadTaiwanWords(const fs::path& file, std::string& error) {
    std::error_code ec;
    // With the error code form, a path that cannot be examined also counts as missing and does not
    // throw.
    if (!fs::exists(file, ec)) return true;
    std::string text;
    if (!tools::readFile(file, text)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (!taiwan_.parse(text, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// With OpenCC built in, open() must have succeeded first, since the handle is passed on unchecked.
std::string Traditional::convert(const std::string& text) const {
#ifdef SPROUT_HAVE_OPENCC
    auto convertRun = [this](const std::string& run) {
        if (run.empty()) return run;
        char* converted = opencc_convert_utf8(impl_->converter, run.data(), run.size());
        // A run the converter rejects is kept as it was; the caller gets no sign of it.
        if (!converted) return run;
        std::string out(converted);
        // The buffer belongs to OpenCC and has to go back through its own function, after the copy
        // is made.
        opencc_convert_utf8_free(converted);
        return out;
    };
    // The text between overridden phrases goes through the converter; the phrases take their own form.
    std::string out;
    size_t from = 0;
    while (from < text.size()) {
        size_t at = std::string::npos;
        const std::pair<const char*, const char*>* found = nullptr;
        for (const auto& phrase : kPhraseOverrides) {
            const size_t pos = text.find(phrase.first, from);
            // Picks the phrase that occurs earliest from here on. npos is the largest size_t, so a
            // phrase that isn't found never passes the test and `found` stays null.
            if (pos < at) at = pos, found = &phrase;
        }
        if (!found) break;
        out += convertRun(text.substr(from, at - from));
        out += found->second;
        // Counts bytes, not characters: in "A高级B" the phrase starts at 1 and is 6 bytes long, so
        // the search goes on at 7, the "B".
        from = at + std::char_traits<char>::length(found->first);
    }
    // The Taiwan words see the joined text, so they can match across a seam between runs and
    // inside an overridden phrase.
    return taiwan_.apply(out + convertRun(text.substr(std::min(from, text.size()))));
#else
    return text;
#endif
}

std::string Traditional::variantName(const std::string& name) {
    const size_t slash = name.rfind('/');
    // The search for the dot starts after the last slash, so a dot in a folder name doesn't count:
    // "a.b/x.png" becomes "a.b/x_ft.png".
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find('.', base);
    if (dot == std::string::npos) return name + "_ft";
    return name.substr(0, dot) + "_ft" + name.substr(dot);
}

// Expects a bare file name, because the first dot is looked for from the very start. A name
// without a dot is tested whole.
bool Traditional::isVariant(const std::string& name) {
    const size_t dot = name.find('.');
    return endsWith(name.substr(0, dot), "_ft");
}

int Traditional::writeTree(const fs::path& source, const std::vector<fs::path>& generated,
                           const fs::path& mirror) const {
    int failures = 0;
    std::set<fs::path> written;
    auto emit = [&](const fs::path& from, const fs::path& to, bool sheetList) {
        std::string text;
        if (!tools::readFile(from, text)) {
            std::fprintf(stderr, "sprout-assets: %s: cannot be read\n", from.string().c_str());
            ++failures;
            return;
        }
        std::string out = convert(text);
        if (sheetList) out = variantSheetList(out);
        if (tools::writeIfChanged(to, out) == tools::WriteResult::Failed) {
            std::fprintf(stderr, "sprout-assets: %s: cannot be written\n", to.string().c_str());
            ++failures;
        }
        // Recorded even when the write failed, so the cleanup at the end doesn't delete the older
        // copy.
        written.insert(to);
    };

    // Pictures: every SVG source, unless it is a variant already or its variant is drawn by hand.
    std::vector<fs::path> roots = {source / "art"};
    roots.insert(roots.end(), generated.begin(), generated.end());
    // The names of all roots are gathered before anything is written, so a hand-drawn variant is
    // found even if its root comes after the plain picture's.
    std::set<std::string> names;
    std::vector<fs::path> svgs;
    for (const auto& root : roots)
        for (const auto& svg : tools::listFiles(root, ".svg", true)) {
            names.insert(svg.filename().string());
            svgs.push_back(svg);
        }
    for (const auto& svg : svgs) {
        const std::string name = svg.filename().string();
        if (!endsWith(name, ".png.svg") && !endsWith(name, ".jpg.svg")) continue;
        if (isVariant(name) || names.count(variantName(name))) continue;
        // Only the file name is kept, not its folder, so picture names have to be unique across
        // all roots.
        emit(svg, mirror / "art" / variantName(name), false);
    }

    auto mirrorDir = [&](const std::string& dir, const std::string& suffix, bool sheetLists) {
        for (const auto& file : tools::listFiles(source / dir, suffix, false)) {
            const std::string name = file.filename().string();
            if (isVariant(name)) continue;
            emit(file, mirror / dir / variantName(name), sheetLists);
        }
    };
    mirrorDir("tables", ".csv", false);
    for (const auto& csv : tools::listFiles(source / "tables", ".csv", false)) {
        // The folder takes the suffix and the parts keep their names: "items.d/extra.csv" goes to
        // "items_ft.d/extra.csv", beside "items_ft.csv".
        const fs::path parts = source / "tables" / (csv.stem().string() + ".d");
        if (!fs::is_directory(parts)) continue;
        for (const auto& part : tools::listFiles(parts, ".csv", false))
            emit(part, mirror / "tables" / (csv.stem().string() + "_ft.d") / part.filename(), false);
    }
    mirrorDir("events", ".csv", false);
    mirrorDir("plists", ".plist", false);
    mirrorDir("sheets", ".txt", true);

    // Variants of sources that are gone leave the tree (and so the pack).
    std::error_code ec;
    if (fs::is_directory(mirror, ec)) {
        // Files are collected first and removed after the walk, since deleting entries under a
        // running directory iterator may or may not show in it. The lookup works because both the
        // walked paths and the recorded ones start with `mirror`.
        std::vector<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(mirror, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && !written.count(it->path())) stale.push_back(it->path());
        for (const auto& p : stale) fs::remove(p, ec);
    }
    return failures;
}

}  // namespace assets
