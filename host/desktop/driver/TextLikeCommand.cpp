// The driver's `expect-text-like REGEX`: a visible node shows a text the whole of which matches an
// ECMAScript regular expression (for texts that differ between builds, such as the version line).
#include <regex>

#include "driver/Driver.h"
#include "driver/DriverHooks.h"
#include "scene/Node.h"

namespace {

CommandResult expectTextLike(Driver& driver, const std::vector<std::string>& args) {
    if (args.empty()) return CommandResult::error("usage: expect-text-like REGEX");
    std::string pattern;
    for (const std::string& word : args) pattern += (pattern.empty() ? "" : " ") + word;
    std::regex like;
    try {
        like = std::regex(pattern);
    } catch (const std::regex_error& e) {
        return CommandResult::error("expect-text-like: bad pattern " + pattern + ": " + e.what());
    }
    std::vector<eng::Node*> nodes;
    for (eng::Node* root : driver.stageRoots()) Driver::drawingOrder(root, nodes);
    for (eng::Node* node : nodes)
        if (node->isVisibleOnStage() && !node->displayedText().empty() &&
            std::regex_match(node->displayedText(), like))
            return CommandResult::ok("ok expect-text-like " + node->displayedText());
    return CommandResult::failed("expect-text-like " + pattern + ": not shown");
}

const bool added =
    DriverCommands::add("expect-text-like", "REGEX",
                        "fail unless a visible node shows a text that REGEX matches whole", &expectTextLike);

}  // namespace
