// The driver's `textures`: the texture cache's figures, and conditions on them for scenarios.
//   textures                      prints entries, bytes, hits, misses, ... of the cache
//   textures list                 one line a cached picture (most recently used first)
//   textures reset                zeroes the counts and takes the pictures alive now as the baseline
//   textures misses=0 growth<=0   fails unless every condition holds
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "driver/DriverHooks.h"
#include "sprites/TextureCache.h"

namespace {

// Signed, as the figures are, so that growth can go below zero when pictures are freed after a
// reset. Until the first reset it is 0 and growth equals live-bytes.
int64_t baselineLiveBytes = 0;

// Takes one snapshot of the cache's counts and the live pictures, in the order they are printed.
// The live bytes are read once, so growth and live-bytes in one line agree. The names here are the
// ones a condition can use.
std::vector<std::pair<std::string, int64_t>> figures() {
    const eng::TextureCache::Stats s = eng::TextureCache::instance().stats();
    const auto live = static_cast<int64_t>(eng::Texture::liveBytes());
    return {{"entries", static_cast<int64_t>(s.entries)},
            {"bytes", static_cast<int64_t>(s.bytes)},
            {"idle-bytes", static_cast<int64_t>(s.idleBytes)},
            {"budget", static_cast<int64_t>(s.budget)},
            {"hits", static_cast<int64_t>(s.hits)},
            {"misses", static_cast<int64_t>(s.misses)},
            {"evictions", static_cast<int64_t>(s.evictions)},
            {"distinct", static_cast<int64_t>(s.distinct)},
            {"decoded-bytes", static_cast<int64_t>(s.decodedBytes)},
            {"live", static_cast<int64_t>(eng::Texture::liveCount())},
            {"live-bytes", live},
            {"growth", live - baselineLiveBytes}};
}

// "NAME<=N", "NAME>=N" or "NAME=N"; false when the text is none of these.
bool parseCondition(const std::string& text, std::string& name, std::string& op, int64_t& value) {
    // The first of the three characters ends the name. "growth<=0" splits at 6 into "growth", "<="
    // and "0"; "misses=0" has the one-character operator "=". A bare "<" takes the next character
    // with it, so "hits<5" gives "<5" and is refused.
    const size_t at = text.find_first_of("<>=");
    if (at == std::string::npos || at == 0) return false;
    name = text.substr(0, at);
    op = text[at] == '=' ? "=" : text.substr(at, 2);
    if (op != "=" && op != "<=" && op != ">=") return false;
    const std::string number = text.substr(at + op.size());
    char* end = nullptr;
    value = std::strtoll(number.c_str(), &end, 10);
    // Without the check for empty, "hits=" would pass as 0, since strtoll stops at once on the
    // terminator. Text left after the digits, as in "hits=5x", is refused too.
    return !number.empty() && *end == '\0';
}

CommandResult texturesCommand(Driver&, const std::vector<std::string>& args) {
    // Both words count only as the sole argument; beside others, "reset" goes through the
    // condition parser and ends in the usage error.
    if (args.size() == 1 && args[0] == "reset") {
        eng::TextureCache::instance().resetCounts();
        baselineLiveBytes = static_cast<int64_t>(eng::Texture::liveBytes());
        return CommandResult::ok("ok textures reset");
    }
    if (args.size() == 1 && args[0] == "list") {
        std::string text = "ok textures list";
        for (const auto& entry : eng::TextureCache::instance().list())
            text +=
                "\n" + entry.key + " " + std::to_string(entry.bytes) + (entry.inUse ? " in-use" : " idle");
        return CommandResult::ok(text);
    }
    // Every condition is tested against this one snapshot, and the pointer taken below points into
    // it.
    const auto shown = figures();
    std::string line = "textures";
    for (const auto& [name, value] : shown) line += " " + name + " " + std::to_string(value);
    // Conditions are tested left to right and the first that fails ends the command, with all
    // figures in its message. With no arguments the loop is skipped and the line is just printed.
    for (const std::string& arg : args) {
        std::string name, op;
        int64_t want = 0;
        if (!parseCondition(arg, name, op, want))
            return CommandResult::error("usage: textures [reset | NAME<=N | NAME>=N | NAME=N ...], got " +
                                        arg);
        const std::pair<std::string, int64_t>* figure = nullptr;
        for (const auto& f : shown)
            if (f.first == name) figure = &f;
        if (!figure) return CommandResult::error("textures: no figure " + name);
        // The parser lets through three operators, so the last branch can only be ">=".
        const bool holds = op == "="    ? figure->second == want
                           : op == "<=" ? figure->second <= want
                                        : figure->second >= want;
        if (!holds) return CommandResult::failed(arg + ": " + line);
    }
    return CommandResult::ok("ok " + line);
}

// Initialising this constant registers the command, so no other code has to call into here.
const bool registered = DriverCommands::add(
    "textures", "[list | reset | NAME<=N ...]",
    "the texture cache: entries, bytes, idle-bytes (cached, nothing else\n"
    "                           holds them), budget, hits, misses, evictions, live pictures, live-bytes,\n"
    "                           growth (of live-bytes since `textures reset`); NAME<=N, NAME>=N, NAME=N\n"
    "                           fail unless they hold; `reset` zeroes the counts and the growth; `list`\n"
    "                           prints every cached picture, most recently used first",
    &texturesCommand);

}  // namespace
