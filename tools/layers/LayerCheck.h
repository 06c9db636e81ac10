#pragma once
// The layering of a source tree: which folder may include which. A module is a header and its source
// (same path without extension); an include counts when it names a file of the tree.
//
// The rules come from a text file, one statement a line ("#" starts a comment):
//     layer foundation data host      folders of the lowest layer
//     layer screens/*                 every sub-folder of screens/ is a sibling of one layer
//     budget cycles 0                 most file circles allowed
//     budget upward 2                 most includes from a lower layer into a higher one
//     budget siblings 0               most includes between siblings of a "/*" layer
// Layers are listed bottom up; a file may include its own folder, its layer's other folders (not a
// sibling of a "/*" layer) and any lower layer.
#include <map>
#include <string>
#include <vector>

namespace layers {

struct Include {
    std::string from;  // file, relative to the root
    int line = 0;
    std::string to;  // file, relative to the root
};

struct Rules {
    std::vector<std::vector<std::string>> layers;  // bottom up; "x/*" for siblings
    std::map<std::string, int> budgets;            // cycles, upward, siblings
    std::vector<std::string> errors;               // lines that could not be read
};

struct Report {
    std::vector<std::vector<std::string>> cycles;  // modules of each file circle, sorted
    std::vector<Include> upward;
    std::vector<Include> siblings;
    std::vector<std::string> unplaced;  // folders no layer names
};

Rules parseRules(const std::string& text);
// Every include of every .h/.cpp under `root` that names another file under `root`.
std::vector<Include> scanIncludes(const std::string& root);
Report check(const Rules& rules, const std::vector<Include>& includes);

}  // namespace layers
