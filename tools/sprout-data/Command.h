#pragma once
// Sub-commands of sprout-data register themselves from their own source files.
#include <map>
#include <string>
#include <vector>

namespace sproutdata {

// Arguments after the sub-command name, with the global options (--key) already taken out.
struct Invocation {
    std::vector<std::string> args;
    std::string key;  // the data key (build default or --key)
};

using CommandFn = int (*)(const Invocation&);

struct CommandInfo {
    std::string usage;
    CommandFn run;
};

inline std::map<std::string, CommandInfo>& commands() {
    static std::map<std::string, CommandInfo> registry;
    return registry;
}

struct RegisterCommand {
    RegisterCommand(const std::string& name, const std::string& usage, CommandFn run) {
        commands()[name] = {usage, run};
    }
};

}  // namespace sproutdata
