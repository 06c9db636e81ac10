// sprout-data COMMAND [--key KEY] ARGS...: the data tools. Commands register themselves (Command.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "Command.h"
#include "data/DataCipher.h"

namespace {

// Takes the stream as a parameter so that asked-for help goes to stdout while help after a mistake
// goes to stderr. A command registered with an empty usage text is listed by its name.
void usage(FILE* out) {
    std::fprintf(out, "usage: sprout-data [--key KEY] COMMAND ARGS...\n\n");
    std::fprintf(out, "  --key KEY   data key, 16 ASCII characters (default: the build's key)\n\n");
    std::fprintf(out, "commands:\n");
    for (const auto& [name, info] : sproutdata::commands())
        std::fprintf(out, "  %s\n", info.usage.empty() ? name.c_str() : info.usage.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    sproutdata::Invocation invocation;
    invocation.key = DataCipher::defaultKey();
    std::string command;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Options are recognised at any position, also after the command name, so a command does
        // not find --key or --help among its own arguments. If --key is repeated, the last one
        // wins.
        if (arg == "--key") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sprout-data: --key needs a value\n");
                return 2;
            }
            invocation.key = argv[++i];
        } else if (arg.rfind("--key=", 0) == 0) {
            // 6 is the length of "--key=".
            invocation.key = arg.substr(6);
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (command.empty()) {
            command = arg;
        } else {
            invocation.args.push_back(arg);
        }
    }
    if (command.empty()) {
        usage(stderr);
        return 2;
    }
    // The key is checked before the command is looked up, so a bad key stops even commands that do
    // not use it.
    if (!DataCipher::isValidKey(invocation.key)) {
        std::fprintf(stderr,
                     "sprout-data: the key must be exactly 16 printable ASCII characters (got %zu bytes)\n",
                     invocation.key.size());
        return 2;
    }
    auto found = sproutdata::commands().find(command);
    if (found == sproutdata::commands().end()) {
        std::fprintf(stderr, "sprout-data: unknown command \"%s\"\n\n", command.c_str());
        usage(stderr);
        return 2;
    }
    return found->second.run(invocation);
}
