// sprout-layers ROOT RULES [ROOT RULES...]: checks the includes under each ROOT against the layers and
// budgets of its RULES.
// Lists every file circle, every include running up a layer and every include between siblings;
// fails when a count is over its budget, the rules cannot be read or a folder belongs to no layer.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "layers/LayerCheck.h"

namespace {

void list(const char* title, const std::vector<layers::Include>& includes) {
    std::printf("%s: %zu\n", title, includes.size());
    for (const layers::Include& include : includes)
        std::printf("  %s:%d -> %s\n", include.from.c_str(), include.line, include.to.c_str());
}

bool withinBudget(const layers::Rules& rules, const char* name, size_t count) {
    auto found = rules.budgets.find(name);
    if (found == rules.budgets.end() || count <= size_t(found->second)) return true;
    std::printf("over budget: %zu %s, at most %d allowed\n", count, name, found->second);
    return false;
}

// Checks one tree; false when it breaks its rules.
bool checkTree(const char* root, const char* rulesPath) {
    std::printf("%s:\n", root);
    std::ifstream in(rulesPath);
    if (!in) {
        std::fprintf(stderr, "sprout-layers: cannot read %s\n", rulesPath);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const layers::Rules rules = layers::parseRules(text.str());
    for (const std::string& error : rules.errors) std::printf("%s: %s\n", rulesPath, error.c_str());

    const layers::Report report = layers::check(rules, layers::scanIncludes(root));
    std::printf("file circles: %zu\n", report.cycles.size());
    for (const auto& circle : report.cycles) {
        std::printf(" ");
        for (const std::string& module : circle) std::printf(" %s", module.c_str());
        std::printf("\n");
    }
    list("includes running up a layer", report.upward);
    list("includes between siblings", report.siblings);
    for (const std::string& folder : report.unplaced) std::printf("folder in no layer: %s\n", folder.c_str());

    bool ok = rules.errors.empty() && report.unplaced.empty();
    ok = withinBudget(rules, "cycles", report.cycles.size()) && ok;
    ok = withinBudget(rules, "upward", report.upward.size()) && ok;
    ok = withinBudget(rules, "siblings", report.siblings.size()) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: sprout-layers ROOT RULES [ROOT RULES...]\n");
        return 2;
    }
    bool ok = true;
    for (int i = 1; i + 1 < argc; i += 2) ok = checkTree(argv[i], argv[i + 1]) && ok;
    return ok ? 0 : 1;
}
