/*
 * Turns the text of a rules file into layers and budgets, finds the quoted includes of a source
 * tree, and sorts them into file circles, upward includes, sibling includes and folders no layer
 * names. parseRules and scanIncludes are independent and hand back plain data; check then joins
 * the two. Circles are searched between modules, while layers are judged file by file. The budgets
 * are stored but not compared here, so the caller decides what fails.
 */
#include "layers/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {
namespace {

// "a/b.h" and "a/b.cpp" both become "a/b", so a source that includes its own header makes no edge
// in the graph.
std::string moduleOf(const std::string& file) {
    return fs::path(file).replace_extension().generic_string();
}

// The layer index and the folder ("screens/month", "state") a file belongs to; -1 when none.
struct Place {
    int layer = -1;
    std::string folder;
    bool sibling = false;  // one of the sub-folders of a "/*" layer
};

Place placeOf(const Rules& rules, const std::string& file) {
    const fs::path path(file);
    auto it = path.begin();
    if (it == path.end()) return {};
    const std::string top = it->generic_string();
    ++it;
    const std::string second = (it != path.end() && std::next(it) != path.end()) ? it->generic_string() : "";
    for (size_t i = 0; i < rules.layers.size(); ++i) {
        for (const std::string& name : rules.layers[i]) {
            if (name == top) return {int(i), top, false};
            if (name == top + "/*" && !second.empty()) return {int(i), top + "/" + second, true};
        }
    }
    return {};
}

// Tarjan's strongly connected components over the module graph; circles of two or more modules.
std::vector<std::vector<std::string>> fileCircles(const std::map<std::string, std::set<std::string>>& edges) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> circles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        // index is the order of the visit; low is the smallest index found so far that v can get
        // back to inside a component that is still open.
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        auto found = edges.find(v);
        if (found != edges.end()) {
            for (const std::string& w : found->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // A visited module that has left the stack belongs to a finished component and
                    // must not lower low, or separate circles would merge.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // A lower value means v hangs on a module visited earlier, so it stays on the stack until
        // that one closes the circle. For a -> b -> a, b ends with low 0 and index 1, and a then
        // pops both.
        if (low[v] != index[v]) return;
        std::vector<std::string> circle;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            circle.push_back(w);
        } while (w != v);
        if (circle.size() > 1) {
            std::sort(circle.begin(), circle.end());
            circles.push_back(circle);
        }
    };
    for (const auto& [node, targets] : edges) {
        (void)targets;
        if (!index.count(node)) visit(node);
    }
    // Modules are sorted within a circle and circles among themselves, so the report does not
    // depend on where the search started.
    std::sort(circles.begin(), circles.end());
    return circles;
}

}  // namespace

// A bad line adds an error and reading goes on, so one run shows them all. Later budgets of the
// same name replace earlier ones.
Rules parseRules(const std::string& text) {
    Rules rules;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        if (keyword == "layer") {
            std::vector<std::string> folders;
            for (std::string folder; words >> folder;) folders.push_back(folder);
            if (folders.empty())
                rules.errors.push_back("line " + std::to_string(number) + ": a layer names no folder");
            else
                rules.layers.push_back(folders);
        } else if (keyword == "budget") {
            std::string name;
            int limit = -1;
            if (words >> name >> limit && limit >= 0 &&
                (name == "cycles" || name == "upward" || name == "siblings")) {
                rules.budgets[name] = limit;
            } else {
                rules.errors.push_back("line " + std::to_string(number) +
                                       ": expected budget cycles|upward|siblings N");
            }
        } else {
            rules.errors.push_back("line " + std::to_string(number) + ": unknown statement \"" + keyword +
                                   "\"");
        }
    }
    return rules;
}

std::vector<Include> scanIncludes(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    const std::set<std::string> known(files.begin(), files.end());
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> includes;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(root) / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            const std::string named = match[1];
            const std::string besideIt =
                (fs::path(file).parent_path() / named).lexically_normal().generic_string();
            // A path from the root wins over one beside the including file. A name that fits
            // neither, such as a library header, is dropped.
            if (known.count(named))
                includes.push_back({file, number, named});
            else if (known.count(besideIt))
                includes.push_back({file, number, besideIt});
        }
    }
    return includes;
}

Report check(const Rules& rules, const std::vector<Include>& includes) {
    Report report;
    std::map<std::string, std::set<std::string>> edges;
    std::set<std::string> unplaced;
    for (const Include& include : includes) {
        const std::string from = moduleOf(include.from), to = moduleOf(include.to);
        if (from != to) edges[from].insert(to);
        const Place a = placeOf(rules, include.from), b = placeOf(rules, include.to);
        if (a.layer < 0) unplaced.insert(fs::path(include.from).parent_path().generic_string());
        if (b.layer < 0) unplaced.insert(fs::path(include.to).parent_path().generic_string());
        // An include with an unplaced end has no direction to judge, but its edge above still
        // counts for the circles.
        if (a.layer < 0 || b.layer < 0) continue;
        if (b.layer > a.layer)
            report.upward.push_back(include);
        else if (b.layer == a.layer && a.sibling && a.folder != b.folder)
            report.siblings.push_back(include);
    }
    report.cycles = fileCircles(edges);
    report.unplaced.assign(unplaced.begin(), unplaced.end());
    return report;
}

}  // namespace layers
